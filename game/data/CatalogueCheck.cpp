/*
 * Loads the game's data tables, rigs and art and gathers a line of text for each inconsistency
 * instead of stopping at the first. Run creates a checker, whose constructor collects the known
 * terms, then calls the checks in turn and returns m_problems; an empty list means nothing was
 * found. The order of the calls matters: CheckBosses fills m_bossIds for CheckLevels, which in
 * turn sets m_campaignLevels for CheckDailyChallenger. Small helpers such as Icon, Term, Offer and
 * Item test single values, and their where argument becomes the start of the message.
 */
#include "game/data/CatalogueCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/anim/SkeletonData.h"
#include "game/bosses/BossScripts.h"
#include "game/data/AchievementData.h"
#include "game/data/BossData.h"
#include "game/data/ButtonColorData.h"
#include "game/data/DailyChallengerData.h"
#include "game/data/DailyGiftData.h"
#include "game/data/DifficultConfig.h"
#include "game/data/DonateData.h"
#include "game/data/EnemyData.h"
#include "game/data/FighterData.h"
#include "game/data/IAPData.h"
#include "game/data/ItemData.h"
#include "game/data/LevelUIData.h"
#include "game/data/LuckyBoxData.h"
#include "game/data/MonthlyPassData.h"
#include "game/data/MoreGiftData.h"
#include "game/data/OfferData.h"
#include "game/data/SaleFighterData.h"
#include "game/data/TempLevelData.h"

