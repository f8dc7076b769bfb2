#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace VMSDK {

// Loads the list of the studio's other games (XML from the web) into QZ_Interface, once, on its
// first frame. No answer, an error page or a malformed list leaves the promotion empty.
class QZ_Pelvane : public sky::Behaviour {
public:
    static constexpr const char* kListPath = "/more_game/files/android.xml";
    // The host of the list (a setting); with none the web API's host serves it.
    static constexpr const char* kHostKey = "more_games_host";
    // A list is a few dozen entries: anything bigger is refused before it is parsed.
    static constexpr size_t kMaxListBytes = 256u * 1024u;
    // At most this many games are kept, so the icon cache stays small.
    static constexpr size_t kMaxGames = 50;
    static constexpr double kTimeoutSeconds = 15.0;

    // The running application's id.
    std::string IdGame;

    void Start() override;
    bool IsLoaded() const { return m_loaded; }

    // Reads a list answer into QZ_Interface; false (logged) when it holds no usable game.
    bool ReadList(const std::string& text);

private:
    sky::Routine IE_Load();
    bool m_started = false;
    bool m_loaded = false;
};

}  // namespace VMSDK
