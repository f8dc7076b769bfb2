#pragma once

#include <charconv>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

// The game's logging front. Every call reads the stored switch "Velmora.Debug.Show" (off on a
// fresh install) and forwards to the engine log only while it is on, so testers can turn logging
// on from the developer panel and the next line prints. Format calls use numbered placeholders
// ("{0} of {1}"); the arguments may be texts, numbers, booleans or enumerations. Assertion calls
// print nothing.
class RVDebug {
public:
    static bool IsShow();
    static void Show();
    static void Hide();

    template <class M>
    static void Log(const M& message, const sky::Object* context = nullptr) {
        if (IsShow()) sky::Log::Info(Text(message), context);
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Forward(sky::LogLevel::Info, nullptr, format, args...);
    }
    template <class... Args>
    static void LogFormat(const sky::Object* context, std::string_view format, const Args&... args) {
        Forward(sky::LogLevel::Info, context, format, args...);
    }

    template <class M>
    static void LogWarning(const M& message, const sky::Object* context = nullptr) {
        if (IsShow()) sky::Log::Warning(Text(message), context);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Forward(sky::LogLevel::Warning, nullptr, format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(const sky::Object* context, std::string_view format, const Args&... args) {
        Forward(sky::LogLevel::Warning, context, format, args...);
    }

    template <class M>
    static void LogError(const M& message, const sky::Object* context = nullptr) {
        if (IsShow()) sky::Log::Error(Text(message), context);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Forward(sky::LogLevel::Error, nullptr, format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(const sky::Object* context, std::string_view format, const Args&... args) {
        Forward(sky::LogLevel::Error, context, format, args...);
    }

    // The exception's text; the engine log adds the stack.
    static void LogException(const std::exception& exception, const sky::Object* context = nullptr);

    // Assertions are never printed, whatever the switch says.
    template <class M>
    static void LogAssertion(const M&, const sky::Object* = nullptr) {}
    template <class... Args>
    static void LogAssertionFormat(std::string_view, const Args&...) {}
    template <class... Args>
    static void LogAssertionFormat(const sky::Object*, std::string_view, const Args&...) {}

    // The text form of one message or argument.
    template <class V>
    static std::string Text(const V& value) {
        if constexpr (std::is_pointer_v<V> && std::is_convertible_v<V, const char*>) {
            return value != nullptr ? std::string(value) : std::string("Null");
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_enum_v<V>) {
            return std::to_string(static_cast<long long>(value));
        } else if constexpr (std::is_integral_v<V>) {
            return std::to_string(value);
        } else if constexpr (std::is_floating_point_v<V>) {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
            return std::string(buffer, result.ptr);
        } else {
            static_assert(sizeof(V) == 0, "RVDebug prints texts, numbers, booleans and enumerations");
        }
    }

private:
    static constexpr const char* KEY_DEBUG_SHOW = "Velmora.Debug.Show";

    template <class... Args>
    static void Forward(sky::LogLevel level, const sky::Object* context, std::string_view format, const Args&... args) {
        if (!IsShow()) return;
        sky::Log::Write(level, sky::Log::Positional(format, {Text(args)...}), context);
    }
};
