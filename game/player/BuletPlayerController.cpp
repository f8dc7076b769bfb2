/*
 * Runs a pooled player bullet from launch to recycling. The weapon's settings come first, because
 * RunIMethorInGame computes damage, sprite and lifetime from them and then arms the bullet. After
 * that, Update counts down the life, tests for a hit and only then moves by Fly or Chase. A hit or
 * an expired life ends in Stop, which disarms the bullet, clears its target and heading and hands
 * the object back. isCanbeStop marks the armed state that both Update and Stop depend on.
 */
#include "game/player/BuletPlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/data/FighterData.h"
#include "game/data/VipData.h"
#include "game/save/PlayerSave.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

namespace {

using Tovrin::Collection::ObjectPool;

constexpr float kDegToRad = 0.017453292519943295f;
// The vertical speed is kept as speed / this, so the life of a straight shot reads 0.04 / v.
constexpr float kSpeedDivisor = 250.0f;
// Free flight of a homing bullet heads for this point, above the top of the screen.
constexpr sky::Vec2 kFreeFlightTarget{0.0f, 10.0f};

bool OutfitLook(bool isUseSkin) {
    const auto* manager = Game::Core::MGameManager::Instance();
    return isUseSkin || (manager != nullptr && manager->IsTestOutfit());
}

// The benefit is a fraction added to 1 by the callers, so 0.1 means ten percent more damage;
// without VIP data it adds nothing.
float VipExtraAttack() {
    const Game::Data::VipData* vip = Game::Data::VipData::Asset.Value();
    return vip != nullptr ? vip->GetBenefitValue(Game::Data::VipBenefitType::ExtraATK) : 0.0f;
}

// A multiplier, so 1 is the neutral answer when there is no drop manager or the id lies outside
// its list.
float PresentBonus(int idFighter) {
    const ManageSpawPresent* drops = ManageSpawPresent::Instance();
    if (drops == nullptr || idFighter < 0 || idFighter >= static_cast<int>(drops->DameGivePresentToIntroduce.size())) {
        return 1.0f;
    }
    return drops->DameGivePresentToIntroduce[static_cast<size_t>(idFighter)];
}

Done_DestroyByContact* BodyOf(const sky::Collider2D* collider) {
    return collider != nullptr ? collider->gameObject()->GetComponentInParent<Done_DestroyByContact>() : nullptr;
}

}  // namespace

void BuletPlayerController::Awake() {
    // The casts keep the division from truncating. A 1080 by 1920 screen gives about 1.0, and a
    // wider 1440 by 1920 one about 1.33.
    const float aspect = 1.7778f * static_cast<float>(sky::Screen::width()) / static_cast<float>(sky::Screen::height());
    ScaleBullet = {aspect, aspect};
    if (!myrender) myrender = GetComponentInChildren<sky::SpriteRenderer>(true);
    if (!spriteTransform && myrender) spriteTransform = myrender->transform();
}

void BuletPlayerController::SetGocSpeed(float angle, float newSpeed, float newHeso, float scaleFirst,
                                        float newHeSoScale) {
    isScale = true;
    // The angle is measured from straight up, hence sine for x and cosine for y: 0 flies up, 90
    // flies right.
    xDir = std::sin(angle * kDegToRad);
    yDir = std::cos(angle * kDegToRad);
    speed = newSpeed;
    heso = newHeso;
    v = yDir * speed / kSpeedDivisor;
    first = {scaleFirst, scaleFirst, scaleFirst};
    transform()->SetLocalScale(first);
    heSoScale = newHeSoScale;
}

void BuletPlayerController::SetGocSpeed(float angle, float newSpeed) {
    // With scaling off, Fly ignores the acceleration and growth factors that an earlier shot may
    // have left in the fields.
    isScale = false;
    xDir = std::sin(angle * kDegToRad);
    yDir = std::cos(angle * kDegToRad);
    speed = newSpeed;
    v = yDir * speed / kSpeedDivisor;
    transform()->SetLocalScale({ScaleBullet.x, ScaleBullet.y, 1.0f});
}

