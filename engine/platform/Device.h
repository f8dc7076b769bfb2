#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"

namespace sky {

// What the game knows about the device and the application. Interactive runs read the system
// (locale environment, time zone); headless runs start from fixed values so tests are
// deterministic, and every value can be set per test.
struct DeviceInfo {
    std::string applicationId = "com.skyburst.game";
    std::string version = "1.0";
    std::string platform = "Linux";
    std::string region = "US";       // two-letter country of the system locale
    std::string timeZone = "UTC";    // standard name of the current zone
    std::string language = "English";
    char decimalSeparator = '.';
};

// Device and application services: identity, locale names, the device clock, opening web pages,
// quitting, and access to the side table that survives a data reset (the device identifier and
// the clock anchor live there).
class Device : public EngineService {
public:
    Device();
    ~Device() override;

    static Device& Get();
    // An address OpenURL will hand to the desktop: http or https, a host, no spaces or control
    // characters, no user@ part.
    static bool IsWebAddress(std::string_view url);

    DeviceInfo& info() { return m_info; }
    const std::string& applicationId() const { return m_info.applicationId; }
    const std::string& version() const { return m_info.version; }
    const std::string& platform() const { return m_info.platform; }
    const std::string& region() const { return m_info.region; }
    const std::string& timeZone() const { return m_info.timeZone; }
    const std::string& language() const { return m_info.language; }
    char decimalSeparator() const { return m_info.decimalSeparator; }

    // Generated once from the system's random source and kept in the side store, so it is the
    // same on every later run and survives a data reset.
    std::string DeviceId();

    // Opens an http/https page in the desktop's browser (xdg-open, no shell). Anything else is
    // refused and logged. Headless, the address is only recorded.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
    // Quits after this frame.
    void Quit();
    int quitRequests() const { return m_quitRequests; }

    // The device's own clock, microseconds since 1970 UTC. The player may move it at will; game
    // logic reads the secure clock instead, except under the developer switch.
    int64_t DeviceUtcMicros() const;
    // Headless, the device clock is virtual: a start value plus the run's real time; tests move it.
    void SetDeviceClock(std::function<int64_t()> utcMicros) { m_clock = std::move(utcMicros); }
    void MoveDeviceClock(double seconds);
    // The device clock as date-times (the developer switch makes the game clock follow these).
    DateTime UtcNow() const;
    DateTime Now() const;

    // Side store: text values that a data reset leaves alone (the preference store's side table).
    std::optional<std::string> GetSide(const std::string& key) const;
    // Written at once to the side table; committed with the store's next save.
    void SetSide(const std::string& key, const std::string& value);

    // Locale names from a locale text such as "de_AT.UTF-8"; fallbacks "US", "English", '.'.
    static std::string RegionFromLocale(const std::string& locale);
    static std::string LanguageFromLocale(const std::string& locale);
    static char DecimalSeparatorFromLocale(const std::string& locale);

private:
    void ReapChildren();

    Engine* m_engine = nullptr;
    int m_systemId = 0;
    DeviceInfo m_info;
    std::string m_deviceId;
    std::vector<std::string> m_openedUrls;
    std::vector<pid_t> m_children;
    int m_quitRequests = 0;
    std::function<int64_t()> m_clock;
    int64_t m_clockShift = 0;
};

}  // namespace sky
