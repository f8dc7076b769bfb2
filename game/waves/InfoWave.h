#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/IMethorInGame.h"
#include "game/data/Point_Instantiate.h"

class Done_DestroyByContact;

namespace sky {
class Template;
class Transform;
}  // namespace sky

namespace Game::Data {
struct EnemyCampaignAnimationData;
struct EnemyWaveAnimationData;
}  // namespace Game::Data

// The bodies spawned into one group, in spawn order.
struct ListDoneColor {
    std::vector<sky::UseRef<Done_DestroyByContact>> listDone;
};

// The spawner of a wave's enemy bodies and the book of the bodies still in play. One instance
// serves every wave of the level. Bodies belong to the object pool; the lists hold use-checked
// handles only, so a recycled body reads absent.
class InfoWave : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr int kGroupCount = 5;
    static constexpr int kPresentKinds = 9;

    // Scene values.
    const Game::Data::EnemyCampaignAnimationData* campAnimData = nullptr;
    const Game::Data::EnemyWaveAnimationData* waveAnimData = nullptr;
    sky::Template* chickenTemplate = nullptr;
    std::vector<sky::Template*> arrBossTemplate;
    // Default group sizes by formation id.
    std::vector<std::vector<int>> countenemy;
    int _typeOfWave = 0;
    // Explosion effects by explosion type; entry 6 is where the fighter dies.
    std::vector<sky::Template*> ExplosionRecicle;
    std::vector<float> scaleExplosion;
    int health = 0;
    int score = 0;
    int dokhoBoss = 0;
    bool IsBossOnSpaw = false;
    int sttSpriteBullet = 0;
    int bulletnum = 0;
    float bulletSpeed = 0.0f;
    int wayNum = 0;
    float giancach = 2.0f;
    int _BulletNum = 0;
    float _BulletSpeed = 0.0f;
    float _AccelerationSpeed = 0.0f;
    float _AutoReleaseTime = 0.0f;
    float _BetweenDelay = 0.0f;
    // Extra seconds added to formation flight paths.
    float TIME = 0.0f;
    bool isfindPlayer = false;
    int typeOfFindPlayer = 0;
    float timespace = 0.0f;
    float waitForFly = 0.0f;
    float timeBegin = 0.0f;
    std::array<float, 11> xacxuat_congdon{};
    // The wave's present chances: a copy of the record's list, so the level data never changes.
    std::vector<float> xaxsuat_raqua = std::vector<float>(kPresentKinds, 0.0f);
    float xacSuatRaQua = 0.0f;
    float xacSuatRaBP = 0.0f;
    bool isRandom = false;
    float max = 0.0f;
    bool isAll = false;
    float delay = 0.0f;
    float firerate = 0.0f;
    float speed = 0.0f;
    bool isEnemyShootOnDie = false;
    int HealthOfEgg = 0;
    bool isEgg = false;
    int amountBullet = 0;
    // Gun kind: 0 egg dropper, 1 homing, 2 multi-way.
    int bulletChase = 0;
    bool isBulletChase = false;
    float timeTobeginFire = 0.0f;
    std::vector<int> arrCountEnemyEachGroup;
    std::vector<ListDoneColor> ListAllColor;
    float scale = 0.4f;
    int sothutu = 0;
    sky::Template* Done = nullptr;
    // The look list of this wave; empty: the bodies keep their template's look.
    std::vector<Game::Data::Point_Instantiate> instan;
    std::vector<sky::UseRef<Done_DestroyByContact>> EnemyMethor;
    // The bodies of the wave still in play: the wave's end test.
    std::vector<sky::UseRef<Done_DestroyByContact>> ListDone;
    sky::RoutineHandle tranColor;
    sky::Ref<sky::Transform> Parent_of_group_enemy;
    std::array<sky::Ref<sky::Transform>, kGroupCount> groupenemy{};
    std::array<sky::Vec3, kGroupCount> positionOfGroupEachEnemy{};
    sky::Ref<sky::Transform> Player;
    int ID_BOSS = 0;
    sky::UseRef<Done_DestroyByContact> Enemy;
    Game::Data::Point_Instantiate egg_example;
    int SoLuongType30 = 0;
    // The body templates this spawner takes from the pool, with the idle copies each needs up front.
    std::vector<std::pair<sky::Template*, int>> pooledTemplates;
    // The health a boss of this wave starts its fight with (the boss script gives it to the body).
    float bossHealth = 0.0f;

    void RunIMethorInGame() override;
    void Stop() override;

    void SetChickenDone();
    void SetBossDone(int index);
    void SetArrCountEnemyEachGroup();
    void SetAnimationByLevelAndWave(int Level);
    void SetSkinToEnemy();
    // The meteorite look of wave `order` of campaign level `level`; null outside the data.
    const Game::Data::Point_Instantiate* SetAnimationMeteorite(int level, int order) const;
    void ResetPosition();
    // Drops every entry whose body left play or went back to the pool.
    void RefreshCountListDone();
    bool CheckEndObjOfList() const;
    void RefreshListAll(const Done_DestroyByContact* body);

    // The book: whether the body (this use of it) is still counted, taking it off, and counting a
    // hatched chick.
    bool IsInListDone(const Done_DestroyByContact* body) const;
    bool RemoveFromListDone(const Done_DestroyByContact* body);
    void AddHatched(Done_DestroyByContact* chick);
    // How many bodies the last spawn made.
    int SpawnedCount() const { return static_cast<int>(EnemyMethor.size()); }

    void Awake() override;
    void Start() override;

private:
    void SetupXacSuat();
    void Instaler_Enemy();
    void ConfigureBody(Done_DestroyByContact& body, int indexInGroup);
    void SetExplosion();
    sky::Routine translate_color();
    Done_DestroyByContact* BodyAt(int group, int index) const;
};