namespace Game::Data {

namespace {

constexpr int kBigBosses = 16;
// Counts both lists together, so 30 - 16 = 14 mini-bosses are expected, with ids following on from
// the big ones.
constexpr int kAllBosses = 30;
constexpr int kFormations = 52;
constexpr int kMoreGiftMilestones = 4;
constexpr int kDonatePacks = 3;
constexpr int kOfferPacks = 3;
constexpr const char* kEnglishTerms = "Localization/en";
constexpr const char* kMusicPath = "Data/MusicData";
// The music slots Home, Ingame and Boss1 to Boss10.
constexpr int kMusicSlots = 12;
// The folders of data tables, and the prefixes by which a table names a file.
constexpr const char* kTableFolders[] = {"Data", "IAP", "Levels"};
// A table string that starts with prefix names a file without its extension; a file with one of
// the extensions is enough.
struct FileKind {
    const char* prefix;
    std::initializer_list<const char*> extensions;
};
const FileKind kFileKinds[] = {{"Sprites/", {".svg", ".png"}}, {"Sounds/", {".wav", ".ogg"}}};
// The offer id that was retired; no pack may sell it.
constexpr int kRetiredOffer = 58;
constexpr const char* kSpriteFolder = "Sprites";
// The engine's own test art is plain white and yellow shapes, not game art.
constexpr const char* kTestSpriteFolder = "Sprites/Test";
// Backgrounds may also use the dark shades of space.
constexpr const char* kBackgroundFolder = "Sprites/Background";
constexpr const char* kSpaceShades[] = {"0B0D1F", "12152E", "1B1F42", "241A45", "0D2436", "2A1530"};
// Rigs live in folders under Anim/ (Fighter, Enemy, Boss); the loose files beside them are the
// engine's sample rigs.
constexpr const char* kRigFolder = "Anim";
// The names a fighter rig must have at least, compared exactly; CheckRig does not object to
// further ones.
const std::vector<std::string> kFighterAnimations = {
    "Fighter_Idle",   "Fighter_Tilt_R", "Fighter_R",        "Fighter_StopTilt_R", "Fighter_Tilt_L",
    "Fighter_L",      "Fighter_StopTilt_L", "Fighter_To_Transform", "Transform_Idle", "Transform_Tilt_R",
    "Transform_R",    "Transform_StopTilt_R", "Transform_Tilt_L", "Transform_L", "Transform_StopTilt_L",
    "Transform_To_Fighter", "Transform_Pow", "Transform_PowIdle"};
// The plain look and the outfit.
const std::vector<std::string> kFighterSkins = {"default", "Skin1"};
const std::vector<std::string> kEnemyAnimations = {"idle", "attack", "dies"};
const std::vector<std::string> kEnemySkins = {"default", "blue", "yellow", "green", "purple", "red"};
// Every boss idles, attacks, flinches when hit and dies; the fights add their own moves on top.
const std::vector<std::string> kBossAnimations = {"idle", "attack", "hit", "dies"};
const std::vector<std::string> kBossSkins = {"default"};
constexpr const char* kArtExtensions[] = {".svg", ".png"};
// The one palette every icon is drawn from (upper-case hex): outline and white; gold, gem blue and
// their light and deep shades; the ten base fills; the creature tones that keep thirty bosses
// apart; bronze and silver for the lower VIP tiers.
constexpr const char* kIconPalette[] = {
    "2B2D42", "FFFFFF",                                                  // outline, white
    "FFC93C", "FFE79A", "F29E02", "4CC9F0", "B8EEFF", "4361EE",          // gold, gem blue, shades
    "E63946", "2EC4B6", "9D4EDD", "FF9F1C", "8D99AE", "FF70A6", "0F9D8F", "4A6FA5",  // base fills
    "A0522D", "F4F1DE", "57CC99", "B5179E", "3A0CA3", "F77F00",          // creature tones
    "CD7F32", "C0C0C0",                                                  // bronze, silver
};

// Records the problem itself before returning null, so a caller just has to leave its check. The
// list is passed in because this free function cannot reach the checker's members.
template <class T>
const T* LoadCatalogue(const char* path, std::vector<std::string>& problems) {
    const T* table = sky::Resources::Load<T>(path);
    if (table == nullptr) problems.push_back(std::string(path) + ": missing or malformed");
    return table;
}

// Fills a single %d; messages with two numbers or with a string call sky::Log::Format directly.
std::string Fmt(const char* fmt, int a) { return sky::Log::Format(fmt, a); }

// Takes six hex digits in either case and no leading #: "FFC93C" passes, while "#FFC93C" has seven
// characters and fails.
bool IsHexColour(const std::string& text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

// Merges the keys of the folder's .json files into one set, so a term may stand in whichever of
// them. Only the keys are kept, which means the texts themselves are not examined, and subfolders
// are not entered.
CatalogueCheck::CatalogueCheck() {
    const std::filesystem::path dir = std::filesystem::path(sky::Paths::ResourceRoot()) / kEnglishTerms;
    std::error_code ec;
    // With the error code, opening a folder that does not exist gives an empty range instead of an
    // exception, and ec is reported after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sky::JsonValue table;
        if (!sky::Json::Parse(text.str(), table, entry.path().string()) || !table.is_object()) {
            Problem("terms: " + entry.path().filename().string() + " is not a JSON object");
            // The remaining files are still read, but terms found only in this one will be
            // reported as having no English text.
            continue;
        }
        for (const auto& item : table.items()) m_terms.insert(item.key());
    }
    if (ec) Problem(std::string("terms: no folder ") + kEnglishTerms);
}

std::vector<std::string> CatalogueCheck::Run() {
    CatalogueCheck check;
    check.CheckItems();
    check.CheckBosses();
    check.CheckEnemies();
    check.CheckAchievements();
    check.CheckDailyGifts();
    check.CheckLuckyBoxes();
    check.CheckButtons();
    check.CheckShop();
    check.CheckScreens();
    // Run ahead of CheckBosses, this would meet an empty m_bossIds and report each boss wave as
    // unknown.
    check.CheckLevels();
    check.CheckDailyChallenger();
    check.CheckMusic();
    check.CheckFileReferences();
    check.CheckIconPalette();
    check.CheckSkeletons();
    check.CheckRigSprites();
    return check.m_problems;
}

void CatalogueCheck::Problem(std::string text) { m_problems.push_back(std::move(text)); }

// The path is relative to the resource root and has no extension: "Sprites/A" is satisfied by
// Sprites/A.svg or by Sprites/A.png.
void CatalogueCheck::Icon(const std::string& where, const std::string& path) {
    if (path.empty()) {
        Problem(where + ": no sprite");
        return;
    }
    const std::string root = sky::Paths::ResourceRoot();
    for (const char* ext : {".svg", ".png"}) {
        if (sky::Paths::IsFile(sky::Paths::Join(root, path + ext))) return;
    }
    Problem(where + ": sprite " + path + " does not exist");
}

// An empty term and an unknown one get different messages, so a field left blank can be told from
// a key missing in the localisation files.
void CatalogueCheck::Term(const std::string& where, const std::string& term) {
    if (term.empty()) {
        Problem(where + ": no term");
        return;
    }
    if (m_terms.count(term) == 0) Problem(where + ": term " + term + " has no English text");
}

// Accepts ids from 1 to kIAPProductCount - 1, except the retired one, which lies among the numbers
// but may not be sold.
void CatalogueCheck::Offer(const std::string& where, int iap) {
    if (iap <= 0 || iap >= kIAPProductCount || iap == kRetiredOffer) Problem(where + Fmt(": offer id %d is not an offer", iap));
}

// Kind and amount are tested apart, so one entry can add two problems. Kind 0 is refused along
// with numbers outside the enum.
void CatalogueCheck::Item(const std::string& where, ItemType type, int value) {
    const int t = static_cast<int>(type);
    if (t <= 0 || t >= kItemTypeCount) Problem(where + Fmt(": item kind %d does not exist", t));
    if (value <= 0) Problem(where + Fmt(": amount %d gives nothing", value));
}

// Each entry's position is added to the message, as in "DailyGiftData: day 2[0]" for the first
// item of day 2. An empty list passes, so a caller that needs at least one item tests for that
// itself.
void CatalogueCheck::Items(const std::string& where, const std::vector<ItemValue>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        Item(where + Fmt("[%d]", static_cast<int>(i)), items[i].Type, items[i].Value);
}

void CatalogueCheck::CheckItems() {
    const ItemData* data = LoadCatalogue<ItemData>(ItemData::kPath, m_problems);
    if (data == nullptr) return;
    // Starts at 1 because kind 0 is no item. Each kind must be listed exactly once: a missing one
    // is reported as listed 0 times, a duplicate as 2 times.
    for (int t = 1; t < kItemTypeCount; ++t) {
        const auto n = std::count_if(data->listInfo.begin(), data->listInfo.end(),
                                     [t](const ItemUIInfo& i) { return static_cast<int>(i.Type) == t; });
        if (n != 1) Problem(sky::Log::Format("ItemData: item kind %d is listed %d times", t, static_cast<int>(n)));
    }
    for (const ItemUIInfo& info : data->listInfo) {
        const std::string where = Fmt("ItemData: item kind %d", static_cast<int>(info.Type));
        Icon(where, info.Icon);
        Term(where, info.Term);
    }
    // Currency icons also count from 1, and Gem7 must stay the last of them or later ones go
    // untested. Only absence is reported here; a kind listed twice passes.
    for (int t = 1; t <= static_cast<int>(CurrencyUIType::Gem7); ++t) {
        const bool listed = std::any_of(data->currencyUIData.begin(), data->currencyUIData.end(),
                                        [t](const CurrencyUIInfo& c) { return static_cast<int>(c.Type) == t; });
        if (!listed) Problem(Fmt("ItemData: currency icon %d is not listed", t));
    }
    for (const CurrencyUIInfo& info : data->currencyUIData) {
        Icon(Fmt("ItemData: currency icon %d", static_cast<int>(info.Type)), info.Icon);
    }
}

void CatalogueCheck::CheckBosses() {
    const BossData* data = LoadCatalogue<BossData>(BossData::kPath, m_problems);
    if (data == nullptr) return;
    // Tests one boss against the id its position calls for. Both lists go through it, and only the
    // way the expected id is worked out differs.
    auto check = [this](const BossInfo& boss, int expectedId) {
        const std::string where = Fmt("BossData: boss %d", boss.Id);
        if (boss.Id != expectedId) Problem(where + Fmt(" stands where boss %d belongs", expectedId));
        // Stored even when the boss stands in the wrong place, since CheckLevels asks which ids
        // exist and not whether they are in order.
        m_bossIds.insert(boss.Id);
        Icon(where, boss.Icon);
        Term(where, boss.Name);
        // Only a drop between difficulties is refused: 100, 100, 200 passes and 100, 90, 200
        // fails. With Normal above 0, passing this test means the other two are above 0 as well.
        if (boss.CoinRewardNormal <= 0 || boss.CoinRewardHard < boss.CoinRewardNormal ||
            boss.CoinRewardHell < boss.CoinRewardHard) {
            Problem(where + ": coin rewards do not grow with the difficulty");
        }
        if (boss.GemRewardNormal <= 0 || boss.GemRewardHard < boss.GemRewardNormal ||
            boss.GemRewardHell < boss.GemRewardHard) {
            Problem(where + ": gem rewards do not grow with the difficulty");
        }
        if (boss.LevelUnlock < 0) Problem(where + ": negative unlock level");
    };
    // A wrong count does not end the check; the loops below use the real list sizes, so the rows
    // that exist are still examined.
    if (data->BossCount() != kBigBosses) Problem(Fmt("BossData: %d big bosses", data->BossCount()));
    if (data->MiniBossCount() != kAllBosses - kBigBosses)
        Problem(Fmt("BossData: %d mini-bosses", data->MiniBossCount()));
    for (int i = 0; i < data->BossCount(); ++i) check(data->listBoss[static_cast<size_t>(i)], i);
    // Mini-boss ids continue after the big bosses: the one at index 2 must have id 16 + 2 = 18.
    for (int i = 0; i < data->MiniBossCount(); ++i) check(data->listMiniBoss[static_cast<size_t>(i)], kBigBosses + i);
}

void CatalogueCheck::CheckEnemies() {
    const EnemyData* data = LoadCatalogue<EnemyData>(EnemyData::kPath, m_problems);
    if (data == nullptr) return;
    // Enemy kinds start at 0, so unlike the item kinds the first one is included.
    for (int t = 0; t < kNameCreepCount; ++t) {
        const bool listed = std::any_of(data->data.begin(), data->data.end(),
                                        [t](const EnemyInfo& e) { return static_cast<int>(e.Type) == t; });
        if (!listed) Problem(Fmt("EnemyData: enemy kind %d is not listed", t));
    }
    for (const EnemyInfo& enemy : data->data) {
        const std::string where = Fmt("EnemyData: enemy %d", enemy.Id);
        Icon(where, enemy.Icon);
        // The name is tested only for being present; it is not looked up among the terms as a boss
        // name is.
        if (enemy.Name.empty()) Problem(where + ": no name");
    }
}

void CatalogueCheck::CheckAchievements() {
    const AchievementData* data = LoadCatalogue<AchievementData>(AchievementData::kPath, m_problems);
    if (data == nullptr) return;
    for (int t = 0; t < kAchievementTypeCount; ++t) {
        const auto type = static_cast<AchievementType>(t);
        const auto n = std::count_if(data->listInfo.begin(), data->listInfo.end(),
                                     [type](const AchievementInfo& a) { return a.Type == type; });
        // Exactly one entry per kind is asked for, because AchievementData::Get returns a single
        // entry and a second one of the same kind would not be reached through it.
        if (n != 1) Problem(sky::Log::Format("AchievementData: kind %d has %d entries", t, static_cast<int>(n)));
        // GetTerm gives an empty string for a kind without a term, which Term then reports as "no
        // term".
        Term(Fmt("AchievementData: kind %d", t), data->GetTerm(type));
    }
    for (const AchievementInfo& info : data->listInfo) {
        const std::string where = Fmt("AchievementData: achievement %d", info.Id);
        if (info.Targets.empty()) Problem(where + ": no milestone");
        // Starting from 0 makes the first milestone at least 1. Each value is compared with the
        // one just before it, even if that one failed: 10, 5, 7 reports only the 5.
        int last = 0;
        for (const AchievementTarget& target : info.Targets) {
            if (target.Target <= last) Problem(where + Fmt(": milestone %d does not rise", target.Target));
            last = target.Target;
            Item(where, target.Type, target.Value);
        }
    }
}

void CatalogueCheck::CheckDailyGifts() {
    const DailyGiftData* data = LoadCatalogue<DailyGiftData>(DailyGiftData::kPath, m_problems);
    if (data == nullptr) return;
    if (data->Count() != DailyGiftData::kCycleDays) Problem(Fmt("DailyGiftData: %d days in the cycle", data->Count()));
    for (int i = 0; i < data->Count(); ++i) {
        const DailyGiftInfo& day = data->listInfo[static_cast<size_t>(i)];
        const std::string where = Fmt("DailyGiftData: day %d", i);
        // A day's id must equal its row, so looking a day up by id or by position gives the same
        // gift.
        if (day.Id != i) Problem(where + Fmt(" has id %d", day.Id));
        if (day.Items.empty()) Problem(where + ": no gift");
        Items(where, day.Items);
    }
}

void CatalogueCheck::CheckDailyChallenger() {
    const DailyChallengerData* data = LoadCatalogue<DailyChallengerData>(DailyChallengerData::kPath, m_problems);
    if (data == nullptr) return;
    const std::string where = "DailyChallengerData";
    // These two offers are tested for being real ids only; the search for offers sold twice
    // belongs to CheckShop and does not see them.
    Offer(where + " X2", static_cast<int>(data->IapX2));
    Offer(where + " X4", static_cast<int>(data->IapX4));
    // Pointers let the loop go over the separate string fields without copying them; they stay
    // valid because data outlives the loop.
    for (const std::string* term : {&data->TermPlay, &data->TermWin, &data->TermLose, &data->TermPlayX2,
                                    &data->TermPlayX4, &data->TermBounsX2, &data->TermBounsX4}) {
        Term(where, *term);
    }
    // A draw by weight needs a total above zero, or there is nothing to pick from.
    if (data->dropRate.Total() <= 0) Problem(where + ": the card draw weighs nothing");
    for (const ItemRate& rate : data->dropRate.data) {
        const int t = static_cast<int>(rate.Type);
        // The first and the last card kind are both allowed, and the range relies on the card
        // kinds being numbered in a row.
        if (t < static_cast<int>(ItemType::TransformCard1) || t > static_cast<int>(ItemType::TransformCard7)) {
            Problem(where + Fmt(": card draw holds item kind %d, not a transformer card", t));
        }
    }
    // The rows are read by the player's highest passed level index.
    if (data->Count() < m_campaignLevels) {
        Problem(sky::Log::Format("%s: %d reward rows for %d campaign levels", where.c_str(), data->Count(),
                                 m_campaignLevels));
    }
    for (const DC_Items& row : data->data) {
        // Coins are required, while gems and cards may be 0 but not negative: a row of 50 coins, 0
        // gems and 0 cards passes.
        if (row.Coin <= 0 || row.Gem < 0 || row.Card < 0) Problem(where + Fmt(": row %d gives nothing", row.Id));
    }
}

void CatalogueCheck::CheckLuckyBoxes() {
    const LuckyBoxData* data = LoadCatalogue<LuckyBoxData>(LuckyBoxData::kPath, m_problems);
    if (data == nullptr) return;
    // The number of boxes follows from the enum: the distance from BoxNormal to BoxUnique, plus
    // one because both ends count. A box kind added between them raises the expected number by
    // itself.
    const int boxes = static_cast<int>(ItemType::BoxUnique) - static_cast<int>(ItemType::BoxNormal) + 1;
    if (data->Count() != boxes) Problem(Fmt("LuckyBoxData: %d boxes", data->Count()));
    for (int i = 0; i < data->Count(); ++i) {
        const LuckyBoxInfo& box = data->listInfo[static_cast<size_t>(i)];
        const std::string where = Fmt("LuckyBoxData: box %d", i);
        if (box.Id != i) Problem(where + Fmt(" has id %d", box.Id));
        // Row, id and item kind must run in step: row 0 holds BoxNormal, row 1 the kind numbered
        // one higher, and so on.
        if (static_cast<int>(box.Type) != static_cast<int>(ItemType::BoxNormal) + i) {
            Problem(where + Fmt(" is item kind %d", static_cast<int>(box.Type)));
        }
        Icon(where, box.Icon);
        Term(where, box.Name);
        Term(where, box.Details);
        if (!IsHexColour(box.TextColor) || !IsHexColour(box.FrameColor)) Problem(where + ": colours are not RRGGBB");
        if (box.GemRequire <= 0 || box.AdsRequire <= 0) Problem(where + ": opens for nothing");
        if (box.DropRate.Total() <= 0) Problem(where + ": its contents weigh nothing");
        // A positive total does not vouch for the single entries, so each one is also tested for a
        // real kind and a positive amount.
        for (const ItemRate& rate : box.DropRate.data) Item(where, rate.Type, rate.Value);
    }
}

void CatalogueCheck::CheckButtons() {
    const ButtonColorData* data = LoadCatalogue<ButtonColorData>(ButtonColorData::kPath, m_problems);
    if (data == nullptr) return;
    // The bound is the last enum value, so a colour added after SquareGreen is not looked for
    // until this line changes.
    for (int t = 0; t <= static_cast<int>(ButtonColorType::SquareGreen); ++t) {
        const bool listed = std::any_of(data->info.begin(), data->info.end(),
                                        [t](const ButtonColor& b) { return static_cast<int>(b.Type) == t; });
        if (!listed) Problem(Fmt("ButtonColorData: colour %d is not listed", t));
    }
    for (const ButtonColor& button : data->info) {
        Icon(Fmt("ButtonColorData: colour %d", static_cast<int>(button.Type)), button.Sprite);
    }
}

void CatalogueCheck::CheckShop() {
    const IAPData* data = LoadCatalogue<IAPData>(IAPData::kPath, m_problems);
    if (data == nullptr) return;
    // Shared by the five pack lists below, so an offer found in both coinData and packData is
    // reported, not just a repeat within one list.
    std::set<int> seen;
    auto offer = [&](const std::string& where, IAP_Product iap) {
        const int id = static_cast<int>(iap);
        Offer(where, id);
        // insert reports false in second when the id was already there, which makes the lookup and
        // the marking a single step.
        if (!seen.insert(id).second) Problem(where + Fmt(": offer %d is sold twice", id));
    };
    auto deal = [&](const std::string& where, DealType type) {
        // None means the pack wears no ribbon, so there is no row to look for.
        if (type == DealType::None) return;
        const bool listed = std::any_of(data->dealData.begin(), data->dealData.end(),
                                        [type](const DealInfo& d) { return d.Type == type; });
        if (!listed) Problem(where + Fmt(": ribbon %d is not listed", static_cast<int>(type)));
    };
    // Messages name the list and the position, as in "IAPData.coinData[2]", because the packs are
    // told apart here by where they stand.
    auto currencyPacks = [&](const char* list, const std::vector<CurrencyPackInfo>& packs) {
        for (size_t i = 0; i < packs.size(); ++i) {
            const std::string where = std::string("IAPData.") + list + Fmt("[%d]", static_cast<int>(i));
            offer(where, packs[i].IAP_Name);
            deal(where, packs[i].Deal);
            Icon(where, packs[i].Icon);
            if (packs[i].Items.empty()) Problem(where + ": sells nothing");
            Items(where, packs[i].Items);
        }
    };
    // Differs from the currency packs in two ways: there is no ribbon to look up, and there is a
    // second list of bonus items.
    auto itemPacks = [&](const char* list, const std::vector<ItemPackInfo>& packs) {
        for (size_t i = 0; i < packs.size(); ++i) {
            const std::string where = std::string("IAPData.") + list + Fmt("[%d]", static_cast<int>(i));
            offer(where, packs[i].IAP_Name);
            Icon(where, packs[i].Icon);
            if (packs[i].Items.empty()) Problem(where + ": sells nothing");
            Items(where, packs[i].Items);
            // The bonus is optional: an empty list adds no problem, whereas an empty main list has
            // been reported above.
            Items(where + " bonus", packs[i].ItemsBonus);
        }
    };
    currencyPacks("coinData", data->coinData);
    currencyPacks("gemData", data->gemData);
    itemPacks("itemData", data->itemData);
    itemPacks("packData", data->packData);
    itemPacks("endlessData", data->endlessData);
    // The ribbons' own contents are tested once here; the packs above only ask whether their
    // ribbon is listed.
    for (const DealInfo& info : data->dealData) {
        const std::string where = Fmt("IAPData: ribbon %d", static_cast<int>(info.Type));
        Term(where, info.Title);
        Icon(where, info.Frame);
        if (!IsHexColour(info.Color)) Problem(where + ": colour is not RRGGBB");
    }
}

void CatalogueCheck::CheckScreens() {
    // Each table has a block of its own instead of an early return, so one that fails to load is
    // reported and the following ones are still checked.
    if (const MoreGiftData* gifts = LoadCatalogue<MoreGiftData>(MoreGiftData::kPath, m_problems)) {
        if (gifts->Count() != kMoreGiftMilestones) Problem(Fmt("MoreGiftData: %d milestones", gifts->Count()));
        if (gifts->TotalAdsPerDay <= 0 || gifts->RewardCoinPerAds <= 0) Problem("MoreGiftData: ads pay nothing");
        int last = 0;
        for (const MoreGiftInfo& info : gifts->listInfo) {
            const std::string where = Fmt("MoreGiftData: milestone %d", info.Id);
            // Thresholds must rise strictly from above 0, so 5, 10, 10 reports the third
            // milestone.
            if (info.AdsRequire <= last) Problem(where + ": thresholds do not rise");
            last = info.AdsRequire;
            Items(where, info.Items);
        }
    }
    if (const MonthlyPassData* pass = LoadCatalogue<MonthlyPassData>(MonthlyPassData::kPath, m_problems)) {
        Offer("MonthlyPassData", static_cast<int>(pass->IapName));
        Item("MonthlyPassData buy reward", pass->BuyReward.Type, pass->BuyReward.Value);
        Items("MonthlyPassData day reward", pass->DayReward);
        if (pass->durationDays <= 0) Problem("MonthlyPassData: the pass lasts no day");
    }
    if (const OfferData* offers = LoadCatalogue<OfferData>(OfferData::kPath, m_problems)) {
        if (offers->Count() != kOfferPacks) Problem(Fmt("OfferData: %d packs", offers->Count()));
        for (int i = 0; i < offers->Count(); ++i) {
            const OfferInfo& info = offers->Get(i);
            const std::string where = Fmt("OfferData: pack %d", i);
            Term(where, info.Name);
            Term(where, info.Describe);
            // The term is put together from the field: a Precent of "50" asks for "offer_sale_50".
            // A new value in the table therefore needs a matching localisation key.
            Term(where, "offer_sale_" + info.Precent);
            Offer(where, static_cast<int>(info.IapName));
            Items(where, info.Items);
        }
    }
    if (const DonateData* donate = LoadCatalogue<DonateData>(DonateData::kPath, m_problems)) {
        if (donate->Count() != kDonatePacks) Problem(Fmt("DonateData: %d packs", donate->Count()));
        for (int i = 0; i < donate->Count(); ++i) {
            const DonateInfo& info = donate->Get(i);
            const std::string where = Fmt("DonateData: pack %d", i);
            Term(where, info.Name);
            Term(where, info.Description);
            Offer(where, static_cast<int>(info.IapName));
            Items(where, info.Items);
        }
    }
    if (const SaleFighterData* sale = LoadCatalogue<SaleFighterData>(SaleFighterData::kPath, m_problems)) {
        // Each pair holds two offers, the usual one and the one for the sale, and both must be
        // real ids.
        for (const IAP_Pair* pair : {&sale->iapFighter4, &sale->iapFighter5, &sale->iapFighter6, &sale->iapFighter7,
                                     &sale->iapFighter4Skin, &sale->iapFighter5Skin}) {
            Offer("SaleFighterData original", static_cast<int>(pair->Original));
            Offer("SaleFighterData sale", static_cast<int>(pair->Sale));
        }
        if (sale->TimeSale <= 0.0f) Problem("SaleFighterData: the sale lasts no time");
    }
}

void CatalogueCheck::CheckMusic() {
    // The music record belongs to the audio front; its table is checked as plain JSON.
    const sky::JsonValue* music = sky::Resources::LoadJson(kMusicPath);
    // The order of the tests matters: the "data" key is read only once the table is known to exist
    // and to contain it.
    if (music == nullptr || !music->contains("data") || !(*music)["data"].is_array()) {
        Problem(std::string(kMusicPath) + ": missing or malformed");
        return;
    }
    std::set<int> slots;
    for (const auto& entry : (*music)["data"]) {
        // An entry without a whole-number Type is skipped here; it comes to light only if its slot
        // is then found to have no track.
        if (entry.contains("Type") && entry["Type"].is_number_integer()) slots.insert(entry["Type"].get<int>());
        if (!entry.contains("Volume") || !entry["Volume"].is_number() || entry["Volume"].get<double>() <= 0.0) {
            Problem(std::string(kMusicPath) + ": an entry plays at no volume");
        }
    }
    // Slots run from 0 to 11. Several entries for one slot and numbers beyond the range are
    // accepted, since the loop only asks whether each expected slot is covered.
    for (int slot = 0; slot < kMusicSlots; ++slot) {
        if (slots.count(slot) == 0) Problem(std::string(kMusicPath) + Fmt(": music slot %d has no track", slot));
    }
}

// Walks a parsed table depth first and looks at each string it holds, whatever the field is
// called. A new table or field is thus covered without a change here, provided that its paths
// start with one of the known prefixes. Object keys are not examined, only values.
void CatalogueCheck::ScanReferences(const std::string& file, const sky::JsonValue& value) {
    if (value.is_object() || value.is_array()) {
        for (const auto& child : value) ScanReferences(file, child);
        return;
    }
    if (!value.is_string()) return;
    const std::string& text = value.get_ref<const std::string&>();
    for (const FileKind& kind : kFileKinds) {
        // Searching backwards from position 0 can match only at the very start, so this is a plain
        // prefix test that does not scan the rest of the string.
        if (text.rfind(kind.prefix, 0) != 0) continue;
        const std::string root = sky::Paths::ResourceRoot();
        const bool found = std::any_of(kind.extensions.begin(), kind.extensions.end(), [&](const char* ext) {
            return sky::Paths::IsFile(sky::Paths::Join(root, text + ext));
        });
        // The pair of table and path is remembered, so a sprite named ten times in one table gives
        // one problem, while another table naming it gives its own. The insert runs only for files
        // that were not found.
        if (!found && m_missingFiles.insert(file + " " + text).second) {
            Problem(file + ": names " + text + ", which does not exist");
        }
    }
}

void CatalogueCheck::CheckFileReferences() {
    const std::filesystem::path root(sky::Paths::ResourceRoot());
    for (const char* folder : kTableFolders) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, ec)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // Directory order is unspecified; sorting keeps the problems in the same order from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            sky::JsonValue table;
            // Messages show the path below the resource root, so they do not depend on where the
            // game is installed.
            const std::string name = std::filesystem::relative(file, root).string();
            if (!sky::Json::Parse(text.str(), table, name)) {
                Problem(name + ": does not parse");
                continue;
            }
            ScanReferences(name, table);
        }
    }
}

