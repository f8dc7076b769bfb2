#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Tovrin::Collection {

// One animated item of a popup (an active state, an alpha, an anchored position or a scale). Each
// item knows a shown and a hidden target and, once its own wait is over, moves toward the target
// of the current direction at a constant speed. The owning MenuAnimation steps it once per frame.
class MenuItem : public sky::Behaviour {
public:
    // Whether the bottom banner ad is up (moving items sit above it while it is). The ad front
    // installs the question for the running engine; until then there is no banner.
    class BannerState : public sky::EngineService {
    public:
        std::function<bool()> isShowBanner;
    };
    static bool IsShowBanner();
    static void SetBannerQuery(std::function<bool()> query);

    bool IsShow() const { return isShow; }

    virtual bool IsCompleted() const = 0;
    // Snaps to the direction's target at once, without animation.
    virtual void SetState(bool isShow) = 0;
    // Prepares a move in the direction: its wait and its speed.
    virtual void Init(bool isShow) = 0;
    // One frame of the move.
    virtual void Run(float dt) = 0;

protected:
    MenuItem() { m_receivesUpdates = false; }

    // Takes the direction with no wait and no speed left, as a snap does.
    void Settle(bool show);
    // Takes the direction, the speed to cover `distance` in `time` and the wait; a showing item
    // is switched on at once so it is seen while it moves.
    void Begin(bool show, float distance, float time, float wait);
    // Logs, once per item, that the component it animates is missing.
    void ReportMissing(const char* warning) const;
    // False (logged once per item) for a target that is not a number: such an item is left where
    // it is and counts as arrived, so a typo in a popup's numbers cannot keep its routine going.
    bool UsableTarget(bool finite) const;

    // Counts the wait down; true while the item is still waiting.
    bool Waiting(float dt);
    // Units per second to cover `distance` in `time`. No time (or no distance between the
    // targets) is an instant change, kept as an infinite speed.
    static float SpeedOver(float distance, float time);
    // How far the item may move this frame. An infinite speed stays infinite even when the frame
    // time is 0 (a paused game), so an instant item still snaps and never computes inf x 0.
    float StepFor(float dt) const;
    static float StepToward(float current, float target, float step);
    static sky::Vec2 StepToward(sky::Vec2 current, sky::Vec2 target, float step);
    static bool Reached(sky::Vec2 value, sky::Vec2 target) { return (value - target).SqrLength() < kReachedSqr; }

    static constexpr float kReachedSqr = 1e-10f;

    float delay = 0.0f;
    float velocity = 0.0f;
    bool isShow = false;

private:
    mutable bool m_reportedMissing = false;
    mutable bool m_reportedBadTarget = false;
};

// An item that animates one component of its own object (its image or its UI rectangle), found
// when first needed and kept.
template <class TSelf>
class MenuItemOn : public MenuItem {
public:
    // The component on this object; null without one, which is logged once when the kind needs it.
    TSelf* Self() const {
        if (TSelf* cached = m_self.get()) return cached;
        TSelf* found = GetComponent<TSelf>();
        m_self = sky::Ref<TSelf>(found);
        if (found == nullptr && m_missingWarning != nullptr) ReportMissing(m_missingWarning);
        return found;
    }

protected:
    // `missingWarning` is the line logged when the component is missing; null when the item
    // works without it.
    explicit MenuItemOn(const char* missingWarning) : m_missingWarning(missingWarning) {}

private:
    const char* m_missingWarning;
    mutable sky::Ref<TSelf> m_self;
};

}  // namespace Tovrin::Collection
