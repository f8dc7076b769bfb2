#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace sky {

// A checked downcast that remembers its answers. dynamic_cast walks the class tree and compares
// type names at every step it rejects, and the engine asks the same questions every frame
// (GetComponent<RectTransform> on every UI object, GetComponent<Collider2D> on every body...).
// For one most-derived type the cast always gives the same answer at the same byte offset, so
// each (most-derived type, target) pair is cast once and later answered from a table keyed by the
// object's type_info. A type_info that is not unique across the program only costs an extra entry.
template <class T, class Base>
T* CachedCast(Base* object) {
    static_assert(std::is_polymorphic_v<Base>, "CachedCast needs a polymorphic base");
    if (object == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<T, Base>) {
        return static_cast<T*>(object);
    } else {
        constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> answers;
        const std::type_info* type = &typeid(*object);
        char* from = reinterpret_cast<char*>(object);
        if (auto it = answers.find(type); it != answers.end()) {
            if (it->second == kNotA) return nullptr;
            return reinterpret_cast<T*>(from + it->second);
        }
        T* cast = dynamic_cast<T*>(object);
        answers.emplace(type, cast == nullptr ? kNotA : reinterpret_cast<char*>(cast) - from);
        return cast;
    }
}

}  // namespace sky
