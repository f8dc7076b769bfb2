// Every campaign level and every boss-mode level at Normal, played headless by the scripted test
// player in an optimised build, one row each: the result (won, lost, or stalled when neither came
// within the time limit), the game time, the waves played, the lowest frame budget left (16.7 ms
// less the slowest frame's CPU time), and the warnings and errors the level logged. Ends with a
// failing status when a level stalls or logs an error. `level_sweep_bench campaign 3` runs just
// campaign level 3 (1-based); `boss` the boss-mode levels alone.
// SKY_SWEEP_STILL=1 plays a fighter that never moves (how hard the level is without dodging).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/player/PlayerController.h"
#include "engine/render/Renderer.h"
#include "game/data/DifficultType.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

constexpr int kCampaignLevels = 64;
constexpr int kBossLevels = 30;
constexpr double kLimitSeconds = 15 * 60.0;
constexpr double kBudgetMs = 1000.0 / 60.0;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

struct Row {
    std::string result;
    double gameSeconds = 0.0;
    int waves = 0;
    double budgetLeftMs = kBudgetMs;
    int deaths = 0;
    int revivals = 0;
    std::vector<int> deathWaves;
    std::vector<int> deathSteps;  // the frame of each death
    std::vector<std::string> stuck;  // where the enemies still alive in a stalled level are  // the wave (1-based order) of each death
    std::map<std::string, int> warnings;
    std::map<std::string, int> errors;
};

Row Play(Game::Core::GameMode mode, int level, const std::vector<int>* pictureSteps = nullptr) {
    Row row;
    const int sink = sky::Log::AddSink([&row](sky::LogLevel severity, std::string_view line) {
        if (severity == sky::LogLevel::Warning) ++row.warnings[std::string(line)];
        if (severity >= sky::LogLevel::Error) ++row.errors[std::string(line)];
    });
    {
        sky::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 1000 + static_cast<uint64_t>(level);
        sky::Engine engine(cfg);
        RegisterGameScenes();
        EnsureKeptObjects();
        // The levels before this one are passed, as a player reaching it has them: the first
        // level's endless lives are for a new player only.
        auto* save = Game::Save::PlayerSave::Instance();
        for (int before = 0; before < std::max(level, 1); ++before)
            save->Level_SetState(before, Game::Data::DifficultType::Normal, false);
        // And the upgrades such a player has bought with its winnings: a power level every third
        // level and a bullet level every fourth (the campaign is balanced for this pace).
        const int campaignLevel = mode == Game::Core::GameMode::Boss ? 4 * level + 3 : level;
        save->Fighter_Upgrade(Game::Data::FighterType::Fighter1, std::min(15, campaignLevel / 3),
                              std::min(15, campaignLevel / 4), 0);
        auto* manager = Game::Core::MGameManager::Instance();
        manager->SetMode(mode);
        manager->SetLevel(level);
        if (mode == Game::Core::GameMode::Boss) manager->SetBossID(level);
        manager->SetDifficult(Game::Data::DifficultType::Normal);
        engine.scenes().LoadScene("GameplayScene");
        engine.Step();
        skytest::ScriptedPlayer player(engine);
        // SKY_SWEEP_STILL plays a fighter that never moves and takes no revival instead.
        if (std::getenv("SKY_SWEEP_STILL") != nullptr) {
            player.steer = false;
            player.takeRevivals = false;
        }
        double slowest = 0.0;
        int highestWave = 0;
        // SKY_SWEEP_SHOTS names a folder for pictures of the moments before the fighter's deaths:
        // the level is played again with the same seed and drawn 20 frames and 2 frames before each.
        const char* shots = std::getenv("SKY_SWEEP_SHOTS");
        bool wasLive = false;
        int stepped = 0;
        player.step = [&] {
            const double start = ThreadCpuMs();
            engine.Step(false);
            ++stepped;
            slowest = std::max(slowest, ThreadCpuMs() - start);
            if (WaveManager* runner = WaveManager::Instance()) highestWave = std::max(highestWave, runner->WaveOrder());
            auto* fighter = Game::Core::PlayerController::Instance();
            if (fighter != nullptr && !fighter->IsLive() && wasLive) {
                row.deathWaves.push_back(highestWave);
                row.deathSteps.push_back(stepped);
            }
            wasLive = fighter != nullptr && fighter->IsLive();
            if (shots == nullptr || pictureSteps == nullptr) return;
            for (size_t i = 0; i < pictureSteps->size(); ++i) {
                for (int before : {20, 2}) {
                    if ((*pictureSteps)[i] - before != stepped) continue;
                    sky::Renderer::Get().SaveScreenshot(std::string(shots) + "/" + (mode == Game::Core::GameMode::Boss ? "boss" : "campaign") +
                                                        std::to_string(level + 1) + "_death" + std::to_string(i + 1) + "_less" +
                                                        std::to_string(before) + "frames.png");
                }
            }
        };
        const long long first = engine.time().frame;
        const bool won = player.PlayUntilTheLevelEnds(kLimitSeconds);
        row.result = won ? "won" : skytest::ScriptedPlayer::Ended() ? "lost" : "STALLED";
        if (row.result == "STALLED") {
            // Where what keeps the wave going is.
            WaveManager* runner = WaveManager::Instance();
            InfoWave* wave = runner != nullptr ? runner->InforWave() : nullptr;
            if (wave != nullptr) {
                for (const auto& handle : wave->ListDone) {
                    const Done_DestroyByContact* body = handle.get();
                    if (body == nullptr || !body->gameObject()->activeInHierarchy()) continue;
                    const sky::Vec3 p = body->transform()->position();
                    row.stuck.push_back("(" + std::to_string(p.x).substr(0, 5) + ", " + std::to_string(p.y).substr(0, 5) + ")");
                }
            }
        }
        if (shots != nullptr && row.result == "STALLED")
            sky::Renderer::Get().SaveScreenshot(std::string(shots) + "/" + (mode == Game::Core::GameMode::Boss ? "boss" : "campaign") +
                                                std::to_string(level + 1) + "_stalled.png");
        row.gameSeconds = static_cast<double>(engine.time().frame - first) / 60.0;
        row.waves = highestWave;
        row.budgetLeftMs = kBudgetMs - slowest;
        row.deaths = player.tally().deaths;
        row.revivals = player.tally().revivals;
    }
    sky::Log::RemoveSink(sink);
    return row;
}

