/*
 * Shows a ranked list of players with the local player's own row beneath it, fetched over the
 * network and kept in memory. Opening the screen first needs a local identity; without one, a name
 * dialog appears and calls back into the opening path once a name is stored. A list already held
 * is re-sorted with the newest local best and shown at once, otherwise a fetch starts and its
 * reply opens the screen. The same fetch also runs quietly at start, and a flag tells the reply
 * whether to open anything. Rows are built once and refilled from then on.
 */
#include "game/ui/popup/PopupLeaderboard.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/data/EndlessBonusData.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/services/LeaderboardController.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

using Game::Save::EndlessSave;
using Game::Save::InfoUser;
using Game::Services::LeaderboardController;

namespace {

constexpr const char* kArt = "Sprites/UI/leaderboard/";
constexpr float kRowWidth = 860.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kListWidth = 880.0f;
constexpr float kListHeight = 1200.0f;

std::string Tr(const std::string& term) { return sky::Localization::Get().Translate(term); }

// Null when there is no player save or it has no endless part, so callers test the answer before
// using it.
EndlessSave* Endless() {
    auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->ENDLESS() : nullptr;
}

std::shared_ptr<sky::Sprite> Art(const std::string& name) { return UiStyle::OptionalSprite(kArt + name); }

// The index of the entry with this GUID, or -1.
int IndexOf(const std::vector<InfoUser>& list, const std::string& guid) {
    // An empty GUID means no identity; without this test it would match any entry whose own GUID
    // is empty.
    if (guid.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // The first match wins, so a list that holds the same GUID twice resolves to the higher
        // place.
        if (list[i].GUID == guid) return static_cast<int>(i);
    }
    return -1;
}

sky::Text* Label(const std::string& name, sky::Transform* parent, int size, sky::Vec2 box, sky::Vec2 at, sky::Color colour,
                 sky::TextAnchor anchor) {
    sky::Text* text = UiStyle::CreateTitle(name, parent, "", size, box, at, colour);
    text->SetAlignment(anchor);
    return text;
}

// A row: its background, the rank medal or number, the name and the best position.
ItemLeaderboard* BuildRow(const std::string& name, sky::Transform* parent, const std::string& defaultBg) {
    // The background is 136 high inside a step of 150, which leaves a gap of 14 between rows.
    sky::Image* bg = sky::UiBuilder::CreateImage(name, parent, sky::Color::White(), {kRowWidth, kRowHeight - 14.0f});
    bg->SetRaycastTarget(false);
    auto* row = bg->gameObject()->AddComponent<ItemLeaderboard>();
    row->sprBgDefault = Art(defaultBg);
    if (row->sprBgDefault) {
        bg->SetSprite(row->sprBgDefault);
    } else {
        // With no default art the plain image is tinted instead; Config() puts the tint back to
        // white if it later sets a sprite.
        bg->SetColor(UiStyle::kGemDeep);
    }
    row->imgBg = bg;
    for (int i = 0; i < 3; ++i) {
        // Files are numbered from 1 and the arrays from 0, so rank 1 uses medal_1 at index 0.
        row->sprRanks[static_cast<size_t>(i)] = Art("medal_" + std::to_string(i + 1));
        row->sprBgs[static_cast<size_t>(i)] = Art("row_" + std::to_string(i + 1));
    }
    sky::Transform* t = bg->transform();
    sky::Image* medal = sky::UiBuilder::CreateImage("Medal", t, sky::Color::White(), {110.0f, 110.0f}, {-355.0f, 0.0f});
    medal->SetRaycastTarget(false);
    medal->SetPreserveAspect(true);
    row->imgRank = medal;
    // Stands exactly where the medal is. Config() switches one of the two on and the other off, so
    // they do not overlap.
    row->txtRank = Label("Rank", t, 48, {150.0f, 100.0f}, {-355.0f, 0.0f}, UiStyle::kGoldLight, sky::TextAnchor::MiddleCenter);
    sky::Text* player = Label("Name", t, 44, {600.0f, 64.0f}, {50.0f, 24.0f}, sky::Color::White(), sky::TextAnchor::MiddleLeft);
    // Names come from other players: what they typed is shown as typed, never as markup.
    player->SetSupportRichText(false);
    player->SetWrap(false);
    // Since wrapping is off, a long name shrinks from 44 down to 24 to fit the box.
    player->SetBestFit(true, 24, 44);
    row->txtName = player;
    row->txtPlanetWave = Label("PlanetWave", t, 34, {600.0f, 50.0f}, {50.0f, -32.0f}, UiStyle::kGemLight,
                               sky::TextAnchor::MiddleLeft);
    return row;
}

void PlaceRow(ItemLeaderboard* row, int index) {
    auto* rect = row->gameObject()->GetComponent<sky::RectTransform>();
    if (rect == nullptr) return;
    // Anchor and pivot both sit at the top centre, so rows are measured downwards and keep their
    // places when the content grows taller.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Row 0 lies 8 below the top and row 3 lies 458 below it (3 × 150 + 8).
    rect->SetAnchoredPosition({0.0f, -kRowHeight * static_cast<float>(index) - 8.0f});
}

}  // namespace

