// Contact sheets of the in-level art, drawn through the engine's own headless software renderer, so
// what they show is what the game draws: every fighter rig in its key poses and both skins, every
// enemy rig in each colour skin, and the bullets, pickups, effects, HUD and screen sprites; plus a
// mock level screenshot that puts them together on a portrait screen.
//
// Usage: artsheet [OUT_DIR [SHEET...]]   (default: tools/artsheet/sheets under the source tree, every
// sheet; SHEET is one of fighters, outfit, enemies, bullets, pickups, effects, hud, screens,
// backgrounds, composite)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using sky::Color;
using sky::Vec3;

// Backdrop the camera clears to on every sheet; it shows wherever no sprite covers the screen.
constexpr Color kSpace{0.07f, 0.08f, 0.18f, 1.0f};
constexpr Color kLabel{0.72f, 0.76f, 0.84f, 1.0f};

// One sheet: an engine of its own, a camera at `pixelsPerUnit` and a screen of the given size.
class Sheet {
public:
    // Sizes come in pixels, but all placing on a sheet is in world units with the origin at the
    // centre. A 1080 x 1920 sheet at 192 pixels per unit is 5.625 by 10 units, so x runs from
    // -2.8125 to 2.8125 and y from -5 to 5.
    Sheet(int width, int height, float pixelsPerUnit, float rasterScale = 1.0f) {
        sky::EngineConfig cfg;
        cfg.headless = true;
        // The seed is fixed rather than taken from the clock, so the engine starts each sheet from
        // the same random state.
        cfg.seed = 7;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        m_engine = std::make_unique<sky::Engine>(cfg);
        sky::Renderer::Get().UseSoftwareBackend();
        // Set on every construction, the default of 1 included, because the sprite library is
        // reached through a global accessor: a sheet that asks for 2 must not pass its scale on to
        // the next one.
        sky::SpriteLibrary::Get().SetSvgRasterScale(rasterScale);
        // The camera takes half the visible height, hence the division by two; m_halfW and m_halfH
        // repeat the same sum so that layouts can start from the edges.
        sky::Camera* cam = sky::Camera::CreateMain(height / pixelsPerUnit / 2.0f);
        cam->SetBackgroundColor(kSpace);
        m_halfW = width / pixelsPerUnit / 2.0f;
        m_halfH = height / pixelsPerUnit / 2.0f;
    }

    // World x of the left edge and, below, world y of the top edge. Grid layouts add to left() to
    // go right and subtract from top() to go down.
    float left() const { return -m_halfW; }
    float top() const { return m_halfH; }

