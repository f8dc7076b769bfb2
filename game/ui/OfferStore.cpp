/*
 * Sells one offer through the platform store and runs the caller's callbacks once the store
 * reports success.
 */
#include "game/ui/OfferStore.h"

#include <string>

#include "engine/sdk/Sdk.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/data/IAP_ProductName.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"

namespace Game::UI {

// True means the purchase was started, not paid: the outcome arrives in the callback below. On
// false neither function is called, and the caller may try again on a later tap.
bool OfferStore::Take(Game::Data::IAP_Product iap, std::function<void()> successPath,
                      std::function<void()> followUp) {
    const std::string product = Game::Data::IAP_ProductName(iap);
    if (product.empty()) {
        RVDebug::LogWarning("OfferStore: offer " + std::to_string(static_cast<int>(iap)) + " has no product; nothing is sold");
        return false;
    }
    sky::Store& store = sky::Sdk::StoreSdk();
    if (store.IsPurchasing()) {
        RVDebug::LogWarning("OfferStore: a purchase is already open; " + product + " waits for the next tap");
        return false;
    }
    // Both functions are moved into the callback, which then owns them until the store answers.
    store.Purchase(product, [product, success = std::move(successPath),
                             follow = std::move(followUp)](sky::PurchaseResult result, const std::string& error) {
        if (result != sky::PurchaseResult::Success) {
            RVDebug::Log("OfferStore: " + product + " not taken (" + sky::PurchaseResultName(result) +
                         (error.empty() ? std::string() : ": " + error) + ")");
            return;
        }
        // Any offer taken switches forced ads off for good.
        VMSDK::QZ_Control::RemoveAds();
        if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Claim();
        // The contents are granted before the follow-up, so a follow-up that redraws a screen
        // reads the new state. An empty function is skipped.
        if (success) success();
        if (follow) follow();
    });
    return true;
}

}  // namespace Game::UI
