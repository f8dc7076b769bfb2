/*
 * Draws the day's set of commissions and answers lookups on the commission catalogue. The draw
 * takes one kind from each of the first three pools and kDrawFromLastPool from the fourth, carries
 * the list of kinds drawn so far from pool to pool so that none comes twice, then shuffles it.
 * Checked registers Problems as the catalogue's validator before reading it through Asset;
 * Problems tests the rules the draw and the lookups lean on.
 */
#include "game/data/DailyCommissionData.h"

#include <algorithm>
#include <set>

#include "engine/core/Resources.h"

#include "game/collection/ListExtensions.h"
#include "game/collection/RVDebug.h"
#include "game/collection/RandomUtilities.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<DailyCommissionData> DailyCommissionData::Asset(DailyCommissionData::kPath);

namespace {

bool Contains(const std::vector<int>& values, int v) { return std::find(values.begin(), values.end(), v) != values.end(); }

// Draws one candidate of the pool; a kind already drawn today is skipped and the next candidate
// (wrapping round) taken instead. -1 when every candidate is already drawn.
int DrawFresh(const std::vector<DailyProbability>& pool, const std::vector<int>& drawn) {
    // An empty pool has no position to pick, so it gives the same -1 as an exhausted one.
    if (pool.empty()) return -1;
    // Positions are drawn instead of entries so the search can walk on from the pick: with four
    // candidates and start 2 it tries 2, 3, 0, 1.
    std::vector<int> positions(pool.size());
    for (size_t i = 0; i < pool.size(); ++i) positions[i] = static_cast<int>(i);
    const int start = Tovrin::Collection::RandomUtilities::RandomElement(positions);
    for (size_t step = 0; step < pool.size(); ++step) {
        const int pos = static_cast<int>((static_cast<size_t>(start) + step) % pool.size());
        const int kind = static_cast<int>(pool[static_cast<size_t>(pos)].Type);
        if (!Contains(drawn, kind)) return pos;
    }
    return -1;
}

void FindRepeats(const std::vector<DailyProbability>& pool, const char* name, std::vector<std::string>& problems) {
    std::set<int> seen;
    for (const DailyProbability& p : pool) {
        // insert reports false for a kind already seen, so a kind listed three times yields two
        // problems.
        if (!seen.insert(static_cast<int>(p.Type)).second) {
            problems.push_back(sky::Log::Format("%s lists commission kind %d twice", name, static_cast<int>(p.Type)));
        }
    }
}

}  // namespace

const DailyCommissionData* DailyCommissionData::Checked() {
    // The initialiser of a local static runs once, so the validator is registered on the first
    // call only, ahead of the read below.
    static const bool registered = [] {
        sky::Resources::SetValidator<DailyCommissionData>([](const DailyCommissionData& d) { return d.Problems(); });
        return true;
    }();
    (void)registered;
    return Asset.Value();
}

const DailyCommissionTask* DailyCommissionData::GetTask(int id) const {
    // Negative ids must stop here, since the cast to size_t would turn them into huge indexes.
    if (id < 0 || id >= TargetCount()) {
        RVDebug::LogWarning(sky::Log::Format("DailyCommissionData: no milestone %d", id));
        return nullptr;
    }
    return &targets[static_cast<size_t>(id)];
}

// An unknown milestone gives 0, after GetTask has logged it.
int DailyCommissionData::GetTaskRequire(int id) const {
    const DailyCommissionTask* task = GetTask(id);
    return task != nullptr ? task->Target : 0;
}

// A kind that isn't listed gets the first entry, so the result's Type can differ from the one
// asked for; null means an empty catalogue.
const DailyCommissionInfo* DailyCommissionData::Get(DailyCommissionType type) const {
    if (listInfo.empty()) {
        RVDebug::LogError("DailyCommissionData: the commission catalogue is empty");
        return nullptr;
    }
    for (const DailyCommissionInfo& info : listInfo) {
        if (info.Type == type) return &info;
    }
    return &listInfo.front();
}