    // Places a sprite and returns its renderer, also when the art is missing, so a caller can
    // chain ->transform() without a check. A fit of 0 keeps the natural size.
    sky::SpriteRenderer* Sprite(const std::string& path, Vec3 at, float fit = 0.0f, int order = 0, float degrees = 0.0f) {
        sky::GameObject* go = sky::GameObject::Create(path);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0.0f, 0.0f, degrees});
        auto* sr = go->AddComponent<sky::SpriteRenderer>();
        auto sprite = sky::SpriteLibrary::Load(path);
        // A missing sprite is reported and counted but does not stop the sheet: the rest is still
        // drawn, and Save turns the count into a failed result.
        if (sprite == nullptr) {
            std::fprintf(stderr, "artsheet: no sprite %s\n", path.c_str());
            ++m_missing;
            return sr;
        }
        sr->SetSprite(sprite);
        sr->SetSortingOrder(order);
        if (fit > 0.0f) {
            // The longer side decides, so the proportions are kept. With a fit of 0.8, a sprite of
            // 1.6 by 0.4 units is scaled by 0.5 to 0.8 by 0.2. Smaller sprites are left alone,
            // never enlarged, so sizes on a fitted sheet cannot be compared with one another.
            const float biggest = std::max(sprite->size().x, sprite->size().y);
            if (biggest > fit) go->transform()->SetLocalScale({fit / biggest, fit / biggest, 1.0f});
        }
        return sr;
    }

    // A skeleton posed `seconds` into `animation`.
    sky::SkeletonAnimation* Rig(const std::string& data, const std::string& skin, const std::string& animation,
                                float seconds, Vec3 at, float scale = 1.0f, int order = 0) {
        sky::GameObject* go = sky::GameObject::Create(data);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({scale, scale, 1.0f});
        auto* s = go->AddComponent<sky::SkeletonAnimation>(data, skin);
        auto* r = go->AddComponent<sky::SkeletonRenderer>();
        r->SetSortingOrder(order);
        // A rig that fails to load is left out of m_posed, so Save never drives its clock, but the
        // pointer is still returned.
        if (!s->IsValid()) {
            std::fprintf(stderr, "artsheet: rig %s does not load\n", data.c_str());
            ++m_missing;
            return s;
        }
        // An unknown animation counts as missing art, yet the rig goes on into m_posed, so Save
        // still holds it in time with the others.
        if (!s->SetAnimation(0, animation, true)) {
            std::fprintf(stderr, "artsheet: rig %s has no animation %s\n", data.c_str(), animation.c_str());
            ++m_missing;
        }
        // Only the wish is recorded here. The rig does not reach its pose until Save steps the
        // engine, so everything must be placed before Save is called.
        m_posed.push_back({s, seconds});
        return s;
    }

    void Label(const std::string& text, Vec3 at, float size = 0.16f) {
        sky::GameObject* go = sky::GameObject::Create("label");
        go->transform()->SetPosition(at);
        auto* t = go->AddComponent<sky::TextMesh>();
        t->SetText(text);
        t->SetFontSize(24);
        // At font size 24, a size of 0.24 gives a character size of 1, and the default 0.16 gives
        // about 0.67. Change the font size and this divisor together.
        t->SetCharacterSize(size / 0.24f);
        t->SetColor(kLabel);
        // Above every other sorting order used in this program, the highest of which is 20, so no
        // art covers a label.
        t->SetSortingOrder(100);
    }

    // Draws a textured strip between two points, with `tiles` as the texture's scale along its
    // length. A texture that does not load still yields a line, but is counted, so Save returns
    // false.
    sky::LineRenderer* Beam(const std::string& texture, Vec3 from, Vec3 to, float width, float tiles, int order = 0) {
        sky::GameObject* go = sky::GameObject::Create(texture);
        auto* line = go->AddComponent<sky::LineRenderer>();
        line->SetPositions({from, to});
        line->SetWidth(width);
        line->material().mainTexture = sky::SpriteLibrary::LoadTexture(texture);
        line->material().mainTextureScale = {tiles, 1.0f};
        line->SetSortingOrder(order);
        if (line->material().mainTexture == nullptr) ++m_missing;
        return line;
    }

    // Steps the engine so each rig reaches its pose time, then writes the PNG.
    bool Save(const std::string& file) {
        // The length one engine step is taken to have when pose times are turned into frame
        // counts.
        constexpr float kStep = 1.0f / 60.0f;
        float longest = 0.0f;
        // Stays 0 on a sheet without rigs; the frame count below is then raised to 1, so the
        // engine is stepped all the same.
        for (const Posed& p : m_posed) longest = std::max(longest, p.seconds);
        // Rigs posed earlier than the longest wait are held still once their time is reached.
        const int frames = std::max(1, static_cast<int>(longest / kStep + 0.5f));
        // A rig runs while its time lies beyond the middle of the coming frame, which rounds to
        // the nearest frame. If the longest pose is 0.3 s, there are 18 frames; a rig at 0.1 s
        // runs for frames 0 to 5 and is then held, and one at 0.12 s runs for 7 frames, about
        // 0.117 s. A time of 0 never runs.
        for (int i = 0; i < frames; ++i) {
            for (Posed& p : m_posed) p.rig->SetTimeScale(p.seconds > i * kStep + kStep / 2 ? 1.0f : 0.0f);
            m_engine->Step();
        }
        // Everything is frozen before the last step. Otherwise that step would carry the rigs with
        // the longest wait one frame past their pose.
        for (Posed& p : m_posed) p.rig->SetTimeScale(0.0f);
        m_engine->Step();
        const bool ok = sky::Renderer::Get().SaveScreenshot(file);
        std::printf("artsheet: %s%s\n", file.c_str(), ok ? "" : " (not written)");
        // The picture is written even when art is missing, so the gaps can be looked at; the
        // result is true only if the file was written and nothing was missing.
        return ok && m_missing == 0;
    }