void BuletPlayerController::SetInfoBullet(int id) {
    idFighter = id;
    const auto* save = Game::Save::PlayerSave::Instance();
    // ApplyLook indexes the seven-entry sprite arrays with this id and does no check of its own,
    // so an id outside 0 to 6 must be replaced here.
    if (id < 0 || id >= kFighterCount) {
        sky::Log::Warning("BuletPlayerController: fighter id out of range, flying as fighter 1", gameObject());
        idFighter = 0;
    }
    isUseSkin = save != nullptr && save->Fighter_Get(static_cast<Game::Data::FighterType>(idFighter)).IsOutfit;
}

void BuletPlayerController::RunIMethorInGameMove() {
    // Both sums grow during flight, so a reused bullet would otherwise start with the speed and
    // size gained on its previous trip.
    HeSoGiaToc = 0.0f;
    hesoPhongto = 0.0f;
    isRun = true;
}

void BuletPlayerController::SetDamage() {
    const Game::Data::FighterData* data = Game::Data::FighterData::Asset.Value();
    give = PresentBonus(idFighter);
    float coefficients = 1.0f;
    if (data != nullptr) {
        coefficients = data->PowerCoeff(idFighter) * data->TransformerCoeff(idFighter) * data->SkinCoeff(idFighter);
    }
    // All factors multiply: a weapon factor of 1, coefficients of 1.2, a present bonus of 1.5 and
    // a VIP share of 0.1 give 1.98.
    damage = hesoDameTangdan * coefficients * give * (1.0f + VipExtraAttack());
}

void BuletPlayerController::ApplyLook() {
    if (!isdan || !myrender) return;
    const size_t id = static_cast<size_t>(idFighter);
    std::shared_ptr<sky::Sprite> basic = BasicImageSprites[id];
    std::shared_ptr<sky::Sprite> skin = SkinImageSprites[id];
    // The special sprite pair serves one launch. The flag is cleared on use, so the next launch of
    // this pooled object shows the normal look unless it is set again.
    if (isNo5Phu) {
        basic = SpritePhuBasicNo5;
        skin = SpritePhuSkinNo5;
        isNo5Phu = false;
    }
    // A missing skin sprite falls back to the basic one, even when the outfit is on.
    myrender->SetSprite(OutfitLook(isUseSkin) && skin ? skin : basic);
}

const std::shared_ptr<sky::Sprite>& BuletPlayerController::ShownSprite() const {
    static const std::shared_ptr<sky::Sprite> kNone;
    return myrender ? myrender->sprite() : kNone;
}

void BuletPlayerController::RunIMethorInGame() {
    isCanbeStop = true;
    SetDamage();
    ApplyLook();
    // Restarts the travelled path at the launch point; otherwise the first hit test would sweep
    // from where the previous use ended and could strike bodies in between.
    m_lastTestPosition = transform()->position().XY();
    m_angularVelocity = 0.0f;
    m_velocity = {};
    switch (typeMoveOfBulletPlayer) {
        case TypeMoveOfBulletPlayer::Flying:
            // The life is the time needed to climb 10 units at the starting speed: speed 10
            // straight up gives v = 0.04 and one second. Flying and Chasing overwrite a life set
            // earlier through Settime.
            RunIMethorInGameMove();
            // A shot that does not climb would never leave the screen: it ends at once.
            timeLife = v > 0.0f ? 0.04f / v : 0.0f;
            break;
        case TypeMoveOfBulletPlayer::Chasing:
            isFindEnemy = true;
            timeLife = kChaseLife;
            break;
        // Keeps the current timeLife, and Update does not move this type; it only tests for hits
        // and counts down.
        case TypeMoveOfBulletPlayer::Lightning:
            break;
    }
}

