/*
 * Keeps the fighter sale's two stored values, a flag through APrefs and a case number through
 * PrefStore.
 */
#include "game/data/SaleFighterData.h"

#include "engine/core/PrefStore.h"
#include "game/save/APrefs.h"

namespace Game::Data {

bool SaleFighterData::IsFirstSale() { return Tovrin::Collection::APrefs::GetBool(KEY_FIRST_SALE, false); }

void SaleFighterData::SetIsFirstSale(bool value) { Tovrin::Collection::APrefs::SetBool(KEY_FIRST_SALE, value, false); }

// The default of -1 keeps an unset case apart from a stored 0.
int SaleFighterData::SaleCase() { return sky::PrefStore::Current().GetInt(KEY_SALE_CASE, -1); }

void SaleFighterData::SetSaleCase(int value) { sky::PrefStore::Current().SetInt(KEY_SALE_CASE, value); }

}  // namespace Game::Data