private:
    // The rig pointer is not owned: it belongs to a game object made in this sheet's engine, and
    // is used only while the sheet lives.
    struct Posed {
        sky::SkeletonAnimation* rig;
        float seconds;
    };
    std::unique_ptr<sky::Engine> m_engine;
    std::vector<Posed> m_posed;
    float m_halfW = 0.0f, m_halfH = 0.0f;
    // Sprites, rigs, animations and beam textures that were not found, added up over the whole
    // sheet.
    int m_missing = 0;
};

// One column of the fighter sheet: its heading, the animation to play and how many seconds into it
// to stop.
struct Pose {
    const char* label;
    const char* animation;
    float seconds;
};

// One row for each of the seven fighters and one column for each pose, all in the given skin. The
// caller names the file, so two skins can be drawn into the same folder without overwriting each
// other.
bool Fighters(const std::string& dir, const char* skin, const char* file) {
    const Pose poses[] = {
        {"idle", "Fighter_Idle", 0.1f},          {"left", "Fighter_L", 0.1f},
        {"right", "Fighter_R", 0.1f},            {"to mech", "Fighter_To_Transform", 0.3f},
        {"mech", "Transform_Idle", 0.1f},        {"mech left", "Transform_L", 0.1f},
        {"mech right", "Transform_R", 0.1f},     {"pow", "Transform_Pow", 0.12f},
    };
    constexpr int kCols = 8;
    constexpr float kCell = 1.6f;
    // The extra 0.8 units hold the row numbers on the left and, in height, the headings: 0.5 above
    // the first row, with 0.3 left below the last. The sheet comes to about 1360 by 1200 pixels.
    Sheet sheet(static_cast<int>((kCols * kCell + 0.8f) * 100), static_cast<int>((7 * kCell + 0.8f) * 100), 100.0f);
    for (int c = 0; c < kCols; ++c)
        sheet.Label(poses[c].label, {sheet.left() + 0.8f + (c + 0.5f) * kCell, sheet.top() - 0.25f, 0});
    for (int f = 0; f < 7; ++f) {
        const float y = sheet.top() - 0.5f - (f + 0.5f) * kCell;
        sheet.Label(std::to_string(f + 1), {sheet.left() + 0.4f, y, 0}, 0.3f);
        for (int c = 0; c < kCols; ++c) {
            // Rig names count from 1 while f counts from 0, so row 0 shows Fighter/Fighter1.
            sheet.Rig("Fighter/Fighter" + std::to_string(f + 1), skin, poses[c].animation, poses[c].seconds,
                      {sheet.left() + 0.8f + (c + 0.5f) * kCell, y + 0.1f, 0});
        }
    }
    return sheet.Save(dir + "/" + file);
}

// Rig names under "Enemy/", one row each on the enemy sheet. Enemies relies on two things: there
// are 13 entries, and each begins with the six characters "creep_".
const char* const kCreeps[] = {"creep_normal_1",  "creep_normal_dynamite", "creep_dragonfly",  "creep_spider",
                               "creep_maybug",    "creep_mosquito",        "creep_butterfly",  "creep_featherhorned",
                               "creep_ladybug",   "creep_thornbeetles",    "creep_cockroach_leader", "creep_bee",
                               "creep_egg"};