// Reads the colours out of the SVG text. Only .svg files are collected, so PNG art is not compared
// with the palette.
void CatalogueCheck::CheckIconPalette() {
    const std::filesystem::path root(sky::Paths::ResourceRoot());
    const std::set<std::string> palette(std::begin(kIconPalette), std::end(kIconPalette));
    const std::set<std::string> space(std::begin(kSpaceShades), std::end(kSpaceShades));
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / kSpriteFolder, ec)) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // Takes a # followed by six or three hex digits and a word boundary. The palette holds
    // six-digit colours only, so the short form #FFF is reported although FFFFFF is allowed; art
    // has to spell colours out.
    const std::regex colour("#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})\\b");
    for (const auto& file : files) {
        // The generic form uses forward slashes on each platform, which the folder prefixes below
        // depend on.
        const std::string name = std::filesystem::relative(file, root).generic_string();
        // The added slash limits the match to that folder: a file under "Sprites/Testing/" would
        // not be skipped.
        if (name.rfind(std::string(kTestSpriteFolder) + "/", 0) == 0) continue;
        const bool background = name.rfind(std::string(kBackgroundFolder) + "/", 0) == 0;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        // Kept per file, so a colour used many times in one drawing is reported once, yet again
        // for the next drawing that uses it.
        std::set<std::string> reported;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), colour); it != std::sregex_iterator(); ++it) {
            std::string hex = (*it)[1].str();
            // The palette is written in upper case and compared exactly, so "ffc93c" must become
            // "FFC93C" first. The unsigned parameter keeps the value within what toupper accepts.
            std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
            if (palette.count(hex) != 0 || (background && space.count(hex) != 0)) continue;
            if (reported.insert(hex).second) Problem(name + ": colour #" + hex + " is not in the icon palette");
        }
    }
}

