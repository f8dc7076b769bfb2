/*
 * Finds the rewards for passing planets and waves of the endless run. Planets count from 1, and
 * those beyond the end of a list keep earning its last entry. The lookups answer null for an empty
 * list, which the load check reports.
 */
#include "game/data/EndlessRewardData.h"

#include <algorithm>

#include "engine/core/Resources.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<EndlessRewardData> EndlessRewardData::Asset(EndlessRewardData::kPath);

const EndlessRwCurrencyPassPlanet* EndlessRewardData::GetPassPlanetRwCurrency(int idPlanet) const {
    if (idPlanet < 1 || passPlanetCurrencyRws.empty()) return nullptr;
    // With four entries, planet 1 takes entry 0, and planet 4 and later take entry 3. The empty
    // test above keeps size() - 1 from wrapping round.
    const size_t index = std::min(static_cast<size_t>(idPlanet - 1), passPlanetCurrencyRws.size() - 1);
    return &passPlanetCurrencyRws[index];
}

const EndlessRwTfPiece* EndlessRewardData::GetPassPlanetRwTfPiece(int idPlanet) const {
    // Every third planet pays a piece: planet 3 takes entry 0, planet 6 entry 1, while 4 and 5 get
    // null.
    if (idPlanet < 3 || idPlanet % 3 != 0 || passPlanetTfPieceRws.empty()) return nullptr;
    const size_t index = std::min(static_cast<size_t>(idPlanet / 3 - 1), passPlanetTfPieceRws.size() - 1);
    return &passPlanetTfPieceRws[index];
}

int EndlessRewardData::GetPassWaveRwCoins(int idWave) const {
    // Bounds are inclusive: wave 45 still earns the first amount, and wave 46 the second.
    if (idWave <= 45) return passWaveCoins0_44;
    if (idWave <= 90) return passWaveCoins45_89;
    return passWaveCoins90_134;
}

std::vector<std::string> EndlessRewardData::Problems() const {
    std::vector<std::string> problems;
    if (passPlanetCurrencyRws.empty()) problems.emplace_back("no planet currency rewards");
    if (passPlanetTfPieceRws.empty()) problems.emplace_back("no planet transformer-piece rewards");
    return problems;
}

const EndlessRewardData* EndlessRewardData::Checked() {
    static const bool registered = [] {
        sky::Resources::SetValidator<EndlessRewardData>([](const EndlessRewardData& d) { return d.Problems(); });
        return true;
    }();
    (void)registered;
    return Asset.Value();
}

}  // namespace Game::Data
