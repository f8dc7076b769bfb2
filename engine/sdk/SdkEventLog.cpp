/*
 * Records SDK traffic as events in memory and, when a file is set, also as one JSON line per
 * event. Call, Callback and Note all end in Record, which writes the file line first and then
 * moves the event into the bounded memory list. Find and Count search that list only, so they miss
 * entries already trimmed from it.
 */
#include "engine/sdk/SdkEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Paths.h"

namespace sky {

SdkEventLog::SdkEventLog() {
    Engine& engine = Engine::Get();
    if (!engine.IsHeadless()) {
        std::string dir = Paths::UserDataDir();
        if (!dir.empty()) SetFile(Paths::Join(dir, "sdk_events.jsonl"));
    }
}

SdkEventLog& SdkEventLog::Get() { return Engine::Get().GetService<SdkEventLog>(); }

void SdkEventLog::Record(const std::string& sdk, const std::string& kind, const std::string& name,
                         nlohmann::ordered_json args) {
    SdkEvent e;
    e.frame = Time::frameCount();
    e.realTime = Time::realtimeSinceStartup();
    e.sdk = sdk;
    e.kind = kind;
    e.name = name;
    e.args = std::move(args);
    // The second test skips writing once the stream has failed; the memory log carries on.
    if (m_file && *m_file) {
        nlohmann::ordered_json line;
        line["frame"] = e.frame;
        line["time"] = e.realTime;
        line["sdk"] = e.sdk;
        line["kind"] = e.kind;
        line["name"] = e.name;
        line["args"] = e.args;
        // Replacement of invalid UTF-8 instead of an exception: argument texts come from outside.
        *m_file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // Flushed per event, so lines already recorded are not left in the stream's buffer if the
        // run ends abruptly.
        m_file->flush();
    }
    // Drops the oldest half in one go rather than one entry per call: at 20000 entries the first
    // 10000 go, and the new one makes 10001.
    if (m_events.size() >= kMaxInMemory) m_events.erase(m_events.begin(), m_events.begin() + kMaxInMemory / 2);
    m_events.push_back(std::move(e));
}

std::vector<SdkEvent> SdkEventLog::Find(const std::string& sdk, const std::string& kind, const std::string& name) const {
    std::vector<SdkEvent> out;
    for (const auto& e : m_events) {
        if (e.sdk == sdk && (kind.empty() || e.kind == kind) && (name.empty() || e.name == name)) out.push_back(e);
    }
    return out;
}

// Unlike in Find, an empty kind or name is no wildcard here; all three must match exactly.
int SdkEventLog::Count(const std::string& sdk, const std::string& kind, const std::string& name) const {
    int n = 0;
    for (const auto& e : m_events) {
        if (e.sdk == sdk && e.kind == kind && e.name == name) ++n;
    }
    return n;
}

bool SdkEventLog::SetFile(const std::string& path) {
    // The old file is closed first, so a failed open leaves the log memory-only with an empty
    // path. An existing file is appended to.
    m_file.reset();
    m_path.clear();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) {
        Log::Warningf("SDK log: cannot open %s", path.c_str());
        return false;
    }
    m_file = std::move(f);
    m_path = path;
    return true;
}

}  // namespace sky
