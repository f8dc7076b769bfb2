#pragma once

#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 11: the enemies of group 0 (35 when none is lost before the start) fly in from the
// left into a 7 x 5 grid, each column leaving 0.1 s after the column to its right. Fewer leave
// the last cells empty; more fill further rows below.
class Type11 : public LV1_W1_ALL {
public:
    static constexpr int kColumns = 7;
    static constexpr int kGridCount = 35;
    static constexpr float kDelay1 = 5.0f;
    static constexpr float kColumnDelay = 0.1f;

    void RunIMethorInGame() override;

    // Child i's cell on this screen (past the 35th, rows below the grid).
    virtual sky::Vec3 GridCell(int i) const;

protected:
    // What formation 39 changes: where the enemies start, whether they are shown again, how many
    // slots its list has.
    struct GridEntry {
        float startX;
        bool show;
        int slots;
    };
    virtual GridEntry Entry() const { return {-6.0f, true, kGridCount}; }

private:
    void BeginControll();
    void nhom3();

    float timespace = 4.0f;
    int sl = 0;
    std::vector<BodyRef> hazards;
    float TIME = 0.0f;
};
