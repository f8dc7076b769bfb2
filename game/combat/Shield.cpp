/*
 * Forwards each shield request to the Done_DestroyByContact1 on the same object, which Awake finds
 * unless one was assigned. Without it, requests do nothing and IsActive is false.
 */
#include "game/combat/Shield.h"

#include "game/combat/Done_DestroyByContact1.h"

void Shield::Awake() {
    if (!doneDestroy) doneDestroy = GetComponent<Done_DestroyByContact1>();
}

void Shield::Default() {
    if (doneDestroy) doneDestroy->DefaultImmotal();
}

void Shield::ShortActive() {
    if (doneDestroy) doneDestroy->ShortActive();
}

void Shield::Active() {
    if (doneDestroy) doneDestroy->ActiveBooster();
}

bool Shield::IsActive() const { return doneDestroy && doneDestroy->IsShielded(); }
