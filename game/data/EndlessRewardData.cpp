#include "game/data/EndlessRewardData.h"

#include <algorithm>

namespace Game::Data {

Tovrin::Collection::ResourceAsset<EndlessRewardData> EndlessRewardData::Asset(EndlessRewardData::kPath);

const EndlessRwCurrencyPassPlanet* EndlessRewardData::GetPassPlanetRwCurrency(int idPlanet) const {
    if (idPlanet < 1 || passPlanetCurrencyRws.empty()) return nullptr;
    const size_t index = std::min(static_cast<size_t>(idPlanet - 1), passPlanetCurrencyRws.size() - 1);
    return &passPlanetCurrencyRws[index];
}

const EndlessRwTfPiece* EndlessRewardData::GetPassPlanetRwTfPiece(int idPlanet) const {
    if (idPlanet < 3 || idPlanet % 3 != 0 || passPlanetTfPieceRws.empty()) return nullptr;
    const size_t index = std::min(static_cast<size_t>(idPlanet / 3 - 1), passPlanetTfPieceRws.size() - 1);
    return &passPlanetTfPieceRws[index];
}

int EndlessRewardData::GetPassWaveRwCoins(int idWave) const {
    if (idWave <= 45) return passWaveCoins0_44;
    if (idWave <= 90) return passWaveCoins45_89;
    return passWaveCoins90_134;
}

}  // namespace Game::Data
