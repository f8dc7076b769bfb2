/*
 * Builds a wave's title for the current game mode and fades it in and out on screen.
 * SetStringNameLv stores the text, and RunIMethorInGame starts a routine that reads it once the
 * delay is over, so the title has to be set by then. Stop blanks the text and cancels a routine
 * still waiting.
 */
#include "game/waves/Controler_Alpha.h"

#include "engine/core/Format.h"
#include "engine/loc/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/MGameManager.h"
#include "game/data/BossData.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/waves/WaveManager.h"

using Game::Core::GameMode;

namespace {

std::string UpperTerm(const char* term) {
    return sky::Localization::ToUpper(sky::Localization::Get().Translate(term));
}

}  // namespace

std::string Controler_Alpha::StrPlanet() const { return UpperTerm("_planet"); }
std::string Controler_Alpha::strWave() const { return UpperTerm("_wave"); }

void Controler_Alpha::SetStringNameLv(int wave, int sowave) {
    const Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
    const GameMode mode = manager != nullptr ? manager->Mode() : GameMode::Campaign;
    // Wave 2 of 10 gives the translated word in capitals followed by 2/10.
    const std::string campaign = strWave() + " " + std::to_string(wave) + "/" + std::to_string(sowave);
    switch (mode) {
        case GameMode::Campaign:
            stringTitleLevel = campaign;
            break;
        case GameMode::Endless: {
            const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
            const Game::Save::EndlessSave* endless = save != nullptr ? save->ENDLESS() : nullptr;
            // A highest planet of 4 shows 5; with no save the number is 1.
            const int planet = endless != nullptr ? endless->HighestPlanet() + 1 : 1;
            // Only the first wave names the planet, later ones show the wave count.
            stringTitleLevel = wave == 1 ? StrPlanet() + " " + std::to_string(planet) : campaign;
            break;
        }
        case GameMode::Boss: {
            const Game::Data::BossData* bosses = Game::Data::BossData::Asset.Value();
            // The title is empty when the boss data or the manager is missing.
            stringTitleLevel = bosses != nullptr && manager != nullptr ? bosses->CurrentBossName(manager->BossID()) : "";
            break;
        }
        case GameMode::TestFighter:
            stringTitleLevel = wave == 1 ? UpperTerm("test_fighter") : campaign;
            break;
        case GameMode::DailyChallenger:
        case GameMode::TestWave:
            // These two modes leave the stored title as it was.
            break;
    }
}

void Controler_Alpha::RunIMethorInGame() {
    const WaveManager* manager = WaveManager::Instance();
    const float delay = manager != nullptr && manager->IsFirstWave() ? kFirstWaveDelay : 0.0f;
    if (gameObject()->activeInHierarchy()) StartRoutine("SetActive", SetActive(delay));
}

void Controler_Alpha::Stop() {
    if (sky::Text* text = myText.get()) text->SetText("");
    StopAllRoutines();
}

// The fade's callbacks hold a plain pointer to the text, so the sequence must not outlive this
// object.
void Controler_Alpha::OnDestroy() { tweenTxtFade.Kill(); }

sky::Routine Controler_Alpha::SetActive(float delay) {
    co_await sky::WaitSeconds(delay);
    sky::Text* text = myText.get();
    if (text == nullptr) co_return;
    text->SetText(stringTitleLevel);
    // An earlier fade has to end first, or two sequences would write the same alpha.
    tweenTxtFade.Kill();
    text->SetAlpha(0.0f);
    tweenTxtFade = sky::Tweens::NewSequence();
    auto alphaTo = [text](float alpha, float seconds) {
        return sky::Tweens::To([text] { return text->color().a; }, [text](float a) { text->SetAlpha(a); }, alpha,
                               seconds)
            .SetTarget(text);
    };
    tweenTxtFade.Append(alphaTo(1.0f, kFadeSeconds));
    tweenTxtFade.AppendInterval(kHoldSeconds);
    tweenTxtFade.Append(alphaTo(0.0f, kFadeSeconds));
}