// ---- Row ---------------------------------------------------------------------------------------

void ItemLeaderboard::Config(int rank, const InfoUser& info) {
    const std::string name = LeaderboardController::DisplayName(info.PlayerName);
    // The name can be empty after DisplayName() has processed it; a translated placeholder is
    // shown then.
    if (auto* t = txtName.get()) t->SetText(name.empty() ? Tr(noNameTerm) : name);
    // A negative best counts as 0, so the division and remainder below give at least planet 1,
    // wave 1.
    const int best = std::max(0, info.HighestWaveAllTime);
    const int perPlanet = EndlessSave::WavePerPlanet;
    if (auto* t = txtPlanetWave.get()) {
        // The best is a running count from 0, split into a planet and a wave that both count from
        // 1. With ten waves to a planet, a best of 23 would read planet 3, wave 4.
        t->SetText(Game::Data::FillNumbered(Tr(planetWaveTerm),
                                            {std::to_string(best / perPlanet + 1), std::to_string(best % perPlanet + 1)}));
    }
    if (auto* t = txtRank.get()) t->SetText(std::to_string(rank));
    // Guards the array access below: only ranks 1 to 3 become indexes 0 to 2, and any other rank
    // takes the number and the default background.
    const bool medal = rank >= 1 && rank <= 3;
    if (auto* t = txtRank.get()) t->gameObject()->SetActive(!medal);
    if (auto* img = imgRank.get()) {
        img->gameObject()->SetActive(medal);
        if (medal) {
            img->SetSprite(sprRanks[static_cast<size_t>(rank - 1)]);
            // The native size is taken only when there is a sprite to take it from.
            if (img->sprite()) img->SetNativeSize();
        }
    }
    if (auto* bg = imgBg.get()) {
        const std::shared_ptr<sky::Sprite>& art = medal ? sprBgs[static_cast<size_t>(rank - 1)] : sprBgDefault;
        // Missing art leaves the background as it was, including the tint that BuildRow() may have
        // given it.
        if (art) {
            bg->SetSprite(art);
            bg->SetColor(sky::Color::White());
        }
    }
}

// ---- Name entry --------------------------------------------------------------------------------

