/*
 * Builds the in-level HUD as a tree of objects and wires it to one GameplayUIControl.
 * BuildGameplayHud creates the control on an inactive object, has the level popups built, then
 * passes the control to one builder per part. Those builders make their widgets with HudWidgets
 * and store references to them in the control's fields, which is how the control reaches them
 * later. Parts shown only at certain moments start inactive, and the HUD object itself is
 * activated last, once the fields are filled.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BulletShowControl.h"
#include "game/core/GameplayUIControl.h"
#include "game/core/ShowVipEffect.h"
#include "game/core/ShowVipEffectControl.h"
#include "game/core/TitleVictory.h"
#include "game/core/Warning.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/LevelPopupsBuilder.h"
#include "game/ui/popup/PopupPause.h"

namespace {

using Game::Core::GameplayUIControl;
using HudWidgets::LabelStyle;
namespace Palette = HudWidgets::Palette;
using sky::Vec2;

// Anchors are fractions of the parent, x from the left and y from the bottom, so {0, 1} is the top
// left corner. Anchored uses the same value as the pivot, so an offset from a top or right anchor
// must be negative to move a widget inwards.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kMargin = 24.0f;
// The most pips a fighter's weapon can reach: ten levels and ten upgrades.
constexpr int kPipCount = 20;
constexpr Vec2 kPipSize{38.0f, 54.0f};
constexpr float kPipGap = 6.0f;
// Lower than the popup canvas, whose order is 50, so the popups cover the HUD.
constexpr int kHudOrder = 10;

// An object that fills its parent, so children anchored to an edge or the centre land where they
// would in the parent itself. It draws nothing; it lets a set of widgets be switched on and off
// together.
sky::GameObject* Group(const std::string& name, sky::Transform* parent) {
    sky::GameObject* go = sky::GameObject::Create(name, parent);
    HudWidgets::Stretch(go);
    return go;
}

// Sets size, colour and alignment; the label stays bold, outlined and on one line through the
// LabelStyle defaults.
LabelStyle Style(int size, sky::Color color = sky::Color::White(), sky::TextAnchor alignment = sky::TextAnchor::MiddleCenter) {
    LabelStyle style;
    style.fontSize = size;
    style.color = color;
    style.alignment = alignment;
    return style;
}

// Score (top left) and, below it, the picked-up coins and the spare lives. The score and coin
// panels carry their own star and coin at the left, so they keep the art's proportions.
void BuildCounters(GameplayUIControl& hud, sky::Transform* playerUI) {
    constexpr Vec2 kScoreSize{420.0f, 112.0f};
    // Picture gets no position because Anchored then replaces the anchors, pivot, size and offset.
    // The negative y moves the panel down from the top edge.
    sky::Image* score = HudWidgets::Picture("ScorePanel", playerUI, "Sprites/HUD/score_panel", kScoreSize, {}, Palette::Navy);
    HudWidgets::Anchored(score->gameObject(), kTopLeft, kScoreSize, {kMargin, -kMargin});
    HudWidgets::Term("Caption", score->transform(), "hud_score_caption", {280.0f, 34.0f}, {45.0f, 30.0f},
                     Style(26, Palette::LightBlue, sky::TextAnchor::MiddleLeft), true);
    hud.paramScore = sky::Ref<sky::LocalizedText>(HudWidgets::Term("Score", score->transform(), "hud_score", {280.0f, 62.0f},
                                                                   {45.0f, -14.0f}, Style(52, sky::Color::White(), sky::TextAnchor::MiddleLeft)));

    constexpr Vec2 kCoinSize{270.0f, 84.0f};
    // Top edge of the second row, measured down from the top of the screen: the margin of 24, the
    // score panel's height of 112 and a gap of 14 give -150. The 112 repeats kScoreSize.y, so the
    // two must change together.
    constexpr float kRowY = -kMargin - 112.0f - 14.0f;
    sky::Image* coins = HudWidgets::Picture("CoinPanel", playerUI, "Sprites/HUD/coin_panel", kCoinSize, {}, Palette::Navy);
    HudWidgets::Anchored(coins->gameObject(), kTopLeft, kCoinSize, {kMargin, kRowY});
    hud.paramBouns = sky::Ref<sky::LocalizedText>(HudWidgets::Term("Coins", coins->transform(), "hud_coin", {170.0f, 60.0f},
                                                                   {32.0f, 0.0f}, Style(42, sky::Color::White(), sky::TextAnchor::MiddleLeft)));

    constexpr Vec2 kLifeSize{136.0f, 84.0f};
    sky::Image* lives = HudWidgets::Frame("LifePanel", playerUI, "Sprites/UI/loading_bar_frame", kLifeSize, {}, Palette::Navy);
    // Starts right of the coin panel: 24 + 270 + 14 = 308.
    HudWidgets::Anchored(lives->gameObject(), kTopLeft, kLifeSize, {kMargin + kCoinSize.x + 14.0f, kRowY});
    // The frame is a pill: slicing it at half its height keeps the round ends whole.
    lives->SetBorder(26.0f, 26.0f, 26.0f, 26.0f);
    // The 26 pixel border replaces the one Frame derived from the sprite. Divided by the
    // multiplier 26 / 42 it is drawn 42 units wide, half of the frame's height of 84.
    lives->SetPixelsPerUnitMultiplier(26.0f / (kLifeSize.y * 0.5f));
    HudWidgets::Picture("Icon", lives->transform(), "Sprites/HUD/heart", {58.0f, 51.0f}, {-28.0f, 0.0f}, Palette::Red);
    hud.txtHeart = sky::Ref<sky::Text>(HudWidgets::Label("Lives", lives->transform(), "0", {56.0f, 60.0f}, {34.0f, 0.0f},
                                                         Style(42, sky::Color::White(), sky::TextAnchor::MiddleLeft)));
}

// The title of the level between the score and the pause button, one group per kind of mode.
void BuildTitles(GameplayUIControl& hud, sky::Transform* playerUI, Game::UI::Popup::PopupPause* pause) {
    sky::GameObject* titles = sky::GameObject::Create("Titles", playerUI);
    // On the 1080-wide canvas the score panel ends at 24 + 420 = 444 and the pause button starts
    // at 1080 - 24 - 128 = 928. A box 440 wide centred at 540 + 138 = 678 covers 458 to 898, so it
    // fits between them.
    HudWidgets::Anchored(titles, kTop, {440.0f, 130.0f}, {138.0f, -kMargin});

    const LabelStyle titleStyle = Style(46);
    const LabelStyle tagStyle = Style(32, Palette::Gold);

    // The three groups fill the same box with their texts at the same heights, so two shown at
    // once would print over each other. The control holds a reference to each group to tell them
    // apart.
    sky::GameObject* camp = Group("GridCamp", titles->transform());
    sky::LocalizedText* level = HudWidgets::Term("Title", camp->transform(), "hud_level", {440.0f, 64.0f}, {0.0f, 26.0f}, titleStyle, true);
    hud.gridCamp = sky::Ref<sky::GameObject>(camp);
    // locTitle and paramLevel refer to the same text, so a term or parameter set through one shows
    // through the other too.
    hud.locTitle = sky::Ref<sky::LocalizedText>(level);
    hud.paramLevel = sky::Ref<sky::LocalizedText>(level);
    hud.paramMode = sky::Ref<sky::LocalizedText>(
        HudWidgets::Term("Mode", camp->transform(), "hud_difficulty", {440.0f, 44.0f}, {0.0f, -30.0f}, tagStyle, true));

    sky::GameObject* boss = Group("GridBoss", titles->transform());
    hud.gridBoss = sky::Ref<sky::GameObject>(boss);
    hud.paramBossName = sky::Ref<sky::LocalizedText>(
        HudWidgets::Term("BossName", boss->transform(), "hud_boss", {440.0f, 64.0f}, {0.0f, 26.0f}, Style(42), true));
    hud.paramBossMode = sky::Ref<sky::LocalizedText>(
        HudWidgets::Term("Mode", boss->transform(), "hud_difficulty", {440.0f, 44.0f}, {0.0f, -30.0f}, tagStyle, true));

    sky::GameObject* endless = Group("GridEndless", titles->transform());
    hud.gridEndless = sky::Ref<sky::GameObject>(endless);
    hud.paramCurrent = sky::Ref<sky::LocalizedText>(
        HudWidgets::Term("Planet", endless->transform(), "hud_planet", {440.0f, 64.0f}, {0.0f, 26.0f}, titleStyle, true));
    hud.paramCurrentWave = sky::Ref<sky::LocalizedText>(
        HudWidgets::Term("Wave", endless->transform(), "hud_wave", {440.0f, 44.0f}, {0.0f, -30.0f}, tagStyle, true));

    // The hidden control: five taps on the title let a new player pause.
    sky::Button* hack = HudWidgets::ImageButton("HackPause", titles->transform(), "", {440.0f, 130.0f}, {},
                                                sky::Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The button has no sprite and zero alpha, so it cannot be seen. It is a child of the title
    // box and not of a group, so it works whichever group is shown. Each tap makes one call to the
    // pause popup, and Bind does nothing if pause is null.
    HudWidgets::Bind(hack, pause, &Game::UI::Popup::PopupPause::OnClickHackPause);
}

// Forwards the clicks of the pause, shield and rocket buttons to the control. The control also
// keeps the shield and rocket objects, while the pause button is linked to it by its click alone.
// The final false turns slicing off, so the round art is scaled as a whole.
void BuildButtons(GameplayUIControl& hud, sky::Transform* playerUI) {
    sky::Button* pause = HudWidgets::ImageButton("BtnPause", playerUI, "Sprites/HUD/pause", {128.0f, 128.0f}, {}, Palette::Header, false);
    HudWidgets::Anchored(pause->gameObject(), kTopRight, {128.0f, 128.0f}, {-kMargin, -kMargin});
    HudWidgets::Bind(pause, &hud, &GameplayUIControl::_OnClick_Pause);

    sky::Button* shield = HudWidgets::ImageButton("BtnShield", playerUI, "Sprites/HUD/button_shield", {150.0f, 150.0f}, {},
                                                  Palette::GemBlue, false);
    // The rocket button below has its lower edge at 120 and is 150 high; a gap of 24 puts the
    // shield's lower edge at 294.
    HudWidgets::Anchored(shield->gameObject(), kBottomRight, {150.0f, 150.0f}, {-kMargin, 120.0f + 150.0f + 24.0f});
    HudWidgets::Bind(shield, &hud, &GameplayUIControl::_OnClick_Shield);
    hud.btnShield = sky::Ref<sky::GameObject>(shield->gameObject());

    sky::Button* rocket = HudWidgets::ImageButton("BtnRocket", playerUI, "Sprites/HUD/button_rocket", {150.0f, 150.0f}, {},
                                                  Palette::Red, false);
    HudWidgets::Anchored(rocket->gameObject(), kBottomRight, {150.0f, 150.0f}, {-kMargin, 120.0f});
    HudWidgets::Bind(rocket, &hud, &GameplayUIControl::_OnClick_Rocket);
    hud.btnRocket = sky::Ref<sky::GameObject>(rocket->gameObject());
}

// Lays out the full set of pips once, hidden, from left to right. A pip's index in nodes therefore
// matches its place in the row, and the component receives the three sprites along with them.
void BuildPips(GameplayUIControl& hud, sky::Transform* playerUI) {
    // Twenty pips and nineteen gaps: 20 * 38 + 19 * 6 = 874, which fits the 1080-wide canvas.
    const float width = kPipCount * kPipSize.x + (kPipCount - 1) * kPipGap;
    sky::GameObject* row = sky::GameObject::Create("BulletPips", playerUI);
    HudWidgets::Anchored(row, kBottom, {width, kPipSize.y}, {0.0f, 30.0f});
    auto* pips = row->AddComponent<Game::Core::BulletShowControl>();
    pips->sprOff = sky::Sprite::Load("Sprites/HUD/bullet_pip_empty");
    pips->sprOn = sky::Sprite::Load("Sprites/HUD/bullet_pip");
    pips->sprSuper = sky::Sprite::Load("Sprites/HUD/bullet_pip_pow");
    for (int i = 0; i < kPipCount; ++i) {
        // Centre of pip i, counted from the row's left edge. With a width of 874 the first is at
        // -437 + 19 = -418, the second at -374, and the last, 19 steps of 44 further on, at 418,
        // so the row is symmetric.
        const float x = -width * 0.5f + kPipSize.x * 0.5f + static_cast<float>(i) * (kPipSize.x + kPipGap);
        sky::Image* pip = HudWidgets::Picture("Pip" + std::to_string(i), row->transform(), "Sprites/HUD/bullet_pip_empty",
                                              kPipSize, {x, 0.0f}, Palette::LightBlue);
        pip->gameObject()->SetActive(false);
        pips->nodes.emplace_back(pip);
    }
    hud.bulletShow = sky::Ref<Game::Core::BulletShowControl>(pips);
}

// One slot per warned formation: blinking red edges, a pulsing danger sign and its message.
void BuildWarning(GameplayUIControl& hud, sky::Transform* parent) {
    sky::GameObject* root = Group("Warning", parent);
    auto* warning = root->AddComponent<Game::Core::Warning>();
    warning->sfxAudio = Game::Audio::SFXAudio{Game::Audio::SFXSource::EnemyEffect,
                                              sky::AudioMixer::Get().LoadClip("Sounds/boss_warning"), 1.0f};
    // The palette's red at 45 percent opacity, so the level stays visible through the strips.
    const sky::Color edge{Palette::Red.r, Palette::Red.g, Palette::Red.b, 0.45f};
    for (size_t slot = 0; slot < Game::Core::Warning::kWarnedFormations.size(); ++slot) {
        const int id = Game::Core::Warning::kWarnedFormations[slot];
        sky::GameObject* obj = Group("Slot" + std::to_string(id), root->transform());
        Game::Core::MyClass2 parts;
        // The value serves as both anchor and pivot x: 0 keeps a strip inside the left edge, 1
        // inside the right. As the y anchors run from 0 to 1, a size delta of {44, 0} means 44
        // wide and exactly as high as the parent.
        for (float side : {0.0f, 1.0f}) {
            sky::Image* strip = HudWidgets::Picture(side == 0.0f ? "EdgeLeft" : "EdgeRight", obj->transform(), "", {}, {}, edge);
            auto* rect = strip->rectTransform();
            rect->SetAnchors({side, 0.0f}, {side, 1.0f});
            rect->SetPivot({side, 0.5f});
            rect->SetSizeDelta({44.0f, 0.0f});
            rect->SetAnchoredPosition({});
            parts.myListImage.emplace_back(strip);
        }
        // The banner keeps the art's proportions (its ribbon ends must not stretch).
        sky::GameObject* sign = sky::GameObject::Create("Sign", obj->transform());
        HudWidgets::Anchored(sign, kCentre, {900.0f, 330.0f}, {0.0f, 360.0f});
        sky::Image* banner = HudWidgets::Picture("Banner", sign->transform(), "Sprites/HUD/wave_banner", {900.0f, 200.0f},
                                                 {0.0f, -60.0f}, sky::Color{0.35f, 0.04f, 0.08f, 0.9f});
        HudWidgets::Picture("Icon", sign->transform(), "Sprites/HUD/warning", {136.0f, 120.0f}, {0.0f, 100.0f}, Palette::Gold);
        HudWidgets::Term("Title", banner->transform(), "warning_title", {660.0f, 66.0f}, {0.0f, 12.0f}, Style(58, Palette::Gold), true);
        // The term is made from the formation id, so an id added to kWarnedFormations also needs
        // its own "warning_" term in the localisation data.
        HudWidgets::Term("Message", banner->transform(), "warning_" + std::to_string(id), {660.0f, 44.0f}, {0.0f, -42.0f},
                         Style(30));
        parts.ListObject.emplace_back(sign);
        obj->SetActive(false);
        // Both lists gain one entry per pass, so an index means the same formation in nguyhiemObj,
        // MyClasses and kWarnedFormations. The parts are added once they are complete, because the
        // list receives a copy.
        warning->nguyhiemObj.emplace_back(obj);
        warning->MyClasses.push_back(parts);
    }
    hud.warning = sky::Ref<Game::Core::Warning>(warning);
}

// One banner: the benefit it announces, the sprite path of its icon and the term of its
// description. The pointers refer to string literals, so nothing here owns or frees them.
struct BannerEntry {
    Game::Data::VipBenefitType type;
    const char* icon;
    const char* term;
};

// The banners are created and listed in this order. The count must match the rows: with too small
// a count the table does not compile, and too large a one leaves rows with null strings, which
// cannot be turned into the std::string that Picture and Term take.
constexpr std::array<BannerEntry, 3> kBanners{{
    {Game::Data::VipBenefitType::StartBulletLevel, "Sprites/Icons/booster_b", "vip_banner_start_bullet"},
    {Game::Data::VipBenefitType::ExtraSuperTime, "Sprites/Icons/booster_p", "vip_banner_super_time"},
    {Game::Data::VipBenefitType::ExtraShieldTime, "Sprites/Icons/booster_shield", "vip_banner_shield_time"},
}};

// Builds a banner per table row, all at one spot centred 150 below the top edge. Each has a holder
// that carries the behaviour and an inner body with everything visible. Only the body is hidden,
// so the holder with its behaviour stays active and can bring the body back.
void BuildVipBanners(GameplayUIControl& hud, sky::Transform* parent) {
    sky::GameObject* root = Group("VipBanners", parent);
    // Woken after its banners are in place: it hands them their timings when it wakes.
    root->SetActive(false);
    auto* control = root->AddComponent<Game::Core::ShowVipEffectControl>();
    for (const BannerEntry& entry : kBanners) {
        sky::GameObject* holder = sky::GameObject::Create("Banner", root->transform());
        // The banner rests at its own centre: it comes back to local position 0 after each showing.
        HudWidgets::Anchored(holder, kTop, {900.0f, 150.0f}, {0.0f, -150.0f})->SetPivot(kCentre);
        auto* banner = holder->AddComponent<Game::Core::ShowVipEffect>();
        banner->type = entry.type;
        sky::GameObject* body = sky::GameObject::Create("Parent", holder->transform());
        banner->rectParent = sky::Ref<sky::RectTransform>(HudWidgets::Anchored(body, kCentre, {900.0f, 150.0f}, {}));
        sky::Image* bg = HudWidgets::Frame("Bg", body->transform(), "Sprites/UI/panel_header", {900.0f, 150.0f}, {},
                                           sky::Color{0.616f, 0.306f, 0.867f, 1.0f});
        banner->imgBg = sky::Ref<sky::Image>(bg);
        banner->imgIcon = sky::Ref<sky::Image>(
            HudWidgets::Picture("Icon", body->transform(), entry.icon, {120.0f, 120.0f}, {-370.0f, 0.0f}, Palette::Gold));
        // The behaviour gets the rects around the two texts and not the texts themselves; moving a
        // rect carries its text along.
        sky::GameObject* name = sky::GameObject::Create("Name", body->transform());
        banner->rectName = sky::Ref<sky::RectTransform>(HudWidgets::Anchored(name, kCentre, {660.0f, 60.0f}, {0.0f, 30.0f}));
        HudWidgets::Term("Text", name->transform(), "vip_banner_title", {660.0f, 60.0f}, {60.0f, 0.0f}, Style(44, Palette::Gold), true);
        sky::GameObject* describe = sky::GameObject::Create("Describe", body->transform());
        banner->rectDescribe =
            sky::Ref<sky::RectTransform>(HudWidgets::Anchored(describe, kCentre, {660.0f, 50.0f}, {0.0f, -32.0f}));
        HudWidgets::Term("Text", describe->transform(), entry.term, {660.0f, 50.0f}, {60.0f, 0.0f}, Style(34));
        body->SetActive(false);
        control->showEffects.emplace_back(banner);
    }
    root->SetActive(true);
    hud.showVipEffect = sky::Ref<Game::Core::ShowVipEffectControl>(control);
}

// Two layers in one box: the skeleton animation on a child object, and the localised text, created
// after it so that it is drawn on top. TitleVictory refers to the skeleton alone; the text needs
// nothing more than its term.
void BuildVictoryTitle(GameplayUIControl& hud, sky::Transform* parent) {
    sky::GameObject* obj = sky::GameObject::Create("TitleVictory", parent);
    HudWidgets::Anchored(obj, kCentre, {900.0f, 300.0f}, {0.0f, 360.0f});
    auto* title = obj->AddComponent<Game::Core::TitleVictory>();
    sky::GameObject* rig = sky::GameObject::Create("Rig", obj->transform());
    HudWidgets::Anchored(rig, kCentre, {900.0f, 300.0f}, {});
    title->skeleton = sky::Ref<sky::SkeletonGraphic>(rig->AddComponent<sky::SkeletonGraphic>("UI/title_victory"));
    rig->AddComponent<sky::SkeletonRenderer>();
    HudWidgets::Term("Text", obj->transform(), "title_victory", {640.0f, 120.0f}, {0.0f, 10.0f}, Style(96, sky::Color::White()), true);
    obj->SetActive(false);
    hud.titleVictory = sky::Ref<Game::Core::TitleVictory>(title);
}

// The control keeps the group and not the text, so the text appears and disappears with the group.
void BuildStartEffect(GameplayUIControl& hud, sky::Transform* parent) {
    sky::GameObject* obj = Group("StartEffect", parent);
    HudWidgets::Term("Ready", obj->transform(), "hud_get_ready", {900.0f, 120.0f}, {0.0f, 120.0f}, Style(88, Palette::Gold), true);
    obj->SetActive(false);
    hud.objStartEffect = sky::Ref<sky::GameObject>(obj);
}

// A dim over the whole canvas. Picture turns raycasts off, so unlike a popup's dim this one does
// not catch the taps meant for what lies under it.
void BuildMask(GameplayUIControl& hud, sky::Transform* parent) {
    sky::Image* mask = HudWidgets::Picture("Mask", parent, "Sprites/UI/dim", {}, {}, Palette::Dim);
    HudWidgets::Stretch(mask->gameObject());
    // Has to follow Picture, which sets the whole colour, alpha included.
    mask->SetAlpha(0.6f);
    mask->gameObject()->SetActive(false);
    hud.objMask = sky::Ref<sky::GameObject>(mask->gameObject());
}

}  // namespace

// Builds the level popups and the HUD under root. The control's object stays inactive while the
// builders run, so the control does not wake up with empty fields.
void BuildGameplayHud(sky::GameObject& root) {
    sky::GameObject* hudObj = sky::GameObject::Create("GameplayUI", root.transform());
    hudObj->SetActive(false);
    auto* hud = hudObj->AddComponent<GameplayUIControl>();

    // The popups first: the HUD's hidden control talks to the pause popup.
    LevelPopups popups = BuildLevelPopups(root);

    sky::Canvas* canvas = HudWidgets::CreateCanvas("HudCanvas", hudObj->transform(), kHudOrder);
    sky::Transform* layer = canvas->transform();
    // Siblings are drawn in the order they are created, so the order of these calls matters: the
    // start text lies lowest, and the mask, made last, darkens everything else on this canvas.
    BuildStartEffect(*hud, layer);
    BuildWarning(*hud, layer);
    sky::GameObject* playerUI = Group("PlayerUI", layer);
    hud->playerUI = sky::Ref<sky::GameObject>(playerUI);
    BuildCounters(*hud, playerUI->transform());
    BuildTitles(*hud, playerUI->transform(), popups.pause);
    BuildPips(*hud, playerUI->transform());
    BuildButtons(*hud, playerUI->transform());
    BuildVipBanners(*hud, layer);
    BuildVictoryTitle(*hud, layer);
    BuildMask(*hud, layer);
    // Hides the counters, titles, pips and buttons together. The warning, banners, victory title
    // and mask are siblings of PlayerUI and not children, so they can be shown while it is hidden.
    playerUI->SetActive(false);
    hudObj->SetActive(true);
}