void BuletPlayerController::Update() {
    if (!isCanbeStop) return;
    const float dt = sky::Time::deltaTime();
    timeLife -= dt;
    if (timeLife <= 0.0f) {
        Stop();
        return;
    }
    // Testing before moving covers the step made in the previous frame. After a hit the object has
    // already been given back, so it must not be moved any more.
    if (HitTest()) return;
    if (typeMoveOfBulletPlayer == TypeMoveOfBulletPlayer::Flying && isRun) Fly(dt);
    if (typeMoveOfBulletPlayer == TypeMoveOfBulletPlayer::Chasing) Chase(dt);
}

bool BuletPlayerController::HitTest() {
    const sky::Vec2 here = transform()->position().XY();
    // The way travelled since the last test first, so a fast shot cannot skip over a small body,
    // then the short cross segment around the bullet itself.
    sky::RaycastHit2D hit;
    if (here != m_lastTestPosition) hit = sky::Physics2D::Linecast(m_lastTestPosition, here, colliderMask);
    if (!hit) hit = sky::Physics2D::Linecast(here + offset, here - offset, colliderMask);
    m_lastTestPosition = here;
    if (!hit) return false;
    Hit(BodyOf(hit.collider));
    return true;
}

// A collider without a body still uses up the bullet. Stop comes last because the area damage
// needs the bullet's position, and a struck body inside the radius can take both damages.
void BuletPlayerController::Hit(Done_DestroyByContact* body) {
    if (body != nullptr) body->TakeDamage(damage);
    if (typeBullet == TypeBullet::Overlap) Overlapthis();
    Stop();
}

void BuletPlayerController::Overlapthis() {
    const Game::Data::FighterData* data = Game::Data::FighterData::Asset.Value();
    // Area damage has its own formula: the present bonus, the weapon factor and the transformer
    // and skin coefficients play no part. Power 2, heSoOverlap 0.5 and a VIP share of 0.1 give
    // 1.1.
    const float power = data != nullptr ? data->PowerCoeff(idFighter) : 1.0f;
    dameOverlap = power * heSoOverlap * (1.0f + VipExtraAttack());
    const std::vector<sky::Collider2D*> found =
        sky::Physics2D::OverlapCircleAll(transform()->position().XY(), bankinh, colliderMask);
    // Each body once, even when it has several colliders in the radius.
    std::vector<Done_DestroyByContact*> bodies;
    for (sky::Collider2D* collider : found) {
        Done_DestroyByContact* body = BodyOf(collider);
        if (body == nullptr) continue;
        bool seen = false;
        for (const Done_DestroyByContact* b : bodies) seen = seen || b == body;
        if (!seen) bodies.push_back(body);
    }
    for (Done_DestroyByContact* body : bodies) body->TakeDamage(dameOverlap);
}

void BuletPlayerController::Fly(float dt) {
    float stepSpeed = speed;
    if (isScale) {
        // Speed grows linearly: at speed 10 and heso 4, half a second adds 2 and the step uses 12.
        // The base speed itself stays unchanged.
        if (heso != 0.0f) HeSoGiaToc += dt * heso;
        if (heSoScale != 0.0f) hesoPhongto += dt * heSoScale;
        transform()->SetLocalScale(first + sky::Vec3(1.0f, 1.0f, 1.0f) * hesoPhongto);
        stepSpeed = speed + HeSoGiaToc;
    }
    transform()->SetLocalPosition(transform()->localPosition() + sky::Vec3(xDir, yDir, 0.0f) * (stepSpeed * dt));
}

