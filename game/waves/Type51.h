#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/waves/LV1_W1_ALL.h"
#include "game/waves/Type51Layout.h"

// Formation 51: every body of group 0 takes its place, size and colour skin from a layout held by
// the formation and drops into it from above; then the idle movement takes over unless the wave's
// guns home in or fire several ways.
class Type51 : public LV1_W1_ALL {
public:
    static constexpr float kDelay1 = 15.0f;

    // The layout, as laid out: body i's final position, its colour skin and its scale.
    std::vector<sky::Vec2> startPos;
    std::vector<std::string> skinNames;
    std::vector<sky::Vec2> scales;
    // How far above its place a body starts its drop, and how long the drop takes.
    float deltaY = 0.0f;
    float timeMove = 0.0f;

    // Takes the layout record at `path`; false (and an empty layout) when it is not in the game.
    bool UseLayout(std::string_view path);
    void SetLayout(const FormationLayout& layout);
    // The lists as a record, to keep as a layout file.
    FormationLayout Layout() const;
    // How many bodies the layout places: each needs a position.
    int Count() const { return static_cast<int>(startPos.size()); }

    void RunIMethorInGame() override;

    // Laying a layout out: bodies placed by hand as children of this formation's object are
    // taken, in child order, into the lists (position, scale, and the initial skin of the skeleton
    // on each one's first child).
    void GetEnemiesData();

private:
    void BeginControll();
    void SetEnemiesData();
};
