#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace sky {

class RectTransform;
class ScrollRect;

// Pages side by side in a horizontal scroll view, one view wide each. The view starts on a chosen
// page, goes to a page on request, and on release glides to the nearest page (a quick swipe turns
// one page in its direction). The page-changed event fires when the page it heads for changes.
class HorizontalScrollSnap : public Behaviour {
public:
    // Release speed (canvas units per second) that counts as a swipe.
    static constexpr float kSwipeSpeed = 400.0f;

    int startingScreen() const { return m_startingScreen; }
    void SetStartingScreen(int page) { m_startingScreen = page; }
    float transitionSpeed() const { return m_transitionSpeed; }
    void SetTransitionSpeed(float s);

    int PageCount() const;
    // The page the content is nearest to now.
    int CurrentPage() const;
    // The page the view rests on or glides to.
    int TargetPage() const { return m_target; }
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(m_target + 1); }
    void PreviousScreen() { GoToScreen(m_target - 1); }
    // Jumps without gliding.
    void JumpToScreen(int page);
    bool isMoving() const { return m_moving; }
    EventList<int>& onPageChanged() { return m_onPageChanged; }

    // Lays the pages out again (after adding or removing one).
    void DistributePages();

    void Start() override;
    void Update() override;

private:
    ScrollRect* scroll() const;
    RectTransform* content() const;
    float PageStep() const;
    float PagePosition(int page) const { return -static_cast<float>(page) * PageStep(); }
    int ClampPage(int page) const;
    void SetTarget(int page);

    int m_startingScreen = 0;
    float m_transitionSpeed = 7.5f;
    int m_target = 0;
    int m_reported = -1;
    bool m_moving = false;
    bool m_wasDragging = false;
    int m_pageAtPress = 0;
    EventList<int> m_onPageChanged;
};

}  // namespace sky