// The first six columns show one pose in six skins; the last three show other moments, in a skin
// fixed for each column.
bool Enemies(const std::string& dir) {
    const char* skins[] = {"default", "blue", "yellow", "green", "purple", "red"};
    constexpr float kCell = 1.5f;
    constexpr int kCols = 9;
    Sheet sheet(static_cast<int>((kCols * kCell + 2.2f) * 100), static_cast<int>((13 * kCell + 0.5f) * 100), 100.0f);
    // The first six headings must stay in the order of `skins`, since column c is drawn with
    // skins[c].
    const char* heads[] = {"default", "blue", "yellow", "green", "purple", "red", "flap", "attack", "dies"};
    for (int c = 0; c < kCols; ++c)
        sheet.Label(heads[c], {sheet.left() + 2.2f + (c + 0.5f) * kCell, sheet.top() - 0.25f, 0});
    for (int e = 0; e < 13; ++e) {
        const float y = sheet.top() - 0.5f - (e + 0.5f) * kCell;
        const std::string rig = std::string("Enemy/") + kCreeps[e];
        // Drops the "creep_" prefix, so "creep_bee" is labelled "bee".
        sheet.Label(std::string(kCreeps[e]).substr(6), {sheet.left() + 1.1f, y, 0}, 0.15f);
        // 0.01 s is more than half a frame, so these rigs advance exactly one frame and all show
        // the same moment.
        for (int c = 0; c < 6; ++c) sheet.Rig(rig, skins[c], "idle", 0.01f, {sheet.left() + 2.2f + (c + 0.5f) * kCell, y, 0});
        // The same idle animation as the first column, but 18 frames in rather than one, so the
        // two can be compared to see the movement.
        sheet.Rig(rig, "default", "idle", 0.3f, {sheet.left() + 2.2f + 6.5f * kCell, y, 0});
        sheet.Rig(rig, "red", "attack", 0.25f, {sheet.left() + 2.2f + 7.5f * kCell, y, 0});
        sheet.Rig(rig, "default", "dies", 0.2f, {sheet.left() + 2.2f + 8.5f * kCell, y, 0});
    }
    return sheet.Save(dir + "/enemies.png");
}

// A grid of sprites, each fitted into its cell, labelled with its name.
bool Grid(const std::string& dir, const char* file, const std::vector<std::string>& paths, int cols, float cell,
          float fit, float rasterScale = 1.0f) {
    // Rounds up so that a part-filled last row gets its space: 15 paths in 8 columns give (15 + 7)
    // / 8 = 2 rows. `cols` must be above zero, and an empty list would give a sheet of no height.
    const int rows = static_cast<int>((paths.size() + cols - 1) / cols);
    // Each row is 0.25 units taller than its cell, which leaves a strip for the name under the
    // sprite.
    Sheet sheet(static_cast<int>(cols * cell * 100), static_cast<int>(rows * (cell + 0.25f) * 100), 100.0f, rasterScale);
    for (size_t i = 0; i < paths.size(); ++i) {
        // Fills row by row: with 7 columns, index 9 lands in column 2 of row 1.
        const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        const float x = sheet.left() + (c + 0.5f) * cell;
        const float y = sheet.top() - r * (cell + 0.25f) - cell / 2;
        // Callers pass a fit 0.1 smaller than the cell, which keeps neighbours from touching.
        sheet.Sprite(paths[i], {x, y, 0}, fit);
        const std::string& p = paths[i];
        // Keeps what follows the last slash. A path without one is shown whole, because npos + 1
        // wraps round to 0.
        sheet.Label(p.substr(p.rfind('/') + 1), {x, y - cell / 2 - 0.05f, 0}, 0.13f);
    }
    return sheet.Save(dir + "/" + file);
}

// Both ends are included: a stem of "fighter" from 1 to 7 with the tail "_pow" gives fighter1_pow
// to fighter7_pow. If `from` is above `to`, the list is empty.
std::vector<std::string> Numbered(const std::string& stem, int from, int to, const std::string& tail = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i) + tail);
    return out;
}

// Keeps the order of the parts, which decides where each sprite lands in the grid.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