PopupCreateInfo* PopupCreateInfo::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupCreateInfo", parent, 26);
    auto* popup = screen.root->AddComponent<PopupCreateInfo>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "leaderboard_create_title", {940.0f, 820.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    sky::Text* ask = ScreenKit::LocTitle("Ask", panel, "leaderboard_create_ask", 44, {820.0f, 130.0f}, {0.0f, 190.0f},
                                         sky::Color::White());
    ask->SetWrap(true);
    sky::InputField* field = sky::UiBuilder::CreateInputField("FieldName", panel, {760.0f, 120.0f}, {0.0f, 40.0f}, "");
    // The placeholder is a general graphic, so it is localized only if it really is a text.
    if (auto* hint = dynamic_cast<sky::Text*>(field->placeholder())) ScreenKit::Localize(hint, "leaderboard_create_hint");
    // Markup typed into the field is shown as plain characters, the same way the list rows treat
    // names.
    if (auto* typed = field->textComponent()) typed->SetSupportRichText(false);
    field->onValueChanged().AddListener(popup, [popup](const std::string&) { popup->OnChangeInputField(); });
    popup->fieldName = field;
    sky::Text* warning = ScreenKit::LocTitle("Warning", panel, "leaderboard_create_warning", 34, {820.0f, 90.0f},
                                             {0.0f, -80.0f}, UiStyle::kGoldLight);
    warning->SetWrap(true);
    popup->txtWarning = warning;
    sky::Button* confirm = ScreenKit::LocButton("BtnConfirm", panel, "leaderboard_create_confirm", {460.0f, 140.0f},
                                                {0.0f, -260.0f}, "green");
    confirm->onClick().AddListener(popup, [popup] { popup->OnClickSave(); });
    popup->btnConfirm = confirm;
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupCreateInfo::Show(std::function<void()> cb) {
    // Everything is reset before the dialog appears, because the same instance is used again and
    // would otherwise keep the previous text and button state.
    if (auto* b = btnConfirm.get()) b->SetInteractable(false);
    if (auto* t = txtWarning.get()) t->gameObject()->SetActive(false);
    if (auto* f = fieldName.get()) {
        f->SetCharacterLimit(kNameLimit);
        // Set without notifying, so OnChangeInputField() does not run; the state it would have set
        // is written by hand around this line.
        f->SetTextWithoutNotify("");
    }
    isNullField = true;
    // Replaces any callback left from an earlier show that was closed without saving.
    callback = std::move(cb);
    BasePopup::Show();
}

void PopupCreateInfo::OnChangeInputField() {
    auto* f = fieldName.get();
    // A missing field counts as empty, which keeps the confirm button off.
    isNullField = f == nullptr || f->text().empty();
    // The note that the name is for good appears as soon as there is a name to keep.
    if (auto* t = txtWarning.get()) t->gameObject()->SetActive(!isNullField);
    if (auto* b = btnConfirm.get()) b->SetInteractable(!isNullField);
}

void PopupCreateInfo::OnClickSave() {
    SoundWhenClick();
    auto* f = fieldName.get();
    if (f == nullptr || f->text().empty()) return;  // the button is off then; a stray call makes nothing
    // The identity must be stored before the callback runs: the leaderboard's callback calls
    // Show() again, which tests IsNullInfo() and would otherwise come straight back to this
    // dialog.
    if (EndlessSave* endless = Endless()) endless->CreateInfoUser(f->text());
    // Taken before hiding: the callback may open a screen that shows this dialog again.
    std::function<void()> then = std::move(callback);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly and
    // a second click cannot run it.
    callback = nullptr;
    if (then) then();
    Hide();
}

// ---- Leaderboard screen ------------------------------------------------------------------------

PopupLeaderboard* PopupLeaderboard::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupLeaderboard", parent, 24);
    auto* popup = screen.root->AddComponent<PopupLeaderboard>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "leaderboard_title", {1000.0f, 1640.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    sky::ScrollRect* scroll = sky::UiBuilder::CreateScrollView("Rows", panel, {kListWidth, kListHeight}, {0.0f, 120.0f}, true);
    // Serves to mark where rows belong: ConfigRows() reads its parent to place the real ones, then
    // hides it.
    ItemLeaderboard* model = BuildRow("Row", scroll->content()->transform(), "row");
    PlaceRow(model, 0);
    popup->prefItem = model;
    ScreenKit::LocTitle("YouTitle", panel, "leaderboard_you", 40, {860.0f, 60.0f}, {0.0f, -520.0f}, UiStyle::kGoldDeep);
    ItemLeaderboard* mine = BuildRow("MyRow", panel, "row_me");
    // The own row is a child of the panel, outside the scrolling list, so it stays in view. It is
    // placed here because PlaceRow() is meant for the list's top-anchored content.
    if (auto* rect = mine->gameObject()->GetComponent<sky::RectTransform>()) rect->SetAnchoredPosition({0.0f, -635.0f});
    popup->myInfoItem = mine;

    // The busy overlay stands on its own canvas, so it can show while the screen is still closed.
    sky::Canvas* busy = sky::UiBuilder::CreateCanvas("LeaderboardLoading", 40);
    busy->transform()->SetParent(screen.root->transform(), false);
    sky::Color dim = UiStyle::kInk;
    dim.a = 0.7f;
    sky::Image* shade = sky::UiBuilder::CreateImage("Dim", busy->transform(), dim, {0.0f, 0.0f});
    shade->rectTransform()->StretchToParent();
    // The shade takes the touches while it is up, so the controls beneath it are not pressed
    // during a fetch.
    shade->SetRaycastTarget(true);
    ScreenKit::LocTitle("Loading", shade->transform(), "_loading", 60, {800.0f, 120.0f}, {}, sky::Color::White());
    busy->gameObject()->SetActive(false);
    popup->popupLoadLeaderboard = busy->gameObject();
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupLeaderboard::Start() {
    // A quiet preload: the list is at hand when the player first opens the screen.
    OnInitLeaderboard();
}

InfoUser PopupLeaderboard::LocalInfo() const {
    EndlessSave* endless = Endless();
    return endless != nullptr ? endless->InfoUser() : InfoUser{};
}

void PopupLeaderboard::SetBusy(bool on) {
    if (auto* overlay = popupLoadLeaderboard.get()) overlay->SetActive(on);
}

void PopupLeaderboard::HideScreen() {
    // A quiet preload can fail while the screen is closed; the test keeps that from running the
    // hide path.
    if (IsShow()) BasePopup::Hide();
}

void PopupLeaderboard::Show() {
    EndlessSave* endless = Endless();
    if (endless == nullptr) {
        RVDebug::LogWarning("PopupLeaderboard: no endless save; the screen stays closed");
        return;
    }
    // No identity yet, so the name dialog is opened and this method is run again from its
    // callback. Closing the dialog without saving leaves the leaderboard closed.
    if (endless->IsNullInfo()) {
        if (auto* create = popupCreateInfo.get()) {
            // The callback holds a reference rather than a raw pointer, because the screen may be
            // gone by the time a name is confirmed.
            sky::Ref<PopupLeaderboard> self(this);
            create->Show([self] {
                if (auto* screen = self.get()) screen->Show();
            });
        } else {
            RVDebug::LogWarning("PopupLeaderboard: no name dialog in the scene; the screen stays closed");
        }
        return;
    }
    // A list in memory is reused without a new fetch; only the player's own entry is brought up to
    // date before the screen opens.
    if (!data.empty()) {
        SortingMyInfo();
        BasePopup::Show();
        return;
    }
    // Must be cleared before the call: the busy overlay and OnCbSuccess() both read it to tell a
    // requested show from the quiet preload.
    isConfigWhenStart = false;
    OnInitLeaderboard();
}

void PopupLeaderboard::OnInitLeaderboard() {
    EndlessSave* endless = Endless();
    // Nothing starts without a network, a save and a stored identity, so a preload before the
    // player has chosen a name ends here.
    if (!sky::Network::Reachable() || endless == nullptr || endless->IsNullInfo()) return;
    // Comes before the loading test on purpose. A show during the preload then still raises the
    // overlay, and the reply already on its way opens the screen because the flag is now false.
    if (!isConfigWhenStart) SetBusy(true);
    // One fetch at a time: a show during the quiet preload waits for it instead of asking again.
    if (m_loading) return;
    m_loading = true;
    // The reply may arrive after the screen is destroyed; both callbacks check this reference
    // before touching it.
    sky::Ref<PopupLeaderboard> self(this);
    LeaderboardController::GetLeaderboardGlobal(
        this,
        [self](const sky::HttpResponse& r) {
            if (auto* screen = self.get()) screen->OnCbSuccess(r);
        },
        [self](const sky::HttpResponse& r) {
            if (auto* screen = self.get()) screen->OnCbFailed(r);
        });
}

void PopupLeaderboard::OnCbSuccess(const sky::HttpResponse& request) {
    // Cleared first, on success and failure alike, so no early return can leave the overlay up or
    // block later fetches.
    m_loading = false;
    SetBusy(false);
    Game::Services::DataPull answer;
    // An empty list is handled like an unreadable one. The data already held is not touched on
    // this path.
    if (!LeaderboardController::ReadDataPull(request.text, answer) || answer.data.empty()) {
        RVDebug::LogWarning("PopupLeaderboard: the list answer is unreadable or empty; the screen closes");
        HideScreen();
        return;
    }
    Config(answer);
    // The rows are filled by now, so the screen opens complete. After a quiet preload it stays
    // closed and only the data is kept.
    if (!isConfigWhenStart) BasePopup::Show();
}

void PopupLeaderboard::OnCbFailed(const sky::HttpResponse& /*request*/) {
    m_loading = false;
    SetBusy(false);
    HideScreen();
}

void PopupLeaderboard::Config(const Game::Services::DataPull& answer) {
    data = answer.data;
    const InfoUser local = LocalInfo();
    const int k = IndexOf(data, local.GUID);
    // The rank is kept from 0 and raised by one when shown. A player who is not in the list gets
    // the fixed kAbsentRank instead.
    myRank = k >= 0 ? k : kAbsentRank;
    // The player's own entry shows the local identity: its best may be newer than the list's.
    if (k >= 0) data[static_cast<size_t>(k)] = local;
    ConfigRows();
}

void PopupLeaderboard::ConfigRows() {
    ItemLeaderboard* model = prefItem.get();
    if (model != nullptr) {
        sky::Transform* parent = model->transform()->parent();
        // Bounded by the data as well as by kMaxRows, so every row in use has an entry behind it.
        const int wanted = static_cast<int>(std::min<size_t>(data.size(), kMaxRows));
        // Rows are reused from one fetch to the next, so a second list never stacks on the first.
        while (static_cast<int>(items.size()) < wanted) {
            ItemLeaderboard* row = BuildRow("Row" + std::to_string(items.size()), parent, "row");
            PlaceRow(row, static_cast<int>(items.size()));
            items.emplace_back(row);
        }
        for (size_t i = 0; i < items.size(); ++i) {
            ItemLeaderboard* row = items[i].get();
            if (row == nullptr) continue;
            // Rows beyond the wanted count are hidden and kept for a longer list later.
            const bool used = static_cast<int>(i) < wanted;
            row->gameObject()->SetActive(used);
            if (used) row->Config(static_cast<int>(i) + 1, data[i]);
        }
        m_rowsInUse = wanted;
        if (auto* content = parent->GetComponent<sky::RectTransform>()) {
            // The scroll range follows the number of rows: three of them need 3 × 150 + 16 = 466.
            content->SetSizeDelta({kListWidth, kRowHeight * static_cast<float>(wanted) + 16.0f});
        }
        model->gameObject()->SetActive(false);
    }
    // Stands outside the template test, so the player's own row is filled even when the list
    // cannot be built.
    if (auto* mine = myInfoItem.get()) mine->Config(myRank + 1, LocalInfo());
}

void PopupLeaderboard::SortingMyInfo() {
    const InfoUser local = LocalInfo();
    const int k = IndexOf(data, local.GUID);
    if (k < 0) {
        // Absent from the list: only the own row follows the new best.
        if (auto* mine = myInfoItem.get()) mine->Config(myRank + 1, local);
        return;
    }
    // The player's entry takes the new best where it stands, then moves up past every lower best.
    data[static_cast<size_t>(k)] = local;
    int j = -1;
    for (size_t i = 0; i < data.size(); ++i) {
        // Finds the first strictly lower best, so the player stays below others with an equal one.
        // This expects the list to run from highest to lowest.
        if (data[i].HighestWaveAllTime < local.HighestWaveAllTime) {
            j = static_cast<int>(i);
            break;
        }
    }
    // Moves upwards only. With bests 50, 40, 30, 20 and the player last, a new best of 35 gives j
    // = 2 and k = 3; the list becomes 50, 40, 35, 30 and the rank shown is 3.
    if (j >= 0 && j < k) {
        // Erasing first is fine because j lies before k, so the index for the insert does not
        // shift.
        data.erase(data.begin() + k);
        data.insert(data.begin() + j, local);
        myRank = j;
    } else {
        myRank = k;
    }
    ConfigRows();
}

// ---- Waiting dialog ----------------------------------------------------------------------------

PopupLoadLeaderboard* PopupLoadLeaderboard::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupLoadLeaderboard", parent, 27);
    auto* popup = screen.root->AddComponent<PopupLoadLeaderboard>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "leaderboard_title", {900.0f, 600.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    ScreenKit::LocTitle("Loading", panel, "_loading", 50, {760.0f, 100.0f}, {0.0f, 60.0f}, sky::Color::White());
    sky::Text* fail = ScreenKit::LocTitle("Fail", panel, "leaderboard_load_failed", 40, {780.0f, 160.0f}, {0.0f, -110.0f},
                                          UiStyle::kGoldLight);
    fail->SetWrap(true);
    // Only the object is kept, since the text is fixed and later code just switches it on or off.
    popup->objFail = fail->gameObject();
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupLoadLeaderboard::Start() {
    // The failure note is built visible, so it is switched off here until ShowFail() asks for it.
    if (auto* obj = objFail.get()) obj->SetActive(false);
}

void PopupLoadLeaderboard::ShowFail() {
    if (auto* obj = objFail.get()) obj->SetActive(true);
}

void PopupLoadLeaderboard::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    // Resets the note, so the next time the dialog opens it does not begin with an old failure.
    if (auto* obj = objFail.get()) obj->SetActive(false);
}

}  // namespace Game::UI::Popup
