/*
 * Fetches an XML list of games once and hands the usable entries to QZ_Interface as two
 * index-aligned lists, links and icons. Start launches the IE_Load routine, which waits for the
 * answer and gives its text to ReadList to parse, filter and publish. IdGame has to be filled
 * before ReadList runs, because the filter compares store ids with it.
 */
#include "game/services/QZ_Pelvane.h"

#include <utility>
#include <vector>

#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/net/XmlDocument.h"
#include "engine/platform/Device.h"
#include "game/collection/RVDebug.h"
#include "game/services/QZ_Control.h"

namespace VMSDK {

void QZ_Pelvane::Start() {
    // The flag stays set after a failed download, so a further call does not try again.
    if (m_started) return;
    m_started = true;
    StartRoutine("IE_Load", IE_Load());
}

sky::Routine QZ_Pelvane::IE_Load() {
    const sky::NetSettings& settings = sky::NetSettings::Get();
    IdGame = settings.Value(sky::NetSettings::kApplicationId, sky::Device::Get().applicationId());
    sky::HttpRequest request = sky::HttpRequest::Get(kListPath, kTimeoutSeconds);
    request.base = settings.Find(kHostKey) ? kHostKey : sky::NetSettings::kApiHost;
    request.maxResponseBytes = kMaxListBytes;
    sky::HttpResponse response = co_await sky::Http::Send(std::move(request));
    // An error page can arrive with a success status, so its exact text is tested as well.
    if (!response.Ok() || response.text.empty() || response.text == "Page not found") {
        RVDebug::LogWarning("don't load!");
        co_return;
    }
    m_loaded = ReadList(response.text);
}

bool QZ_Pelvane::ReadList(const std::string& text) {
    sky::XmlDocument doc;
    // Network text: no DTD, no entities, a size limit; a broken document gives nothing at all.
    if (!doc.Parse(text, kMaxListBytes)) {
        RVDebug::LogWarning("More games: the list could not be read: " + doc.Error());
        return false;
    }
    const std::vector<sky::XmlNode> apps = doc.SelectNodes("/moregames/app");
    // Returning here, as after a parse error, leaves the games published earlier in place.
    if (apps.empty()) {
        RVDebug::LogWarning(" something else!");
        return false;
    }
    std::vector<std::string> links;
    std::vector<std::string> icons;
    int skipped = 0;
    for (const sky::XmlNode& app : apps) {
        std::string link = app.Child("link").InnerText();
        std::string icon = app.Child("icon").InnerText();
        // A game the button could not show or could not open is left out whole, so the two lists
        // stay index-aligned.
        if (link.empty() || icon.empty() || !QZ_Interface::IsOpenableLink(link) || !sky::Device::IsWebAddress(icon)) {
            ++skipped;
            continue;
        }
        // This game does not promote itself; "com.a.game" is not "com.a.game2".
        if (QZ_Interface::StoreId(link) == IdGame) continue;
        // Entries past the limit count as skipped; the game's own entry above does not.
        if (links.size() >= kMaxGames) {
            ++skipped;
            continue;
        }
        links.push_back(std::move(link));
        icons.push_back(std::move(icon));
    }
    if (skipped > 0) RVDebug::LogFormat("More games: {0} entries without a usable link or icon were left out", skipped);
    // This runs even when no entry survived: the earlier games are then cleared and the result is
    // false.
    QZ_Interface::Current().SetPromotedGames(std::move(links), std::move(icons));
    return !QZ_Interface::Current().linkApp.empty();
}

}  // namespace VMSDK