// Goes from the path to the file to the parsed rig and returns at the first of these that fails,
// since the next step needs it. Missing animations and skins are then all listed, so one run shows
// what a rig lacks.
void CatalogueCheck::CheckRig(const std::string& where, const std::string& path,
                              const std::vector<std::string>& animations, const std::vector<std::string>& skins) {
    if (path.empty()) {
        Problem(where + ": no skeleton");
        return;
    }
    const std::string file = sky::Paths::Join(sky::Paths::ResourceRoot(), path + ".json");
    // A failed open is what tells a missing file from one that is there but does not parse.
    std::ifstream in(file);
    if (!in) {
        Problem(where + ": skeleton " + path + " does not exist");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::shared_ptr<sky::SkeletonData> rig = sky::SkeletonData::Parse(text.str(), path);
    if (rig == nullptr) {
        Problem(where + ": skeleton " + path + " does not parse");
        return;
    }
    for (const std::string& a : animations) {
        if (rig->FindAnimation(a) == nullptr) Problem(where + ": skeleton " + path + " has no animation " + a);
    }
    for (const std::string& k : skins) {
        if (rig->FindSkin(k) == nullptr) Problem(where + ": skeleton " + path + " has no skin " + k);
    }
}

void CatalogueCheck::CheckSkeletons() {
    // Loaded directly and not through LoadCatalogue, because CheckEnemies has already reported
    // this table if it is missing; the boss table below is handled alike.
    if (const EnemyData* enemies = sky::Resources::Load<EnemyData>(EnemyData::kPath)) {
        for (const EnemyInfo& enemy : enemies->data)
            CheckRig(Fmt("EnemyData: enemy %d", enemy.Id), enemy.Skeleton, kEnemyAnimations, kEnemySkins);
    }
    // Every boss names the rig the game draws it with, and that rig is drawn.
    if (const BossData* bosses = sky::Resources::Load<BossData>(BossData::kPath)) {
        for (const std::vector<BossInfo>* list : {&bosses->listBoss, &bosses->listMiniBoss}) {
            for (const BossInfo& boss : *list) {
                const std::string where = Fmt("BossData: boss %d", boss.Id);
                // The path follows from the id: boss 7 must name "Anim/Boss/Boss7".
                const std::string drawn = Fmt("Anim/Boss/Boss%d", boss.Id);
                if (boss.Skeleton != drawn) {
                    Problem(where + ": names skeleton " + boss.Skeleton + ", but the game draws " + drawn);
                    // The rig is not opened when the name is wrong, as its contents would say
                    // nothing about the rig that is drawn.
                    continue;
                }
                CheckRig(where, boss.Skeleton, kBossAnimations, kBossSkins);
            }
        }
    }
    // No earlier check loads the fighter table, so here a failure does have to be recorded.
    const FighterData* fighters = LoadCatalogue<FighterData>(FighterData::kPath, m_problems);
    if (fighters == nullptr) return;
    if (fighters->Count() != kFighterCount) Problem(Fmt("FighterData: %d fighters", fighters->Count()));
    for (const FighterInfo& fighter : fighters->listInfo) {
        CheckRig(Fmt("FighterData: fighter %d", static_cast<int>(fighter.Type)), fighter.SkeletonAsset,
                 kFighterAnimations, kFighterSkins);
    }
}

// Starts from the rig files on disk and not from the tables, so a rig that no table names is
// checked as well.
void CatalogueCheck::CheckRigSprites() {
    const std::filesystem::path root(sky::Paths::ResourceRoot());
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / kRigFolder, ec)) {
        // Comparing the parent folder leaves out files lying directly in Anim/ and keeps those in
        // its subfolders at whatever depth.
        if (entry.path().extension() == ".json" && entry.path().parent_path() != root / kRigFolder)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, root).generic_string();
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::shared_ptr<sky::SkeletonData> rig = sky::SkeletonData::Parse(text.str(), name);
        if (rig == nullptr) {
            Problem(name + ": does not parse");
            continue;
        }
        // Skins often share parts; the set makes each sprite of a rig tested and reported once.
        std::set<std::string> sprites;
        for (const sky::SkinData& skin : rig->skins()) {
            for (const auto& [key, attachment] : skin.attachments) sprites.insert(attachment.sprite);
        }
        for (const std::string& sprite : sprites) {
            const bool found = std::any_of(std::begin(kArtExtensions), std::end(kArtExtensions), [&](const char* ext) {
                // An attachment's sprite is a path from the resource root without an extension,
                // not one relative to the rig's own folder.
                return sky::Paths::IsFile(sky::Paths::Join(root.string(), sprite + ext));
            });
            if (!found) Problem(name + ": draws " + sprite + ", which does not exist");
        }
    }
}

