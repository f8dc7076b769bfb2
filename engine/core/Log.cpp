/*
 * Turns each message into one tagged line and hands it to stderr, an optional file and any
 * registered sinks. The level functions and the printf-style ones all end in Write, which builds
 * the line, filters it by level and delivers it. Settings, file and sinks live in one process-wide
 * state behind a single mutex, and sinks run after that mutex is released.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace sky {
namespace {

// The functions below hold mutex while touching the other fields. A null file means no log file is
// open, and the ordered map makes sinks run in the order they were added.
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

// A function-local static is built on first use, so logging already works from static initialisers
// elsewhere.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view msg, const Object* context) {
    LogState& s = State();
    std::string line;
    line.reserve(msg.size() + 32);
    line += '[';
    line += LevelName(level);
    line += "] ";
    if (context != nullptr) {
        line += '(';
        line += context->Name();
        line += ") ";
    }
    line += msg;
    std::vector<Sink> sinks;
    {
        // One lock covers both streams, so lines from several threads keep the same order in
        // stderr and the file.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (level < s.minLevel) return;
        if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
        if (s.file != nullptr) {
            std::fprintf(s.file, "%s\n", line.c_str());
            std::fflush(s.file);
        }
        // Copies are called after unlocking because the mutex is not recursive: a sink that logs,
        // or adds or removes sinks, would otherwise deadlock.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, line);
}

void Log::Info(std::string_view msg, const Object* context) { Write(LogLevel::Info, msg, context); }
void Log::Warning(std::string_view msg, const Object* context) { Write(LogLevel::Warning, msg, context); }
void Log::Error(std::string_view msg, const Object* context) { Write(LogLevel::Error, msg, context); }
void Log::Exception(std::string_view msg, const Object* context) {
    Write(LogLevel::Exception, msg, context);
}

// Measures first, then prints. The measuring pass uses a copy because vsnprintf consumes its
// va_list; a format error or an empty result gives an empty string.
std::string Log::Vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

std::string Log::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = Vformat(fmt, args);
    va_end(args);
    return s;
}

#define SKY_LOG_VARIADIC(name, level)            \
    void Log::name(const char* fmt, ...) {       \
        va_list args;                            \
        va_start(args, fmt);                     \
        std::string s = Vformat(fmt, args);      \
        va_end(args);                            \
        Write(level, s);                         \
    }
SKY_LOG_VARIADIC(Infof, LogLevel::Info)
SKY_LOG_VARIADIC(Warningf, LogLevel::Warning)
SKY_LOG_VARIADIC(Errorf, LogLevel::Error)
#undef SKY_LOG_VARIADIC

std::string Log::Positional(std::string_view fmt, std::initializer_list<std::string> args) {
    std::vector<std::string> list(args);
    std::string out;
    for (size_t i = 0; i < fmt.size(); ++i) {
        // With arguments 3 and 10, "{0} of {1}" becomes "3 of 10". Empty or non-numeric
        // placeholders stay as written, and inserted text is not scanned again.
        if (fmt[i] == '{') {
            size_t close = fmt.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view inner = fmt.substr(i + 1, close - i - 1);
                bool digits = !inner.empty();
                size_t index = 0;
                for (char c : inner) {
                    if (c < '0' || c > '9') { digits = false; break; }
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (digits && index < list.size()) {
                    out += list[index];
                    i = close;
                    continue;
                }
            }
        }
        out += fmt[i];
    }
    return out;
}

// The previous file is closed before the new one is opened, so a failed open leaves no log file at
// all.
bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().minLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().toStderr = enabled;
}

int Log::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(State().mutex);
    int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

// A Write that has already copied the sinks can still call this one after removal returns.
void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace sky
