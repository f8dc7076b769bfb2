#include "game/combat/DestroyAfterTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"

void DestroyAfterTime::SetTime(float time) { OldTimeToLive = time > kLongest ? kCutLife : time; }

void DestroyAfterTime::Awake() {
    if (!done) done = GetComponent<Done_DestroyByContact>();
    if (!bulletContact) bulletContact = GetComponent<Done_DestroyByContact_For_Bullet>();
}

void DestroyAfterTime::OnEnable() { m_ended = false; }

void DestroyAfterTime::Update() {
    if (m_ended) return;
    OldTimeToLive -= sky::Time::deltaTime();
    if (OldTimeToLive > 0.0f) return;
    // Once per use: the stop or the recycle below may run the object's own stop chain, which must
    // not find this lifetime ending it a second time.
    m_ended = true;
    if (Done_DestroyByContact* body = done.get()) body->Stop();
    if (Done_DestroyByContact_For_Bullet* bullet = bulletContact.get()) {
        bullet->Huy();
    } else if (gameObject()->activeSelf()) {
        Tovrin::Collection::ObjectPool::Recycle(gameObject());
    }
}

void DestroyAfterTime::OnDisable() {
    if (!isdestroy) OldTimeToLive = kDefaultLife;
}
