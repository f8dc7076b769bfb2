#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class Rigidbody2D;
class SkeletonAnimation;
class Template;
class Transform;
}  // namespace sky

// A crate the coop turret throws: a physics body that waits asleep in a claw, flies free once
// thrown, and goes back to the pool when it falls or flies off the screen.
class ThrownCrate : public sky::Behaviour {
public:
    static constexpr const char* kTemplate = "Bosses/Boss23Crate";
    static constexpr int kPoolSize = 12;
    static constexpr float kGravity = 0.7f;

    sky::Ref<sky::Rigidbody2D> body;

    static sky::Template* Template();
    static void EnsurePool();
};

// The coop turret (boss id 23): teleports to a random point of the upper screen every 10 s and
// hurls three crates at a time, alternately with its right and its left claw.
class MiniBoss4 : public BaseBoss {
public:
    static constexpr int kCrates = 6;
    static constexpr float kTeleportEvery = 10.0f;
    static constexpr float kTeleportSeconds = 2.0f;

    struct Info_Dificulty_Boss {
        float Force = 1.0f;
    };

    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    sky::Ref<sky::SkeletonAnimation> Boss;
    // 0 idle (looped), 1 teleport, 2 right-hand throw, 3 left-hand throw.
    std::vector<std::string> animation_ = {"idle", "teleport", "throw_r", "throw_l"};
    // 0 teleport, 1 right release, 2 left release, 3 right grab, 4 left grab.
    std::vector<std::string> events = {"teleport", "release_r", "release_l", "grab_r", "grab_l"};
    // The crates in hand or in flight: 0-2 the right claw's, 3-5 the left's (use-checked: a crate
    // back in the pool reads absent and the claw takes a fresh one).
    std::array<sky::UseRef<ThrownCrate>, kCrates> bullet{};
    sky::Ref<sky::Transform> tayphai;
    sky::Ref<sky::Transform> taytrai;
    sky::Ref<sky::Transform> AllBullet;
    std::string handBoneRight = "hand_r";
    std::string handBoneLeft = "hand_l";
    int CountTime = 0;
    float CountSeconds = 0.0f;
    bool isFire = false;
    float Speed = 1.0f;
    float Speed_angle = 30.0f;
    std::vector<sky::Ref<sky::GameObject>> mau;
    Game::Audio::SFXAudio disapperSound;
    Game::Audio::SFXAudio attackSound;
    sky::Vec3 BeginRight{};
    sky::Vec3 BeginLeft{};
    std::array<sky::Vec3, kCrates> distance{};
    sky::Vec3 leftOrRight{};

    void RunIMethorInGame() override;
    void Stop() override;
    void Start() override;
    void Update() override;

    void HandleEvent_Tu(const std::string& name);
    sky::Vec3 NOofEnemy(int k);
    const Info_Dificulty_Boss& InfoRow() const;
    // Whether the body can be hit now (off while it teleports).
    bool IsOpenToHits() const;
    int Teleports() const { return m_teleports; }
    int Throws() const { return m_throws; }

protected:
    void OnRecord(const Bosses::BossRecord& record) override;

private:
    void OnSetUpBoss();
    void Settemplate();
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    void BatAnhVaColider();
    void TatAnhVaColider();
    void FollowHands();
    void Grab(int first, sky::Transform* hand, sky::Vec3& begin);
    void Release(int first, sky::Transform* hand, const sky::Vec3& begin, bool squared);
    void SetOnce(int index);
    void SetLooped(int index);

    sky::AnimationConnection m_events;
    int m_teleports = 0;
    int m_throws = 0;
    mutable bool m_loggedRow = false;
};

namespace Bosses {
void InterpolateDaily(std::vector<MiniBoss4::Info_Dificulty_Boss>& daily);
}  // namespace Bosses
