#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bullet/BulletPattern.h"
#include "engine/bullet/ShotParams.h"

namespace sky {
class GameObject;
class Shot;
class ShotController;
class Sprite;
class Transform;
}  // namespace sky

namespace Bosses {

// One authored step of a boss's shot list: the pattern, its numbers, which of the boss's bullet
// pictures it wears and how long the list waits after it before the next step.
struct ShotPlan {
    sky::BulletPattern pattern = sky::BulletPattern::NWay;
    sky::ShotParams params;
    int sprite = 0;
    float afterDelay = 1.0f;
    // Where on the boss the shot leaves from, relative to its controller.
    float x = 0.0f;
    float y = 0.0f;

    ShotPlan(sky::BulletPattern kind, int picture, float after) : pattern(kind), sprite(picture), afterDelay(after) {
        params.useAutoRelease = true;
        params.autoReleaseTime = 9.0f;
    }
    ShotPlan& At(float px, float py) {
        x = px;
        y = py;
        return *this;
    }
    ShotPlan& Bullets(int count, float speed) {
        params.bulletCount = count;
        params.speed = speed;
        return *this;
    }
    ShotPlan& Ways(int ways, float step) {
        params.wayCount = ways;
        params.angleStep = step;
        return *this;
    }
    ShotPlan& Center(float angle) {
        params.centerAngle = angle;
        return *this;
    }
    ShotPlan& Lines(float delay) {
        params.lineDelay = delay;
        return *this;
    }
    ShotPlan& Between(float delay) {
        params.betweenDelay = delay;
        return *this;
    }
    ShotPlan& Spin(float start, float shift, int arms = 1) {
        params.startAngle = start;
        params.shiftAngle = shift;
        params.spiralWayCount = arms;
        return *this;
    }
    ShotPlan& Fan(float range, float speedMin, float speedMax, float delayMin = 0.0f, float delayMax = 0.0f) {
        params.angleRange = range;
        params.randomSpeedMin = speedMin;
        params.randomSpeedMax = speedMax;
        params.randomDelayMin = delayMin;
        params.randomDelayMax = delayMax;
        return *this;
    }
    ShotPlan& Hole(float center, float size) {
        params.holeCenterAngle = center;
        params.holeSize = size;
        return *this;
    }
    ShotPlan& Homing(float turn) {
        params.homingTurnSpeed = turn;
        return *this;
    }
    ShotPlan& Wave(float speed, float range) {
        params.waveSpeed = speed;
        params.waveRange = range;
        return *this;
    }
    ShotPlan& Accelerate(float speed, float turn = 0.0f) {
        params.accelerationSpeed = speed;
        params.accelerationTurn = turn;
        return *this;
    }
};

// How a difficulty tightens an authored list: bullet speeds (random speeds too) by `speed`, bullet
// counts by `count` (rounded, never below the authored count) and the waits between steps by `rest`.
struct ShotTuning {
    float speed = 1.0f;
    float count = 1.0f;
    float rest = 1.0f;
};

// The tunings of Normal, Hard and Hell for the pattern bosses.
const ShotTuning& TuningOf(int difficulty);

// A looping shot controller on a new child `name` of `parent`, one shot per plan on its own child,
// switched off until its boss starts it. The controller's and every shot's sound is the pattern
// channel's source.
sky::ShotController* BuildController(sky::GameObject& parent, const std::string& name,
                                     const std::vector<ShotPlan>& plans,
                                     const std::vector<std::shared_ptr<sky::Sprite>>& sprites,
                                     const ShotTuning& tuning = {});

// The bullet pictures of a pattern boss, Sprites/Bullets/Boss/boss<id>_<attack>, by attack name.
std::vector<std::shared_ptr<sky::Sprite>> PatternSprites(int bossId, const std::vector<std::string>& attacks);

// Points every lock-on and homing shot of a controller at the fighter in play (if any).
void AimAtFighter(sky::ShotController* controller);
// Hands the controller the pattern channel's sound source for its shots.
void BindPatternSound(sky::ShotController* controller);

// The shots of a controller in list order (entries without a shot are skipped).
std::vector<sky::Shot*> ShotsOf(const sky::ShotController* controller);

}  // namespace Bosses
