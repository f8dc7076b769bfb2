#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

// Walks the catalogues, level tables, icons and English terms under the current resource root and
// reports every dangling reference or broken rule it finds: a missing asset or icon, an id that no
// table has, a term without English text, a table that misses a kind it must cover. Used by the
// asset check and by tests; it never changes anything.
class CatalogueCheck {
public:
    // Every problem, one line each; empty when the content is sound.
    static std::vector<std::string> Run();

private:
    CatalogueCheck();

    void Problem(std::string text);
    void Icon(const std::string& where, const std::string& path);
    void Term(const std::string& where, const std::string& term);
    void Offer(const std::string& where, int iap);
    void Items(const std::string& where, const std::vector<ItemValue>& items);
    void Item(const std::string& where, ItemType type, int value);

    void CheckItems();
    void CheckBosses();
    void CheckEnemies();
    void CheckAchievements();
    void CheckDailyGifts();
    void CheckDailyChallenger();
    void CheckLuckyBoxes();
    void CheckButtons();
    void CheckShop();
    void CheckScreens();
    void CheckLevels();
    void CheckMusic();
    // Every sprite or sound named anywhere in the data tables, whoever's table it is.
    void CheckFileReferences();
    void ScanReferences(const std::string& file, const sky::JsonValue& value);
    // Every colour an icon or in-level sprite uses comes from the one palette (backgrounds may also
    // use the dark space shades).
    void CheckIconPalette();
    // The fighter and enemy catalogues name rigs that exist and play what the game asks of them,
    // and every rig under Anim/'s folders draws sprites that exist.
    void CheckSkeletons();
    void CheckRig(const std::string& where, const std::string& path, const std::vector<std::string>& animations,
                  const std::vector<std::string>& skins);
    void CheckRigSprites();

    std::vector<std::string> m_problems;
    std::set<std::string> m_terms;
    std::set<int> m_bossIds;
    std::set<std::string> m_missingFiles;
    int m_campaignLevels = 0;
};

}  // namespace Game::Data