bool Bullets(const std::string& dir) {
    const std::string p = "Sprites/Bullets/";
    // The lists of 7, 7 and 7 match the 7 columns used below, so each fighter's _pow bullet sits
    // right under its plain one. Adding a name to one list shifts all that follow.
    const auto paths = Join({Numbered(p + "Player/fighter", 1, 7), Numbered(p + "Player/fighter", 1, 7, "_pow"),
                             {p + "Player/rocket", p + "egg", p + "needle", p + "orb", p + "ring", p + "Enemy/egg_broken",
                              p + "Enemy/fireball"}});
    // Grid's sheet, engine included, is destroyed before it returns, so the beams sheet below
    // starts its own engine with no other alive.
    bool ok = Grid(dir, "bullets.png", paths, 7, 0.9f, 0.8f, 2.0f);
    // Beams are tiled along a line, as the line renderers draw them.
    Sheet sheet(900, 520, 100.0f);
    const char* beams[] = {"lightning", "electric_link", "laser", "laser_warning"};
    for (int i = 0; i < 4; ++i) {
        // Rows at 2.0, 0.8, -0.4 and -1.6, inside the 2.6 units that 520 pixels give above and
        // below the centre.
        const float y = 2.0f - i * 1.2f;
        sheet.Beam(std::string("Sprites/Effects/") + beams[i], {-3.5f, y, 0}, {4.2f, y, 0}, 0.45f, 4.0f);
        sheet.Label(beams[i], {-3.6f, y + 0.4f, 0}, 0.15f);
    }
    // Save stands before `ok` on purpose of order: with the two swapped, a failed bullet grid
    // would short-circuit and the beams would never be written.
    return sheet.Save(dir + "/beams.png") && ok;
}

bool Pickups(const std::string& dir) {
    const std::string p = "Sprites/Pickups/";
    // Fifteen sprites in 8 columns: the numbered presents and present_pow fill the first row, the
    // rest go on the second.
    const auto paths = Join({Numbered(p + "present_", 0, 6),
                             {p + "present_pow", p + "present_bullet", p + "drumstick", p + "drumstick_big",
                              "Sprites/Meteor/meteor_small", "Sprites/Meteor/meteor_medium", "Sprites/Meteor/meteor_large",
                              "Sprites/Meteor/fragment"}});
    return Grid(dir, "pickups.png", paths, 8, 1.4f, 1.3f, 2.0f);
}

bool Effects(const std::string& dir) {
    const std::string p = "Sprites/Effects/";
    std::vector<std::string> paths;
    for (const char* n : {"shield", "pow_wings", "flash", "spark", "smoke", "feather", "shard", "ring_wave", "levelup",
                          "coin_sparkle", "explosion"})
        paths.push_back(p + n);
    // Eleven sprites in 6 columns, so the last cell of the second row stays empty.
    return Grid(dir, "effects.png", paths, 6, 1.8f, 1.7f);
}

bool Hud(const std::string& dir) {
    const std::string p = "Sprites/HUD/";
    std::vector<std::string> paths;
    for (const char* n : {"pause", "heart", "bullet_pip", "bullet_pip_empty", "bullet_pip_pow", "button_rocket",
                          "button_shield", "warning", "score_panel", "coin_panel", "wave_banner", "boss_health_frame",
                          "boss_health_fill"})
        paths.push_back(p + n);
    return Grid(dir, "hud.png", paths, 5, 2.2f, 2.1f);
}

bool Screens(const std::string& dir) {
    const std::string p = "Sprites/UI/";
    std::vector<std::string> paths;
    for (const char* n : {"logo", "panel", "panel_header", "ribbon_victory", "ribbon_defeat", "loading_bar_frame",
                          "loading_bar_fill", "star_on", "star_off", "button_play", "button_home", "button_replay",
                          "button_next", "button_close", "button_ads", "dim"})
        paths.push_back(p + n);
    return Grid(dir, "screens.png", paths, 4, 3.0f, 2.9f);
}

bool Backgrounds(const std::string& dir) {
    // Each background twice, one above the other, to show that it tiles; the star layers on top.
    Sheet sheet(4 * 563 + 50, 2000, 100.0f);
    for (int i = 0; i < 4; ++i) {
        // Columns are 5.755 units apart: 5.63 for the 563 pixels each one is given, plus a gap of
        // 0.125. The first centre is half of 5.63 in from the left edge.
        const float x = sheet.left() + 2.815f + i * 5.755f;
        for (int k = 0; k < 2; ++k) {
            const std::string bg = "Sprites/Background/space_" + std::to_string(i);
            // A fit of 0 keeps the natural size, which the tiling check needs: the copies are
            // centred at y = 5 and y = -5, so images 10 units tall meet exactly at 0.
            sheet.Sprite(bg, {x, 5.0f - k * 10.0f, 0}, 0.0f, 0);
            sheet.Sprite("Sprites/Background/stars_far", {x, 5.0f - k * 10.0f, 0}, 0.0f, 1);
            sheet.Sprite("Sprites/Background/stars_near", {x, 5.0f - k * 10.0f, 0}, 0.0f, 2);
        }
    }
    return sheet.Save(dir + "/backgrounds.png");
}

