/*
 * Builds the settings dialog and keeps its controls in step with the audio manager and the
 * localization. Changes flow from a control through its listener to the manager concerned, while
 * UpdateState carries the current values back to the controls without setting off those listeners.
 * A dropdown entry is identified only by its index, so the entries must keep the order of the
 * localization's language list. A language choice is stored in the preferences, from where
 * ApplyStoredLanguage can restore it without a dialog.
 */
#include "game/ui/popup/PopupSetting.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

namespace {

// Places a row around y, with the label 70 above it and the icon and slider 10 below. The sound
// row at y 220 therefore has its label at 290 and its slider at 210. The caller attaches the
// listener and sets the value.
sky::Slider* VolumeRow(sky::Transform* panel, const std::string& name, const std::string& term,
                       const std::string& icon, float y) {
    ScreenKit::LocTitle(name + "Label", panel, term, 46, {560.0f, 70.0f}, {-20.0f, y + 70.0f}, sky::Color::White());
    sky::Image* image = sky::UiBuilder::CreateImage(name + "Icon", panel, sky::Color::White(), {96.0f, 96.0f},
                                                    {-250.0f, y - 10.0f});
    image->SetSprite(UiStyle::OptionalSprite(icon));
    image->SetPreserveAspect(true);
    // Keeps the icon from catching touches.
    image->SetRaycastTarget(false);
    sky::Slider* slider = sky::UiBuilder::CreateSlider(name, panel, {400.0f, 56.0f}, {60.0f, y - 10.0f});
    slider->SetRange(0.0f, 1.0f);
    return slider;
}

}  // namespace

PopupSetting* PopupSetting::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupSetting", parent, 20);
    auto* popup = screen.root->AddComponent<PopupSetting>();
    popup->type = PopupType::Setting;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_setting", {700.0f, 900.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    sky::Slider* sound = VolumeRow(panel, "Sound", "_sound", "Sprites/UI/icon_sound", 220.0f);
    sound->onValueChanged().AddListener(popup, [popup](float v) { popup->_OnChange_SoundVolume(v); });
    popup->soundVolumne = sound;
    sky::Slider* music = VolumeRow(panel, "Music", "_music", "Sprites/UI/icon_music", 20.0f);
    music->onValueChanged().AddListener(popup, [popup](float v) { popup->_OnChange_MusicVolumne(v); });
    popup->musicVolumne = music;

    ScreenKit::LocTitle("LanguageLabel", panel, "_language", 46, {560.0f, 70.0f}, {0.0f, -120.0f}, sky::Color::White());
    std::vector<std::string> names;
    // The entries are taken once, in list order; SyncDropdown and _OnClick_SetLanguage use the
    // same index into Languages().
    for (const auto& language : sky::Localization::Get().Languages()) names.push_back(language.displayName);
    sky::Dropdown* dropdown = sky::UiBuilder::CreateDropdown("Language", panel, {480.0f, 90.0f}, {0.0f, -210.0f}, names);
    // The index passed in is ignored because the handler reads the dropdown's value itself.
    dropdown->onValueChanged().AddListener(popup, [popup](int) { popup->_OnClick_SetLanguage(); });
    popup->langDropdown = dropdown;

    sky::Text* version = UiStyle::CreateTitle("Version", panel, "", 34, {560.0f, 50.0f}, {0.0f, -360.0f},
                                              UiStyle::kGemLight);
    popup->paramVersion = ScreenKit::Localize(version, "_version");
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupSetting::Start() {
    if (auto* version = paramVersion.get()) version->SetParameter("VALUE", sky::Device::Get().version());
    UpdateState();
}

// The values are set without notifying, or each refresh would send the volumes back to the audio
// manager as if the player had moved a slider. Without an audio manager the sliders stay as they
// are, but the language is still synced.
void PopupSetting::UpdateState() {
    if (const auto* audio = AUDIO()) {
        if (auto* s = soundVolumne.get()) s->SetValueWithoutNotify(audio->SoundVolume());
        if (auto* m = musicVolumne.get()) m->SetValueWithoutNotify(audio->MusicVolume());
    }
    SyncDropdown();
}

// Finds the current language by its code. If no entry matches, the selection stays where it was
// and all the entries are drawn in ink.
void PopupSetting::SyncDropdown() {
    auto* dropdown = langDropdown.get();
    if (dropdown == nullptr) return;
    const auto& languages = sky::Localization::Get().Languages();
    const std::string& current = sky::Localization::Get().language();
    for (size_t i = 0; i < languages.size(); ++i) {
        const bool chosen = languages[i].code == current;
        if (chosen) dropdown->SetValueWithoutNotify(static_cast<int>(i));
        // The chosen entry reads in the highlight colour, the others in ink.
        dropdown->SetOptionColor(static_cast<int>(i), chosen ? UiStyle::kGoldDeep : UiStyle::kInk);
    }
}

void PopupSetting::_OnChange_SoundVolume(float value) {
    if (auto* audio = AUDIO()) audio->UpdateSoundMix(value);
}

void PopupSetting::_OnChange_MusicVolumne(float value) {
    if (auto* audio = AUDIO()) audio->UpdateMusicMix(value);
}

void PopupSetting::_OnClick_SetLanguage() {
    auto* dropdown = langDropdown.get();
    if (dropdown == nullptr) return;
    const auto& languages = sky::Localization::Get().Languages();
    const int index = dropdown->value();
    // With three languages, entries 0 to 2 pass and anything else is logged and ignored.
    if (index < 0 || index >= static_cast<int>(languages.size())) {
        RVDebug::LogWarning("PopupSetting: no language at entry " + std::to_string(index));
        return;
    }
    // Held as a copy, so the code to be stored does not depend on the language list after the
    // switch.
    const std::string code = languages[static_cast<size_t>(index)].code;
    // Every text bound to a term relabels itself on the change.
    if (!sky::Localization::Get().SetLanguage(code)) return;
    // Reached only after a successful switch, so a refused language never replaces the stored one.
    sky::PrefStore::Current().SetString(LANGUAGE_KEY, code);
    sky::PrefStore::Current().Save();
    // The highlight colour has to move to the new entry.
    SyncDropdown();
}

// Static, so it needs no popup. With nothing stored, the current language is left alone.
void PopupSetting::ApplyStoredLanguage() {
    sky::PrefStore& prefs = sky::PrefStore::Current();
    if (!prefs.HasKey(LANGUAGE_KEY)) return;
    const std::string code = prefs.GetString(LANGUAGE_KEY);
    if (!sky::Localization::Get().SetLanguage(code)) {
        // The stored code is not erased, so the next call tries it again.
        RVDebug::LogWarning("PopupSetting: the stored language \"" + code + "\" is not known; staying with the default");
    }
}

}  // namespace Game::UI::Popup
