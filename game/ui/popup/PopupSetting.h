#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Dropdown;
class LocalizedText;
class Slider;
class Transform;
}  // namespace sky

namespace Game::UI::Popup {

// Settings: the sound and music volumes, the language and the version.
class PopupSetting : public BasePopup {
public:
    // Where the chosen language is kept.
    static constexpr const char* LANGUAGE_KEY = "Language";

    sky::Ref<sky::LocalizedText> paramVersion;
    sky::Ref<sky::Slider> soundVolumne;
    sky::Ref<sky::Slider> musicVolumne;
    sky::Ref<sky::Dropdown> langDropdown;

    static PopupSetting* Create(sky::Transform* parent);

    void Start() override;
    void _OnChange_SoundVolume(float value);
    void _OnChange_MusicVolumne(float value);
    void _OnClick_SetLanguage();

    // Applies the stored language, when there is one the game knows (at start).
    static void ApplyStoredLanguage();

protected:
    void UpdateState() override;

private:
    void SyncDropdown();
};

}  // namespace Game::UI::Popup
