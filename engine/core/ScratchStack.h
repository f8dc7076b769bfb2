#pragma once

#include <deque>
#include <vector>

namespace sky {

// Reusable snapshot lists for callback loops. Each nested loop (recursion, or a callback that
// starts another loop) leases the next level, so no level is overwritten while in use, and the
// lists keep their capacity: steady-state activation and recycling allocate nothing.
template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        Lease(ScratchStack& stack, std::vector<T>& list) : m_stack(stack), m_list(list) {}
        ~Lease() { --m_stack.m_depth; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& list() { return m_list; }

    private:
        ScratchStack& m_stack;
        std::vector<T>& m_list;
    };

    Lease Take() {
        if (m_depth >= m_levels.size()) m_levels.emplace_back();  // a deque keeps older levels in place
        std::vector<T>& list = m_levels[m_depth++];
        list.clear();
        return Lease(*this, list);
    }

private:
    std::deque<std::vector<T>> m_levels;
    size_t m_depth = 0;
};

}  // namespace sky