void CatalogueCheck::CheckLevels() {
    const TempLevelData* campaign = TempLevelData::Load(TempLevelData::kCampaignPath);
    const TempLevelData* bosses = TempLevelData::Load(TempLevelData::kBossPath);
    const TempLevelData* test = TempLevelData::Load(TempLevelData::kTestFighterPath);
    // The rules that hold for all three level tables stand here; what applies to only one of them
    // follows after the calls.
    auto walk = [this](const char* name, const TempLevelData* table) {
        if (table == nullptr) {
            Problem(std::string(name) + ": missing or malformed");
            return;
        }
        // The table's own findings are taken over with its name in front, so they can be told
        // apart in the common list.
        for (std::string& p : table->Problems()) Problem(std::string(name) + ": " + p);
        for (const InfoLevel& level : table->Data) {
            const std::string where = std::string(name) + Fmt(": level %d", level.LevelId);
            if (level.GetCountWave() == 0) Problem(where + ": no wave");
            for (const InfoLevel::Basic& w : level.basic) {
                // Formations are numbered from 1 to 52, so a wave left at 0 is reported.
                if (w.TypeOfWave < 1 || w.TypeOfWave > kFormations)
                    Problem(where + Fmt(": formation %d", w.TypeOfWave));
                if (w.mypresent.size() != InfoLevel::kPresentKinds) Problem(where + ": present chances are not 9");
            }
            for (const InfoLevel::BOSS& w : level.Boss) {
                // If the boss table did not load, m_bossIds is empty and each boss wave is
                // reported here in addition to the missing table.
                if (m_bossIds.count(w.ID_BOSS) == 0)
                    Problem(where + Fmt(": boss %d is not in the catalogue", w.ID_BOSS));
                // In a boss wave the field of this name follows another rule: only 0 or 30 is
                // accepted, not the formation range.
                if (w.TypeOfWave != 0 && w.TypeOfWave != 30) Problem(where + Fmt(": boss item %d", w.TypeOfWave));
            }
        }
    };
    walk(TempLevelData::kCampaignPath, campaign);
    walk(TempLevelData::kBossPath, bosses);
    walk(TempLevelData::kTestFighterPath, test);
    if (bosses != nullptr) {
        if (bosses->Count() != kAllBosses) Problem(Fmt("BossLevels: %d levels", bosses->Count()));
        for (int id = 0; id < bosses->Count(); ++id) {
            const InfoLevel& level = bosses->Data[static_cast<size_t>(id)];
            // A boss level's position is its boss's id, so level 5 needs at least one wave with
            // ID_BOSS 5. Other bosses may appear beside it.
            const bool fightsIt = std::any_of(level.Boss.begin(), level.Boss.end(),
                                              [id](const InfoLevel::BOSS& w) { return w.ID_BOSS == id; });
            if (!fightsIt) Problem(Fmt("BossLevels: level %d does not fight its boss", id));
        }
    }
    // Must be set before the comparisons below and before CheckDailyChallenger. It is 0 when the
    // campaign did not load, and the boss and level-list tests below then measure against an empty
    // campaign.
    m_campaignLevels = campaign ? campaign->Count() : 0;
    if (const BossData* bossData = sky::Resources::Load<BossData>(BossData::kPath)) {
        for (const BossInfo& boss : bossData->listBoss) {
            // LevelUnlock is a level index counted from 0: with 100 levels the last index is 99,
            // so 100 is reported.
            if (boss.LevelUnlock >= m_campaignLevels)
                Problem(Fmt("BossData: boss %d unlocks after the last level", boss.Id));
        }
    }
    if (const LevelUIData* ui = LoadCatalogue<LevelUIData>(LevelUIData::kPath, m_problems)) {
        if (ui->Count() != m_campaignLevels) {
            Problem(sky::Log::Format("LevelUIData: %d levels for %d campaign levels", ui->Count(), m_campaignLevels));
        }
        for (int i = 0; i < ui->Count(); ++i) {
            const LevelInfo& info = ui->listInfo[static_cast<size_t>(i)];
            const std::string where = Fmt("LevelUIData: level %d", i);
            if (info.Id != i) Problem(where + Fmt(" has id %d", info.Id));
            // Equal star demands pass; only a Hell demand below the Hard one is refused.
            if (info.HellStarRequire < info.HardStarRequire) Problem(where + ": Hell asks fewer stars than Hard");
            // The two tables may differ in length, so the index is tested against the campaign
            // before its level is read; the surplus rows were covered by the count message above.
            if (campaign != nullptr && i < campaign->Count() &&
                campaign->Data[static_cast<size_t>(i)].GetCountWave() != info.TotalWave) {
                Problem(where + Fmt(": shows %d waves but the level has a different count", info.TotalWave));
            }
        }
    }
    const Game::Core::DifficultConfig* config = Game::Core::DifficultConfig::Load();
    if (config == nullptr) Problem(std::string(Game::Core::DifficultConfig::kPath) + ": missing or malformed");
    if (config != nullptr) {
        for (size_t i = 0; i < config->data.size(); ++i) {
            // An entry's position must equal its difficulty's number, so that the list can be
            // indexed by difficulty.
            if (static_cast<size_t>(config->data[i].Type) != i)
                Problem(Fmt("DifficultConfig: entry %d is another difficulty", static_cast<int>(i)));
            // Health of 0 or below would leave enemies with none, so it must be positive.
            if (config->data[i].Basic.health <= 0.0f)
                Problem(Fmt("DifficultConfig: entry %d leaves enemies no health", static_cast<int>(i)));
        }
        // The loop above takes the list at its real length, so a missing or surplus entry shows
        // only in this comparison.
        if (config->data.size() != Game::Core::DifficultConfig::kDifficulties)
            Problem("DifficultConfig: not three difficulties");
    }
}

}  // namespace Game::Data
