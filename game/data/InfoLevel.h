#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/WaveType.h"

namespace Game::Data {

// One level of a mode: its enemy-formation, meteorite and boss waves. Every wave record carries its
// 0-based position in the level, so the three lists together give the order.
struct InfoLevel {
    // Dive settings.
    struct FindAndKill {
        bool isfindPlayer = false;
        int typeOfFindPlayer = 0;
        float timespace = 0.0f;
        float waitForFly = 0.0f;
        float timeBegin = 0.0f;
        int isdanduoi = 0;
    };

    // Egg-drop settings.
    struct BulletEggs {
        float speed = -0.1f;
        bool isRandom = false;
        bool isall = false;
        int min = 1;
        int max = 1;
        float delay = 1.0f;
        float fireRate = 1.0f;
        bool IsFindPlayer = false;
        float timeTobeginFire = 0.0f;
    };

    // Multi-way shot settings.
    struct MutiBullet {
        int bulletnum = 1;
        float bulletSpeed = 0.1f;
        int wayNum = 0;
        float giancach = 0.1f;
    };

    // Homing-bullet settings.
    struct Danduoi {
        int _BulletNum = 0;
        float _BulletSpeed = 0.0f;
        float _AccelerationSpeed = 0.0f;
        float _AutoReleaseTime = 0.0f;
        float _BetweenDelay = 0.0f;
    };

    static constexpr int kPresentKinds = 9;

    struct BaseOfWave {
        int ID = 0;
        int health = 0;
        // Filled in by the wave runner on its own copy; the authored value is not used.
        int score = 0;
        std::vector<float> mypresent = std::vector<float>(kPresentKinds, 0.0f);
        float xacSuatRaQua = 0.0f;
        float xacSuatRaBP = 0.0f;
        int TypeOfWave = 0;
        int typeElectric = 0;
        float timeRun = 0.0f;
        int typeOption = 0;

        // The chance of present kind k, 0 outside the authored list.
        float PresentChance(int kind) const;
    };

    // An enemy-formation wave.
    struct Basic : BaseOfWave {
        float TIME = 0.0f;
        FindAndKill findAndKill;
        BulletEggs veloboom;
        MutiBullet mutibullet;
        bool istrung = false;
        bool isnhim = false;
        int soluonggai = 0;
        int soluongType30 = 0;
    };

    // A meteorite shower.
    struct Meteorite : BaseOfWave {
        bool isMeteorite = false;
        float timeWave = 0.0f;
        float fireRate = 0.0f;
        float speedx = 0.0f;
        float speedy = 0.0f;
        float scaleMin = 0.0f;
        float scaleMax = 0.0f;
        bool isTrung = false;
        bool isNhim = false;
        int soluonggai = 0;
        int healthOfEgg = 0;
        BulletEggs veloboom;
        MutiBullet mutibullet;
        Danduoi Setdanduoi;
        FindAndKill findAndKill;
    };

    // A boss wave.
    struct BOSS : BaseOfWave {
        int ID_BOSS = 0;
    };

    // Where wave i of the level is described.
    struct WaveRef {
        WaveType type = WaveType::Basic;
        const BaseOfWave* wave = nullptr;  // null only when the level has no wave to fall back on
        const Basic* basicWave = nullptr;
        const Meteorite* meteoriteWave = nullptr;
        const BOSS* bossWave = nullptr;
    };

    int LevelId = 0;
    std::vector<Basic> basic;
    std::vector<Meteorite> meteorite;
    std::vector<BOSS> Boss;

    int GetCountBasic() const { return static_cast<int>(basic.size()); }
    int GetCountMeteorite() const { return static_cast<int>(meteorite.size()); }
    int GetCountBoss() const { return static_cast<int>(Boss.size()); }
    int GetCountWave() const { return GetCountBasic() + GetCountMeteorite() + GetCountBoss(); }

    // Wave i: the first record with that ID, searching the basic, then the meteorite, then the boss
    // waves; the first basic wave when none has it.
    WaveRef GetWave(int i) const;

    // What is wrong with the wave order: every ID from 0 to GetCountWave() - 1 must be used by
    // exactly one record across the three lists. Empty when the level is sound.
    std::vector<std::string> Problems() const;
};

SKY_RECORD(InfoLevel::FindAndKill, isfindPlayer, typeOfFindPlayer, timespace, waitForFly, timeBegin, isdanduoi)
SKY_RECORD(InfoLevel::BulletEggs, speed, isRandom, isall, min, max, delay, fireRate, IsFindPlayer, timeTobeginFire)
SKY_RECORD(InfoLevel::MutiBullet, bulletnum, bulletSpeed, wayNum, giancach)
SKY_RECORD(InfoLevel::Danduoi, _BulletNum, _BulletSpeed, _AccelerationSpeed, _AutoReleaseTime, _BetweenDelay)
SKY_RECORD(InfoLevel::BaseOfWave, ID, health, score, mypresent, xacSuatRaQua, xacSuatRaBP, TypeOfWave, typeElectric,
           timeRun, typeOption)
SKY_RECORD_DERIVED(InfoLevel::Basic, InfoLevel::BaseOfWave, TIME, findAndKill, veloboom, mutibullet, istrung, isnhim,
                   soluonggai, soluongType30)
SKY_RECORD_DERIVED(InfoLevel::Meteorite, InfoLevel::BaseOfWave, isMeteorite, timeWave, fireRate, speedx, speedy,
                   scaleMin, scaleMax, isTrung, isNhim, soluonggai, healthOfEgg, veloboom, mutibullet, Setdanduoi,
                   findAndKill)
SKY_RECORD_DERIVED(InfoLevel::BOSS, InfoLevel::BaseOfWave, ID_BOSS)
SKY_RECORD(InfoLevel, LevelId, basic, meteorite, Boss)

}  // namespace Game::Data
