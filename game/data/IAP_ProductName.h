#pragma once

#include <string>

#include "game/data/IAP_Product.h"

namespace Game::Data {

// The store's product id of an offer (its enumerator's own name); empty for None or a value no
// offer carries.
std::string IAP_ProductName(IAP_Product iap);

}  // namespace Game::Data