// A moment of a level on a 1080 x 1920 portrait screen, at the game's camera (half height 5 units).
bool Composite(const std::string& dir) {
    Sheet sheet(1080, 1920, 192.0f, 2.0f);
    // Sorting orders build the picture from back to front: backdrop -30 to -28, meteor 4, enemies
    // 5, pickups 6, the fighter's bullets 7, enemy shots 8, explosion 9, fighter 10, shield 11 and
    // HUD 20. New items need an order that fits this ladder.
    sheet.Sprite("Sprites/Background/space_0", {0, 0, 0}, 0.0f, -30)->transform()->SetLocalScale({1.0f, 1.0f, 1});
    sheet.Sprite("Sprites/Background/stars_far", {0, 0.3f, 0}, 0.0f, -29);
    sheet.Sprite("Sprites/Background/stars_near", {0, -0.6f, 0}, 0.0f, -28);
    // A formation of chickens and friends, in colour skins.
    const char* rows[][6] = {
        {"creep_normal_1", "creep_normal_1", "creep_normal_dynamite", "creep_normal_dynamite", "creep_normal_1", "creep_normal_1"},
        {"creep_bee", "creep_ladybug", "creep_butterfly", "creep_butterfly", "creep_spider", "creep_bee"},
        {"creep_normal_1", "creep_normal_1", "creep_normal_1", "creep_normal_1", "creep_normal_1", "creep_normal_1"},
    };
    // One skin for each row of the formation, picked by r.
    const char* skins[] = {"default", "red", "blue"};
    // The pose time grows with column and row, from 0 to 0.05 * 7 = 0.35 s, so the flock is not
    // caught in one identical pose. Rows sit at y = 3.2, 2.25 and 1.3.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            sheet.Rig(std::string("Enemy/") + rows[r][c], skins[r], "idle", 0.05f * (c + r), {-2.2f + c * 0.88f, 3.2f - r * 0.95f, 0}, 0.72f, 5);
    sheet.Rig("Enemy/creep_cockroach_leader", "default", "idle", 0.2f, {0.0f, 0.45f, 0}, 0.9f, 5);
    // Eggs, needles and a fireball falling; the fighter's bullets going up.
    const float eggs[][2] = {{-1.3f, 0.9f}, {1.5f, 0.2f}, {-0.4f, -0.6f}, {0.9f, -1.4f}};
    for (const auto& e : eggs) sheet.Sprite("Sprites/Bullets/egg", {e[0], e[1], 0}, 0.0f, 8);
    sheet.Sprite("Sprites/Bullets/Enemy/fireball", {-2.0f, -0.2f, 0}, 0.0f, 8);
    sheet.Sprite("Sprites/Bullets/Enemy/egg_broken", {2.2f, -2.6f, 0}, 0.0f, 8);
    sheet.Sprite("Sprites/Bullets/orb", {1.9f, 1.2f, 0}, 0.0f, 8);
    // Five pairs, 0.22 units either side of the fighter's centre line, from y = -2.4 up to 0.6.
    for (int i = 0; i < 5; ++i) {
        sheet.Sprite("Sprites/Bullets/Player/fighter1", {-0.22f, -2.4f + i * 0.75f, 0}, 0.0f, 7);
        sheet.Sprite("Sprites/Bullets/Player/fighter1", {0.22f, -2.4f + i * 0.75f, 0}, 0.0f, 7);
    }
    // Centred on the second enemy row, between its second and third columns, and drawn over them.
    sheet.Sprite("Sprites/Effects/explosion", {-0.84f, 2.25f, 0}, 0.0f, 9)->transform()->SetLocalScale({0.7f, 0.7f, 1});
    // Pickups on their way down.
    sheet.Sprite("Sprites/Pickups/present_3", {-1.9f, -1.5f, 0}, 0.0f, 6);
    sheet.Sprite("Sprites/Pickups/present_pow", {1.8f, -0.6f, 0}, 0.0f, 6);
    sheet.Sprite("Sprites/Pickups/drumstick", {0.9f, 0.9f, 0}, 0.0f, 6, 30.0f);
    sheet.Sprite("Sprites/Meteor/meteor_medium", {2.1f, 2.1f, 0}, 0.0f, 4);
    // The fighter with its shield.
    sheet.Rig("Fighter/Fighter1", "default", "Fighter_Idle", 0.1f, {0.0f, -3.3f, 0}, 1.0f, 10);
    // Shares the fighter's position and lies one order above it, so the two must be moved
    // together.
    sheet.Sprite("Sprites/Effects/shield", {0.0f, -3.3f, 0}, 0.0f, 11);
    // HUD: pause and panels at the top, lives and bullet level, and the two booster buttons.
    sheet.Sprite("Sprites/HUD/pause", {-2.45f, 4.55f, 0}, 0.0f, 20);
    sheet.Sprite("Sprites/HUD/score_panel", {-0.55f, 4.55f, 0}, 0.0f, 20);
    sheet.Sprite("Sprites/HUD/coin_panel", {1.85f, 4.55f, 0}, 0.0f, 20);
    // Hearts run right from x = -2.5, and the pips below run from 1.4 to 2.44 with the first three
    // full, all inside the half width of 2.8125.
    for (int i = 0; i < 3; ++i) sheet.Sprite("Sprites/HUD/heart", {-2.5f + i * 0.38f, 4.0f, 0}, 0.0f, 20);
    for (int i = 0; i < 5; ++i)
        sheet.Sprite(i < 3 ? "Sprites/HUD/bullet_pip" : "Sprites/HUD/bullet_pip_empty", {1.4f + i * 0.26f, 4.0f, 0}, 0.0f, 20);
    sheet.Sprite("Sprites/HUD/button_rocket", {-2.3f, -4.35f, 0}, 0.0f, 20);
    sheet.Sprite("Sprites/HUD/button_shield", {2.3f, -4.35f, 0}, 0.0f, 20);
    return sheet.Save(dir + "/level_composite.png");
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the output goes into the source tree, whose path is fixed when the
    // program is built.
    const std::string dir = argc > 1 ? argv[1] : std::string(SKY_SOURCE_DIR) + "/tools/artsheet/sheets";
    // Makes parent folders too and accepts a folder that already exists; any other failure throws
    // and ends the program before a sheet is drawn.
    std::filesystem::create_directories(dir);
    // Nothing is drawn while this table is built: each entry is a call to be made later, so an
    // engine is started only for the sheets asked for. The lambdas hold `dir` by reference, so it
    // must outlive the table.
    const std::vector<std::pair<std::string, std::function<bool()>>> sheets = {
        {"fighters", [&] { return Fighters(dir, "default", "fighters.png"); }},
        {"outfit", [&] { return Fighters(dir, "Skin1", "fighters_outfit.png"); }},
        {"enemies", [&] { return Enemies(dir); }},
        {"bullets", [&] { return Bullets(dir); }},
        {"pickups", [&] { return Pickups(dir); }},
        {"effects", [&] { return Effects(dir); }},
        {"hud", [&] { return Hud(dir); }},
        {"screens", [&] { return Screens(dir); }},
        {"backgrounds", [&] { return Backgrounds(dir); }},
        {"composite", [&] { return Composite(dir); }},
    };
    // Names start at the third argument. The min keeps the range valid with no arguments: argc = 1
    // gives argv + 1 to argv + 1, which is empty and means every sheet.
    const std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    int failed = 0;
    for (const auto& [name, draw] : sheets) {
        // Sheets come out in the table's order whatever order they were named in, and a name given
        // twice is drawn once. A failed sheet is counted and the rest still run.
        if (wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end()) failed += draw() ? 0 : 1;
    }
    if (failed != 0) std::fprintf(stderr, "artsheet: %d sheet(s) miss art\n", failed);
    // A script can tell from the exit status whether every sheet drawn was written with all its
    // art.
    return failed == 0 ? 0 : 1;
}