void BuletPlayerController::Chase(float dt) {
    // Only a separate child is turned. If the sprite sat on the bullet itself, this would
    // overwrite the rotation that steering builds up. At the default gocbay of 90 the child's
    // angle is 0.
    if (spriteTransform && spriteTransform.get() != transform()) {
        spriteTransform->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(gocbay - 90)});
    }
    Steer();
    // The body keeps the motion of its last steer (a bullet that stopped homing flies on).
    transform()->SetEulerAngles({0.0f, 0.0f, transform()->eulerAngles().z + m_angularVelocity * dt});
    transform()->SetPosition(transform()->position() + sky::Vec3(m_velocity.x, m_velocity.y, 0.0f) * dt);
}

void BuletPlayerController::Steer() {
    const WaveManager* waves = WaveManager::Instance();
    const InfoWave* wave = waves != nullptr ? waves->InforWave() : nullptr;
    if (wave == nullptr || wave->ListDone.empty()) {
        SteerTowards(kFreeFlightTarget);
        // Homing stays off even if enemies appear later in the flight; from then on Steer returns
        // early and the last velocity and turn rate carry on.
        isFindEnemy = false;
        return;
    }
    if (!isFindEnemy) return;
    const sky::Vec2 here = transform()->position().XY();
    float nearest = 0.0f;
    bool found = false;
    const size_t scan = std::min(wave->ListDone.size(), static_cast<size_t>(kMaxScan));
    for (size_t i = 0; i < scan; ++i) {
        Done_DestroyByContact* body = wave->ListDone[i].get();
        if (body == nullptr || !body->gameObject()->activeInHierarchy()) continue;
        // Squared distances order the bodies just as real ones do and save a square root.
        const float d = (body->transform()->position().XY() - here).SqrLength();
        if (!found || d < nearest) {
            closest = body;
            nearest = d;
            found = true;
        }
    }
    // A body recycled since it was chosen reads absent here and is never chased.
    Done_DestroyByContact* target = closest.get();
    if (target == nullptr || !target->gameObject()->activeInHierarchy()) {
        SteerTowards(kFreeFlightTarget);
        return;
    }
    const sky::Vec2 at = target->transform()->position().XY();
    // A target outside the box, say at (0, 7), is not followed this frame but stays chosen, so the
    // chase can resume once it comes inside.
    const bool inside = at.x >= -kChaseHalfWidth && at.x <= kChaseHalfWidth && at.y >= -kChaseHalfHeight &&
                        at.y <= kChaseHalfHeight;
    SteerTowards(inside ? at : kFreeFlightTarget);
}

void BuletPlayerController::SteerTowards(sky::Vec2 target) {
    const sky::Vec2 away = transform()->position().XY() - target;
    const float length = away.Length();
    // Almost on top of the target the direction becomes zero instead of dividing by a tiny length,
    // so the bullet flies straight on.
    const sky::Vec2 p = length > 1e-5f ? away / length : sky::Vec2();
    const float angle = static_cast<float>(gocbay) * kDegToRad;
    const sky::Vec2 d = (transform()->up() * std::sin(angle) + transform()->right() * std::cos(angle)).XY();
    // The cross product is the sine of the angle off course, so the turn slows as the heading
    // lines up. Heading up with the target directly right gives -1, a clockwise turn of 600
    // degrees per second by default.
    m_angularVelocity = (p.x * d.y - p.y * d.x) * velospeed;
    m_velocity = d * velo;
}

void BuletPlayerController::Stop() {
    isRun = false;
    // A second call ends here, so one launch gives the object back only once.
    if (!isCanbeStop) return;
    isCanbeStop = false;
    closest = {};
    // Puts scale, heading and speed back to plain values before the object is pooled.
    SetGocSpeed(0.0f, 0.0f);
    if (ObjectPool::IsSpawned(gameObject())) {
        ObjectPool::Recycle(gameObject());
    } else {
        // Not one of the pool's: nothing would ever hand it out again.
        sky::GameObject::Destroy(gameObject());
    }
}

// Disarms the bullet, so a late Stop cannot try to recycle or destroy an object that is already
// going away.
void BuletPlayerController::OnDestroy() { isCanbeStop = false; }
