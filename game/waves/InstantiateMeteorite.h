#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IMethorInGame.h"
#include "game/data/InfoLevel.h"
#include "game/data/Point_Instantiate.h"

namespace sky {
class Sprite;
class Template;
}  // namespace sky

namespace Game::Core {
struct Meteorite_DifficultConfig;
enum class GameMode;
}  // namespace Game::Core

class Done_DestroyByContact;
class InfoWave;
class WaveManager;

// The spawner of a meteorite wave: for 20 s, at a fixed interval, it throws rocks of random size,
// or enemies or eggs, from the top or from one side of the screen, flying in straight lines. The
// thrown bodies are ordinary enemy bodies in the wave's list; the wave ends when its time is over
// and none of them is left.
class InstantiateMeteorite : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr int kThrowPoints = 20;
    static constexpr float kShowerTime = 20.0f;
    static constexpr float kLeadIn = 1.0f;
    static constexpr float kEnemyScale = 0.72f;
    static constexpr float kRowX = 2.5f;
    static constexpr float kRockPictureScale = 1.5f;

    sky::Ref<WaveManager> waveManager;
    sky::Ref<InfoWave> infoWave;
    int sothutu = 0;
    // Entry 0 the rock, entry 1 the enemy or egg.
    std::array<sky::Template*, 2> DoneEnemy{};
    sky::UseRef<Done_DestroyByContact> NhanHang;
    // The look of this wave's enemies; without one they wear the first look.
    bool hasColor = false;
    Game::Data::Point_Instantiate SetColor;
    int noSpriteBullet = 0;
    int health_of_rock = 0;
    float delay = 0.0f;
    float fireRate = 1.0f;
    float k1 = 1.0f;
    float kmin = 0.6f;
    float kmax = 1.2f;
    sky::Vec3 vitritaothienthach{0.0f, 5.0f, 0.0f};
    float speedx = 0.0f;
    float speedy = -3.0f;
    bool isRock = true;
    std::array<sky::Vec3, kThrowPoints> temp1{};
    std::array<sky::Vec3, kThrowPoints> temp2{};
    std::array<sky::Vec3, kThrowPoints> temp3{};
    float coefficient = 1.0f;
    float xacSuatRaQua = 0.0f;
    float xacSuatRaBP = 0.0f;
    bool isRunUpdate = false;
    std::array<float, 11> xacxuat_congdon{};
    std::vector<float> xaxsuat_raqua = std::vector<float>(9, 0.0f);
    bool israndom = false;
    bool isall = false;
    float max = 0.0f;
    float delay_bullet = 0.0f;
    float firerate = 0.0f;
    float speed = -7.0f;
    std::array<std::shared_ptr<sky::Sprite>, 3> anh{};
    int Electric = 1;
    int count = 0;
    int isdanduoi = 0;
    bool isnhim = false;
    int soluongGai = 0;
    bool istrung = false;
    int HealthOfEgg = 0;
    bool IsFindPlayer = false;
    int bulletnum = 0;
    float bulletSpeed = 0.0f;
    int wayNum = 0;
    float giancach = 2.0f;
    int _BulletNum = 0;
    float _BulletSpeed = 0.0f;
    float _AccelerationSpeed = 0.0f;
    float _AutoReleaseTime = 0.0f;
    float _BetweenDelay = 0.0f;
    bool isfindPlayer = false;
    int typeOfFindPlayer = 0;
    float timespace = 0.0f;
    float waitForFly = 0.0f;
    float timeBegin = 0.0f;
    float CountDown = 0.0f;
    float CountDown2 = 0.0f;

    // Fills the settings from a wave record and the difficulty (the wave runner's meteorite setup).
    // `endlessHealth` is the endless health of the wave, 0 outside Endless.
    void SetupFromRecord(const Game::Data::InfoLevel::Meteorite& r, const Game::Core::Meteorite_DifficultConfig& c,
                         int level, int endlessHealth);
    void SetAnimationMeteorite(int level);

    // The endless egg shower splits the wave's health between the shell and the chick by the
    // record's proportion; both always get some (an even split where the record gives none).
    struct EggSplit {
        int shell = 0;
        int chick = 0;
    };
    static EggSplit SplitEggHealth(int total, float shellWeight, float totalWeight);

    void RunIMethorInGame() override;
    void Stop() override { isRunUpdate = false; }
    // Bodies thrown so far in this shower.
    int Thrown() const { return m_thrown; }

    void Start() override;
    void Update() override;

private:
    void BuildThrowPoints();
    void Fire0();
    Done_DestroyByContact* ThrowOne();
    void DressEnemy(Done_DestroyByContact& body) const;
    void ArmEnemy(Done_DestroyByContact& body, bool isEgg) const;

    int m_thrown = 0;
};