std::string DailyCommissionData::GetTerm(DailyCommissionType type) const {
    for (const DailyCommissionTerm& term : listTerms) {
        if (term.Type == type) return term.Term;
    }
    return {};
}

// An unknown id silently becomes PlayIn30Mins, so the result doesn't prove that the id exists.
DailyCommissionType DailyCommissionData::GetType(int id) const {
    for (const DailyCommissionInfo& info : listInfo) {
        if (info.Id == id) return info.Type;
    }
    return DailyCommissionType::PlayIn30Mins;
}

std::vector<int> DailyCommissionData::GetRandomDaily() const {
    std::vector<int> drawn;
    for (const auto* pool : {&randomQuest1, &randomQuest2, &randomQuest3}) {
        const int pos = DrawFresh(*pool, drawn);
        if (pos < 0) {
            RVDebug::LogWarning("DailyCommissionData: a draw pool has no kind left to draw today");
            // A dry pool costs one commission and the other pools still draw, so the list can come
            // out short.
            continue;
        }
        drawn.push_back(static_cast<int>((*pool)[static_cast<size_t>(pos)].Type));
    }
    // A copy, because drawn entries are erased from it and the catalogue must stay whole for the
    // next draw.
    std::vector<DailyProbability> rest = randomQuest4;
    for (int n = 0; n < kDrawFromLastPool; ++n) {
        const int pos = DrawFresh(rest, drawn);
        if (pos < 0) {
            RVDebug::LogWarning("DailyCommissionData: the last draw pool ran out of kinds for today");
            // Further tries would fail too: every kind left in rest is already drawn.
            break;
        }
        drawn.push_back(static_cast<int>(rest[static_cast<size_t>(pos)].Type));
        // Were the entry left in, a later pick landing on it would pass to its successor and
        // favour that one.
        rest.erase(rest.begin() + pos);
    }
    // Without this the first three places would follow the order of the pools.
    Tovrin::Collection::ListExtensions::Shuffle(drawn);
    return drawn;
}

std::vector<std::string> DailyCommissionData::Problems() const {
    std::vector<std::string> problems;
    std::set<int> ids;
    std::set<int> kinds;
    for (const DailyCommissionInfo& info : listInfo) {
        const int kind = static_cast<int>(info.Type);
        if (!ids.insert(info.Id).second) problems.push_back(sky::Log::Format("commission id %d is used twice", info.Id));
        if (!kinds.insert(kind).second) problems.push_back(sky::Log::Format("commission kind %d is listed twice", kind));
        // The draw hands out kinds and looks them up as ids.
        if (info.Id != kind) problems.push_back(sky::Log::Format("commission id %d carries kind %d", info.Id, kind));
    }
    FindRepeats(randomQuest1, "randomQuest1", problems);
    FindRepeats(randomQuest2, "randomQuest2", problems);
    FindRepeats(randomQuest3, "randomQuest3", problems);
    FindRepeats(randomQuest4, "randomQuest4", problems);
    std::set<int> pooled;
    for (const auto* pool : {&randomQuest1, &randomQuest2, &randomQuest3, &randomQuest4}) {
        // The set folds repeats within one pool, which FindRepeats has already reported, so they
        // aren't mistaken for a kind shared between pools.
        std::set<int> own;
        for (const DailyProbability& p : *pool) own.insert(static_cast<int>(p.Type));
        for (int kind : own) {
            if (!pooled.insert(kind).second) problems.push_back(sky::Log::Format("kind %d sits in more than one pool", kind));
            if (kinds.count(kind) == 0) problems.push_back(sky::Log::Format("pooled kind %d has no commission", kind));
        }
    }
    if (randomQuest1.empty() || randomQuest2.empty() || randomQuest3.empty() ||
        randomQuest4.size() < static_cast<size_t>(kDrawFromLastPool)) {
        problems.emplace_back("the draw pools are too small for eight commissions");
    }
    return problems;
}

}  // namespace Game::Data
