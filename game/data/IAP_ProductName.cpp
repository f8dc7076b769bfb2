/*
 * Turns an offer's enumerator into the text of its product id through one switch. It keeps no
 * state, and each call returns a new string.
 */
#include "game/data/IAP_ProductName.h"

namespace Game::Data {

std::string IAP_ProductName(IAP_Product iap) {
    // There is no default case, which lets compilers that check enum switches warn when a new
    // enumerator has no entry here. Each literal has to stay identical to its enumerator's
    // spelling, because the text is written out by hand and nothing compares the two.
    switch (iap) {
        case IAP_Product::zkv_coinpack_1: return "zkv_coinpack_1";
        case IAP_Product::zkv_coinpack_2: return "zkv_coinpack_2";
        case IAP_Product::zkv_coinpack_3: return "zkv_coinpack_3";
        case IAP_Product::zkv_coinpack_4: return "zkv_coinpack_4";
        case IAP_Product::zkv_coinpack_5: return "zkv_coinpack_5";
        case IAP_Product::zkv_coinpack_6: return "zkv_coinpack_6";
        case IAP_Product::zkv_coinpack_7: return "zkv_coinpack_7";
        case IAP_Product::zkv_gempack_1: return "zkv_gempack_1";
        case IAP_Product::zkv_gempack_2: return "zkv_gempack_2";
        case IAP_Product::zkv_gempack_3: return "zkv_gempack_3";
        case IAP_Product::zkv_gempack_4: return "zkv_gempack_4";
        case IAP_Product::zkv_gempack_5: return "zkv_gempack_5";
        case IAP_Product::zkv_gempack_6: return "zkv_gempack_6";
        case IAP_Product::zkv_gempack_7: return "zkv_gempack_7";
        case IAP_Product::zkv_gempack_8: return "zkv_gempack_8";
        case IAP_Product::zkv_items_1: return "zkv_items_1";
        case IAP_Product::zkv_items_2: return "zkv_items_2";
        case IAP_Product::zkv_items_3: return "zkv_items_3";
        case IAP_Product::zkv_items_4: return "zkv_items_4";
        case IAP_Product::zkv_items_5: return "zkv_items_5";
        case IAP_Product::zkv_items_6: return "zkv_items_6";
        case IAP_Product::zkv_items_7: return "zkv_items_7";
        case IAP_Product::zkv_items_8: return "zkv_items_8";
        case IAP_Product::zkv_items_9: return "zkv_items_9";
        case IAP_Product::zkv_items_10: return "zkv_items_10";
        case IAP_Product::zkv_items_fighter_1: return "zkv_items_fighter_1";
        case IAP_Product::zkv_items_fighter_2: return "zkv_items_fighter_2";
        // The ids from here to zkv_item_b_2 use the singular "item", unlike the numbered "items"
        // ids above, so the two families are easy to mix up when editing.
        case IAP_Product::zkv_item_b: return "zkv_item_b";
        case IAP_Product::zkv_item_p: return "zkv_item_p";
        case IAP_Product::zkv_item_life: return "zkv_item_life";
        case IAP_Product::zkv_item_rocket: return "zkv_item_rocket";
        case IAP_Product::zkv_item_shield: return "zkv_item_shield";
        // The variants ending in _2 are separate products with their own ids, and they are not
        // listed in the same order as the plain ones.
        case IAP_Product::zkv_item_life_2: return "zkv_item_life_2";
        case IAP_Product::zkv_item_rocket_2: return "zkv_item_rocket_2";
        case IAP_Product::zkv_item_shield_2: return "zkv_item_shield_2";
        case IAP_Product::zkv_item_p_2: return "zkv_item_p_2";
        case IAP_Product::zkv_item_b_2: return "zkv_item_b_2";
        // The numbers in these ids start at 4; there is no buyfighter id for 1 to 3.
        case IAP_Product::zkv_buyfighter_4: return "zkv_buyfighter_4";
        case IAP_Product::zkv_buyfighter_5: return "zkv_buyfighter_5";
        case IAP_Product::zkv_buyfighter_6: return "zkv_buyfighter_6";
        case IAP_Product::zkv_buyfighter_7: return "zkv_buyfighter_7";
        case IAP_Product::zkv_unlockfighters: return "zkv_unlockfighters";
        case IAP_Product::zkv_fighterskin_1: return "zkv_fighterskin_1";
        case IAP_Product::zkv_fighterskin_2: return "zkv_fighterskin_2";
        case IAP_Product::zkv_fighterskin_3: return "zkv_fighterskin_3";
        case IAP_Product::zkv_fighterskin_4: return "zkv_fighterskin_4";
        case IAP_Product::zkv_fighterskin_5: return "zkv_fighterskin_5";
        case IAP_Product::zkv_offer_starter: return "zkv_offer_starter";
        case IAP_Product::zkv_offer_great: return "zkv_offer_great";
        case IAP_Product::zkv_offer_super: return "zkv_offer_super";
        case IAP_Product::zkv_dailyraidboss_1: return "zkv_dailyraidboss_1";
        case IAP_Product::zkv_dailyraidboss_2: return "zkv_dailyraidboss_2";
        case IAP_Product::zkv_transformercard: return "zkv_transformercard";
        case IAP_Product::zkv_x2coins: return "zkv_x2coins";
        case IAP_Product::zkv_removeads: return "zkv_removeads";
        // A product of its own, not a combination built from the two ids above it.
        case IAP_Product::zkv_removeads_x2coin: return "zkv_removeads_x2coin";
        case IAP_Product::zkv_monthlypass: return "zkv_monthlypass";
        case IAP_Product::zkv_salefighter_4: return "zkv_salefighter_4";
        case IAP_Product::zkv_salefighter_5: return "zkv_salefighter_5";
        case IAP_Product::zkv_salefighter_6: return "zkv_salefighter_6";
        case IAP_Product::zkv_salefighter_7: return "zkv_salefighter_7";
        // The skin sales cover only 4 and 5, while the fighter sales above run from 4 to 7.
        case IAP_Product::zkv_saleskinfighter_4: return "zkv_saleskinfighter_4";
        case IAP_Product::zkv_saleskinfighter_5: return "zkv_saleskinfighter_5";
        case IAP_Product::zkv_pack_donate: return "zkv_pack_donate";
        case IAP_Product::zkv_pack_goodhearted: return "zkv_pack_goodhearted";
        case IAP_Product::zkv_pack_kindness: return "zkv_pack_kindness";
        case IAP_Product::zkv_miniendless: return "zkv_miniendless";
        case IAP_Product::zkv_superendless: return "zkv_superendless";
        // Listed so that the switch covers None explicitly; it leaves the switch and reaches the
        // empty result below.
        case IAP_Product::None: break;
    }
    // Also reached by a number cast to IAP_Product that matches no case, so callers should test
    // for an empty string before using the id.
    return {};
}

}  // namespace Game::Data
