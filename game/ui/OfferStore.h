#pragma once

#include <functional>

#include "game/data/IAP_Product.h"

namespace Game::UI {

// How the player takes an offer with real money: through the platform store. A paid offer
// switches forced ads off for good, plays the claim sound, runs the offer's own success path (which
// grants its contents) and then its follow-up. A cancelled or failed purchase changes nothing.
class OfferStore {
public:
    // A paid offer is always granted, even when the asking screen has gone meanwhile: the success
    // path must hold what it grants by value and check any screen object it touches. Returns false
    // (logged) when the offer has no product or a purchase is already open.
    static bool Take(Game::Data::IAP_Product iap, std::function<void()> successPath,
                     std::function<void()> followUp = {});
};

}  // namespace Game::UI
