/*
 * Ties one handler on a skeleton to one movable object, with id 0 marking an empty connection.
 */
#include "engine/anim/AnimationConnection.h"

#include "engine/anim/SkeletonComponent.h"

namespace sky {

AnimationConnection::AnimationConnection(const SkeletonComponent* owner, int id) : m_owner(owner), m_id(id) {}

AnimationConnection::AnimationConnection(AnimationConnection&& o) noexcept : m_owner(o.m_owner), m_id(o.m_id) {
    // Emptying the source keeps its destructor from removing the handler that has just moved here.
    o.m_owner.Reset();
    o.m_id = 0;
}

AnimationConnection& AnimationConnection::operator=(AnimationConnection&& o) noexcept {
    if (this != &o) {
        // Without this, the handler held so far would stay registered with nothing left to remove
        // it.
        Disconnect();
        m_owner = o.m_owner;
        m_id = o.m_id;
        o.m_owner.Reset();
        o.m_id = 0;
    }
    return *this;
}

void AnimationConnection::Disconnect() {
    if (m_id == 0) return;
    if (SkeletonComponent* s = m_owner.get()) s->RemoveHandler(m_id);
    m_owner.Reset();
    m_id = 0;
}

bool AnimationConnection::IsConnected() const {
    SkeletonComponent* s = m_owner.get();
    return m_id != 0 && s != nullptr && s->HasHandler(m_id);
}

}  // namespace sky
