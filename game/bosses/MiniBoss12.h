/*
 * Holds the tuning, scene references and running state of a boss that fires shells and then
 * lasers. The difficulty row sets the time factor and the ring of bullets, while the timers and
 * counters carry the fight from frame to frame. Animation names choose what the skeleton plays,
 * and event names decide when shells and beams start, so both sets must match the skeleton's data.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"
#include "game/bosses/BossLaser.h"

namespace sky {
class Collider2D;
class LineRenderer;
class Shot;
class ShotController;
class SkeletonAnimation;
class Transform;
}  // namespace sky

// The two-armed gunner: it wanders, lobs six big shells one by one at where the fighter was, each
// bursting into a ring of bullets, then sweeps the screen with a laser from each arm.
class MiniBoss12 : public BaseBoss {
public:
    // Sizes the three shell arrays and marks a finished round. An even value keeps each arm paired
    // with its own launch point when the last shell wraps to index 0.
    static constexpr int kBigBullets = 6;
    static constexpr float kLaserReach = 13.0f;

    struct Info_Dificulty_Boss {
        // Multiplies waits and flights, so a smaller value is quicker; 0.01 or less is read as 1.
        float HesoSpeed = 1.0f;
        float _BulletSpeed = 2.5f;
        int _BulletNum = 12;
        float _AccelerationSpeed = 0.0f;
    };
    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    float heso = 1.0f;

    // Seconds between shells before scaling: a factor of 0.66 gives about 0.86.
    float Firerate = 1.3f;
    float EachTurnMove = 4.5f;
    float TimeMove = 1.4f;
    float RandomXmin = -1.6f;
    float RandomXmax = 1.6f;
    float RandomYMin = 1.4f;
    float RandomYMax = 3.2f;
    Bosses::LaserLook look{0.45f, 7, 1.4f, 180.0f};
    int colliderMaskPlayer = 0;

    // A timer in seconds, not a flag; it starts below zero to delay the first move.
    float isMove = 0.0f;
    float Runtime = 0.0f;
    bool isFire = false;
    // One index links a shell, its ring pattern and the controller that fires it.
    std::array<sky::Ref<sky::GameObject>, kBigBullets> BigBullet{};
    std::array<sky::Ref<sky::Shot>, kBigBullets> patternNwayShot{};
    std::array<sky::Ref<sky::ShotController>, kBigBullets> patternShotCtrls{};
    // Chosen by the shell index modulo 2: odd shells, launched by the left-arm animation, leave
    // from entry 1.
    std::array<sky::Ref<sky::Transform>, 2> PositionFire{};
    int CountBigBullet = 0;
    // PlaceLasers overwrites both ends on each firing frame, so positions set by hand do not last.
    std::array<sky::Ref<sky::Transform>, 2> StartPositon{};
    std::array<sky::Ref<sky::Transform>, 2> EndFire{};
    std::array<sky::Ref<sky::LineRenderer>, 2> line{};
    // Left beam, index 0 in the laser arrays; lazephai is the right one, index 1.
    bool lazetrai = false;
    bool lazephai = false;
    // Lasers finished in the current phase; the second one ends it.
    int countLaze = 0;
    sky::Collider2D* target = nullptr;
    sky::Ref<sky::GameObject> player;

    sky::Ref<sky::SkeletonAnimation> Boss;
    // The arm bones the lasers leave from and turn with.
    std::array<std::string, 2> laserBones{"laser_l", "laser_r"};
    std::array<std::string, 2> armBones{"arm_l", "arm_r"};
    std::string a_Idle = "idle", a_Shoot_R = "shoot_r", a_Shoot_L = "shoot_l", a_Laser_R = "laser_r", a_Laser_L = "laser_l";
    std::string e_Chuyen = "to_laser", e_Start_Shoot_L = "start_shoot_l", e_End_Shoot_L = "end_shoot_l",
                e_Start_Shoot_R = "start_shoot_r", e_End_Shoot_R = "end_shoot_r", e_Start_Laser_L = "start_laser_l",
                e_Stop_Laser_L = "stop_laser_l", e_End_Laser_L = "end_laser_l", e_Start_Laser_R = "start_laser_r",
                e_Stop_Laser_R = "stop_laser_r", e_End_Laser_R = "end_laser_r";
    Game::Audio::SFXAudio lazeSound;
    Game::Audio::SFXAudio flySound;
    Game::Audio::SFXAudio exploreSound;

    MiniBoss12();
    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

    // Big bullets launched and bursts set off since the start.
    int Launched() const { return m_launched; }
    int Bursts() const { return m_bursts; }

private:
    void OnSetUpBoss();
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    void SetAniMationBoss(int count);
    void FireLaser(sky::LineRenderer* laser, sky::Transform* start, sky::Transform* end);
    void HandleAnimEvent(const std::string& name);
    void PlaceLasers();
    sky::Routine Fire(int n);

    bool m_started = false;
    bool m_loggedRow = false;
    int m_launched = 0;
    int m_bursts = 0;
    sky::AnimationConnection m_events;
};