void Print(const char* mode, int level, const Row& row) {
    int warnings = 0;
    for (const auto& [line, count] : row.warnings) warnings += count;
    int errors = 0;
    for (const auto& [line, count] : row.errors) errors += count;
    std::printf("%-8s %3d  %-7s %7.1f s  waves %2d  budget left %6.2f ms  deaths %d  revivals %d  warnings %d  errors %d\n",
                mode, level + 1, row.result.c_str(), row.gameSeconds, row.waves, row.budgetLeftMs, row.deaths,
                row.revivals, warnings, errors);
    if (!row.stuck.empty()) {
        std::printf("           enemies left at");
        for (const std::string& at : row.stuck) std::printf(" %s", at.c_str());
        std::printf("\n");
    }
    if (!row.deathWaves.empty()) {
        std::printf("           deaths in waves");
        for (int wave : row.deathWaves) std::printf(" %d", wave);
        std::printf("\n");
    }
    for (const auto& [line, count] : row.warnings) std::printf("           warning x%d: %s\n", count, line.c_str());
    for (const auto& [line, count] : row.errors) std::printf("           ERROR x%d: %s\n", count, line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const int onlyLevel = argc > 2 ? std::atoi(argv[2]) - 1 : -1;
    sky::Log::SetStderrEnabled(false);
    int stalls = 0;
    int errors = 0;
    int wins = 0;
    int played = 0;
    auto sweep = [&](const char* name, Game::Core::GameMode mode, int count) {
        if (!only.empty() && only != name) return;
        for (int level = 0; level < count; ++level) {
            if (onlyLevel >= 0 && level != onlyLevel) continue;
            const Row row = Play(mode, level);
            Print(name, level, row);
            if (std::getenv("SKY_SWEEP_SHOTS") != nullptr && !row.deathSteps.empty()) Play(mode, level, &row.deathSteps);
            ++played;
            wins += row.result == "won" ? 1 : 0;
            stalls += row.result == "STALLED" ? 1 : 0;
            errors += row.errors.empty() ? 0 : 1;
        }
    };
    sweep("campaign", Game::Core::GameMode::Campaign, kCampaignLevels);
    sweep("boss", Game::Core::GameMode::Boss, kBossLevels);
    std::printf("sweep: %d levels, %d won, %d stalled, %d with errors\n", played, wins, stalls, errors);
    return stalls == 0 && errors == 0 ? 0 : 1;
}
