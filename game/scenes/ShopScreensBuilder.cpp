// The shop with its tabs and offer frames, the counter-driven offers, the monthly pass and the fighter sale.
#include "engine/core/GameObject.h"
#include "game/scenes/HomeScreensBuilder.h"
#include "game/ui/popup/PopupDonate.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMonthlyPass.h"
#include "game/ui/popup/PopupOffer.h"
#include "game/ui/popup/PopupRemoveAds.h"
#include "game/ui/popup/PopupSaleFighter.h"
#include "game/ui/OfferStore.h"
#include "game/ui/popup/PopupDailyChallenger.h"
#include "game/ui/popup/PopupShop.h"
#include "game/ui/popup/PopupTransformCard.h"

void BuildShopScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    popups.Register(Game::UI::Popup::PopupShop::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupMonthlyPass::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupRemoveAds::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupOffer::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupDonate::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupSaleFighter::Create(root.transform()));
    // The daily challenge's paid runs and the premium card packs are bought through the same
    // store as the shop's offers: one that cannot start answers "not taken", a cancelled or
    // failed one changes nothing.
    auto throughTheStore = [](Game::Data::IAP_Product product, std::function<void(bool)> done) {
        if (!Game::UI::OfferStore::Take(product, [done] {
                if (done) done(true);
            })) {
            if (done) done(false);
        }
    };
    // A taker set already (a test's) stays.
    if (!Game::UI::Popup::DailyOffers::Take()) Game::UI::Popup::DailyOffers::Take() = throughTheStore;
    if (!Game::UI::Popup::OfferGate::Current()) Game::UI::Popup::OfferGate::Current() = throughTheStore;
}
