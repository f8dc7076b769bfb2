#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/ButtonColorType.h"

namespace Game::Data {

struct ButtonColor {
    std::string Sprite;
    ButtonColorType Type = ButtonColorType::Red;
};

SKY_RECORD(ButtonColor, Sprite, Type)

struct ButtonColorData {
    static constexpr const char* kPath = "Data/ButtonColorData";
    static Tovrin::Collection::ResourceAsset<ButtonColorData> Asset;

    std::vector<ButtonColor> info;

    // The sprite of a colour; the first entry's sprite when the colour is not listed.
    const std::string& Get(ButtonColorType type) const;
};

SKY_RECORD(ButtonColorData, info)

}  // namespace Game::Data
