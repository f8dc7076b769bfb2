#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// One entry of the SDK event log: a call the game made into an SDK, a callback the SDK made, or
// a note (a dropped event, a load before consent, ...).
struct SdkEvent {
    long long frame = 0;
    double realTime = 0.0;
    std::string sdk;   // "mediation", "adnetwork", "analytics", ...
    std::string kind;  // "call", "callback" or "note"
    std::string name;
    nlohmann::ordered_json args = nlohmann::ordered_json::object();
};

// Every SDK stand-in writes here: in memory for tests and the developer panel, and as JSON lines
// to a file (interactive runs: "sdk_events.jsonl" in the data directory; headless: only when a
// test names a file).
class SdkEventLog : public EngineService {
public:
    SdkEventLog();

    static SdkEventLog& Get();

    void Record(const std::string& sdk, const std::string& kind, const std::string& name,
                nlohmann::ordered_json args = nlohmann::ordered_json::object());
    void Call(const std::string& sdk, const std::string& name, nlohmann::ordered_json args = nlohmann::ordered_json::object()) {
        Record(sdk, "call", name, std::move(args));
    }
    void Callback(const std::string& sdk, const std::string& name,
                  nlohmann::ordered_json args = nlohmann::ordered_json::object()) {
        Record(sdk, "callback", name, std::move(args));
    }
    void Note(const std::string& sdk, const std::string& name, nlohmann::ordered_json args = nlohmann::ordered_json::object()) {
        Record(sdk, "note", name, std::move(args));
    }

    const std::vector<SdkEvent>& events() const { return m_events; }
    // Entries of one SDK (and kind / name when not empty), in order.
    std::vector<SdkEvent> Find(const std::string& sdk, const std::string& kind = {}, const std::string& name = {}) const;
    int Count(const std::string& sdk, const std::string& kind, const std::string& name) const;
    void Clear() { m_events.clear(); }

    // Empty path: memory only. Returns false when the file cannot be opened.
    bool SetFile(const std::string& path);
    const std::string& filePath() const { return m_path; }

    // Keeps the memory log bounded in long sessions (the file keeps everything).
    static constexpr size_t kMaxInMemory = 20000;

private:
    std::vector<SdkEvent> m_events;
    std::unique_ptr<std::ofstream> m_file;
    std::string m_path;
};

}  // namespace sky
