/*
 * Posts the player's identity record and fetches the leaderboard list, holding a fetch back while
 * a post is unanswered. The engine service keeps the post ids and the waiting fetches. A fetch
 * goes straight to SendFetch or joins the waiting list; the end of a post, good or bad, calls
 * ReleaseWaiting, which sends the waiting ones once no post is pending. The text of a list answer
 * is turned into records separately by ReadDataPull, which the caller runs.
 */
#include "game/services/LeaderboardController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/net/Url.h"
#include "engine/ui/Utf8.h"
#include "game/collection/RVDebug.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveLinks.h"

namespace Game::Services {

namespace {

// The host is held as a Ref because a fetch can outlive its screen while it waits; SendFetch reads
// it again and drops the fetch, with neither callback run, if the host is gone.
struct WaitingFetch {
    sky::Ref<sky::Object> host;
    LeaderboardController::WebCallback ok;
    LeaderboardController::WebCallback fail;
};

// The requests of the running engine: posts not answered yet and the fetches waiting on them.
struct LeaderboardState : sky::EngineService {
    std::vector<uint64_t> posts;
    std::vector<WaitingFetch> waiting;
};

LeaderboardState& State() { return sky::Engine::Get().GetService<LeaderboardState>(); }

std::string Address(const char* path) {
    std::string host = sky::NetSettings::Get().Value(LeaderboardController::kHostKey);
    if (host.empty()) return path;
    if (sky::Url::Scheme(host).empty()) host = "https://" + host;
    return sky::Url::Join(host, path);
}

std::string FailureText(const sky::HttpResponse& r) {
    if (r.networkError) return r.error;
    return "HTTP " + std::to_string(r.status);
}

// Ids leave the list only here, by asking Http, so it may still hold answered posts between calls.
// Code that tests or counts the posts must prune first, or a finished post would hold lists back.
void PrunePosts(LeaderboardState& state) {
    const sky::Http& http = sky::Http::Get();
    state.posts.erase(std::remove_if(state.posts.begin(), state.posts.end(), [&](uint64_t id) { return !http.IsPending(id); }),
                      state.posts.end());
}

void SendFetch(WaitingFetch fetch) {
    const sky::Object* host = fetch.host.get();
    if (host == nullptr) return;  // the screen went away while it waited
    const std::string url = LeaderboardController::ListAddress();
    sky::Log::Info("=====> URL: " + sky::Url::StripQuery(url));
    sky::HttpRequest request = sky::HttpRequest::Get(url, LeaderboardController::kListTimeoutSeconds);
    request.base = LeaderboardController::kHostKey;
    // Passing the host ties the request to it, unlike a post, which is sent with a null owner.
    sky::Http::Get().Send(std::move(request), host,
                          [ok = std::move(fetch.ok), fail = std::move(fetch.fail)](const sky::HttpResponse& r) {
                              if (r.Ok()) {
                                  if (ok) ok(r);
                              } else {
                                  RVDebug::LogWarning("Leaderboard list failed: " + FailureText(r));
                                  if (fail) fail(r);
                              }
                          });
}

// Sends the fetches that waited, once no post is under way.
void ReleaseWaiting() {
    LeaderboardState& state = State();
    // This runs inside the callback of a post, so that post must no longer count as pending by
    // then; otherwise the waiting fetches would stay until a later post ends.
    PrunePosts(state);
    if (!state.posts.empty()) return;
    // The list is moved out before sending, so a fetch queued while the loop runs goes into
    // state.waiting and cannot invalidate the iteration.
    std::vector<WaitingFetch> ready = std::move(state.waiting);
    state.waiting.clear();
    for (WaitingFetch& fetch : ready) SendFetch(std::move(fetch));
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string LeaderboardController::PostAddress() { return Address(kPostPath); }
std::string LeaderboardController::ListAddress() { return Address(kListPath); }

void LeaderboardController::PostInfoUser(const sky::Object* /*host*/) {
    auto* save = Game::Save::PlayerSave::Instance();
    Game::Save::EndlessSave* endless = save != nullptr ? save->ENDLESS() : nullptr;
    if (endless == nullptr) {
        RVDebug::LogWarning("Leaderboard: no endless save; nothing posted");
        return;
    }
    PostInfoUser(endless->InfoUser());
}

void LeaderboardController::PostInfoUser(const Game::Save::InfoUser& info) {
    RVDebug::Log(std::string("====> CAN PUT: ") + "True");
    if (info.GUID.empty()) {
        RVDebug::LogWarning("Leaderboard: the identity is not made yet; nothing posted");
        return;
    }
    sky::HttpRequest request = sky::HttpRequest::Post(PostAddress(), sky::Json::Write(info), "application/json");
    request.base = kHostKey;
    request.Header("Content-Type", "application/json");
    // Bound to the engine rather than the save: a post always ends, and its end lets waiting lists go.
    const uint64_t id = sky::Http::Get().Send(std::move(request), nullptr, [](const sky::HttpResponse& r) {
        if (r.Ok()) {
            sky::Log::Info("Save success:: " + r.text);
        } else {
            sky::Log::Error("Save failed:: " + FailureText(r));
        }
        ReleaseWaiting();
    });
    // The id is known only after Send returns. Should the post have ended by then, the late entry
    // is removed at the next prune.
    State().posts.push_back(id);
}

void LeaderboardController::GetLeaderboardGlobal(const sky::Object* host, WebCallback cbSuccess, WebCallback cbError) {
    // Without a host the call ends here and neither callback runs.
    if (host == nullptr) return;
    LeaderboardState& state = State();
    PrunePosts(state);
    WaitingFetch fetch{sky::Ref<sky::Object>(host), std::move(cbSuccess), std::move(cbError)};
    if (state.posts.empty()) {
        SendFetch(std::move(fetch));
        return;
    }
    RVDebug::Log("Leaderboard: the list waits for the post under way");
    state.waiting.push_back(std::move(fetch));
}

void LeaderboardController::LinkSaves() {
    // The link hands over the record itself, so this path skips the endless save lookup that the
    // host overload makes.
    Game::Save::SaveLinks::Get().postInfoUser = [](const Game::Save::InfoUser& info) { PostInfoUser(info); };
}

int LeaderboardController::PostsInFlight() {
    LeaderboardState& state = State();
    PrunePosts(state);
    return static_cast<int>(state.posts.size());
}

int LeaderboardController::FetchesWaiting() { return static_cast<int>(State().waiting.size()); }

// The answer is parsed into a local and moved to `out` at the end, so a failed read leaves the
// caller's list as it was.
bool LeaderboardController::ReadDataPull(const std::string& text, DataPull& out) {
    // One name in a broken encoding must not cost the whole list: drop the broken bytes first.
    const std::string clean = sky::Utf8::Sanitize(text);
    DataPull answer;
    if (!sky::Json::Read(clean, answer, "leaderboard list")) return false;
    for (Game::Save::InfoUser& entry : answer.data) entry.PlayerName = DisplayName(entry.PlayerName);
    out = std::move(answer);
    return true;
}

// Control characters go before the cut, so they do not use up the length limit: "A", tab, "B"
// counts as "AB". Bytes of multi-byte UTF-8 characters are all 0x80 or above, so the byte-by-byte
// filter never splits one.
std::string LeaderboardController::DisplayName(const std::string& name) {
    std::string clean;
    for (char c : sky::Utf8::Sanitize(name)) {
        if (!IsControl(static_cast<unsigned char>(c))) clean.push_back(c);
    }
    return sky::Utf8::Truncate(clean, static_cast<size_t>(Game::Save::EndlessSave::kMaxPlayerNameLength));
}

}  // namespace Game::Services
