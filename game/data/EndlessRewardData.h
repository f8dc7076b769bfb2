#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/save/TfPiece.h"

namespace Game::Data {

// The currency a passed endless planet pays.
struct EndlessRwCurrencyPassPlanet {
    int gems = 0;
    int coins = 0;
};

SKY_RECORD(EndlessRwCurrencyPassPlanet, gems, coins)

// The transformer pieces of a passed third planet: one of each listed kind.
struct EndlessRwTfPiece {
    std::vector<Game::Save::TfPiece> tfName;
};

SKY_RECORD(EndlessRwTfPiece, tfName)

// The endless reward table ("Data/EndlessRewardData"): coins per passed wave by band, and the
// planet rewards.
struct EndlessRewardData {
    static constexpr const char* kPath = "Data/EndlessRewardData";
    static Tovrin::Collection::ResourceAsset<EndlessRewardData> Asset;

    int passWaveCoins0_44 = 150;
    int passWaveCoins45_89 = 200;
    int passWaveCoins90_134 = 300;
    std::vector<EndlessRwCurrencyPassPlanet> passPlanetCurrencyRws;
    std::vector<EndlessRwTfPiece> passPlanetTfPieceRws;

    // Waves and planets count from 1. A planet past the list takes the last entry; none without a list.
    const EndlessRwCurrencyPassPlanet* GetPassPlanetRwCurrency(int idPlanet) const;
    // Every third planet (3, 6, 9, ...) pays pieces; the last entry serves the later ones.
    const EndlessRwTfPiece* GetPassPlanetRwTfPiece(int idPlanet) const;
    int GetPassWaveRwCoins(int idWave) const;

    // Every gap of the table (an empty planet list), logged when the asset loads.
    std::vector<std::string> Problems() const;
    // The asset, with its check registered before the first load.
    static const EndlessRewardData* Checked();
};

SKY_RECORD(EndlessRewardData, passWaveCoins0_44, passWaveCoins45_89, passWaveCoins90_134, passPlanetCurrencyRws,
           passPlanetTfPieceRws)

}  // namespace Game::Data
