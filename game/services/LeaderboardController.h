#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/net/HttpResponse.h"
#include "game/save/InfoUser.h"

namespace Game::Services {

// The list answer of the leaderboard service, in rank order.
struct DataPull {
    std::vector<Game::Save::InfoUser> data;
};

SKY_RECORD(DataPull, data)

// The client of the maker's leaderboard service: posts the player's identity with the best wave
// count and fetches the global list. The host is a setting ("leaderboard_host", reached over
// HTTPS when given without a scheme); without it every request fails at once and the game plays on.
class LeaderboardController {
public:
    using WebCallback = std::function<void(const sky::HttpResponse&)>;

    static constexpr const char* kHostKey = "leaderboard_host";
    static constexpr const char* kPostPath = "/zorvex/api/user/index.php";
    static constexpr const char* kListPath = "/zorvex/api/user/leaderboard.php";
    static constexpr double kListTimeoutSeconds = 5.0;

    static std::string PostAddress();
    static std::string ListAddress();

    // Posts the stored identity of the endless save. `host` is kept for the record only: a post
    // always runs to its end, so a list asked for meanwhile never waits on a post that was dropped.
    static void PostInfoUser(const sky::Object* host);
    static void PostInfoUser(const Game::Save::InfoUser& info);
    // Fetches the list for `host`, whose end cancels the request (no callback then). While a post
    // is under way the fetch waits for it, so the list already holds the best just posted.
    static void GetLeaderboardGlobal(const sky::Object* host, WebCallback cbSuccess, WebCallback cbError);

    // Plugs the posts into the endless save's leaderboard link.
    static void LinkSaves();

    // Posts sent and not answered yet; fetches waiting for them.
    static int PostsInFlight();
    static int FetchesWaiting();

    // Reads a list answer: false when it is not a list record. Names are made fit to show.
    static bool ReadDataPull(const std::string& text, DataPull& out);
    // A name from the service as it may be drawn: valid UTF-8 only, no control characters, at most
    // the name length limit of the endless save.
    static std::string DisplayName(const std::string& name);
};

}  // namespace Game::Services
