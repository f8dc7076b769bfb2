#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace sky {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

// The engine's one log. Lines go to stderr and, once a file is opened, to the log file; extra
// sinks (the developer panel, tests) can listen. Nothing here ever throws.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void Info(std::string_view msg, const Object* context = nullptr);
    static void Warning(std::string_view msg, const Object* context = nullptr);
    static void Error(std::string_view msg, const Object* context = nullptr);
    static void Exception(std::string_view msg, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view msg, const Object* context = nullptr);

    // printf-style forms.
    static void Infof(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warningf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Errorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    static std::string Vformat(const char* fmt, va_list args);
    static std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // Positional formatting: "{0} of {1}" with the arguments as text.
    static std::string Positional(std::string_view fmt, std::initializer_list<std::string> args);

    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetMinLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);

    // Adds a listener; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace sky
