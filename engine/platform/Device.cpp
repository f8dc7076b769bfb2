/*
 * Supplies device facts and desktop actions: a persistent identifier, locale names, a movable
 * clock, opening web pages and quitting. The constructor chooses between system values and fixed
 * ones by asking the engine whether it is headless, and registers a Deliver-phase system that
 * collects finished browser launches. Date-times are all derived from DeviceUtcMicros, which adds
 * the accumulated shift to the current clock function. The identifier and other side values go
 * through the current PrefStore, where they become durable with a Save.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// POSIX leaves it to the program to declare environ; OpenURL passes it on so the child inherits
// this process's environment.
extern char** environ;

namespace sky {

namespace {

// 2026-01-01 00:00:00 UTC: where the virtual device clock of headless runs starts.
constexpr int64_t kVirtualEpochMicros = 1767225600LL * 1000000LL;
constexpr const char* kDeviceIdKey = "device_id";

// Checks length and alphabet only, not the grouping of a GUID, so dead-beef passes with its 9
// characters. The unsigned char cast matters because isxdigit is undefined for negative values.
bool ValidDeviceId(const std::string& id) {
    if (id.size() < 8 || id.size() > 64) return false;
    for (char ch : id) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isxdigit(c) == 0 && c != '-') return false;
    }
    return true;
}

std::string GuidFromSystemRandom() {
    std::random_device rd;
    uint32_t words[4] = {rd(), rd(), rd(), rd()};
    return Rng::FormatGuid(words);
}

}  // namespace

bool Device::IsWebAddress(std::string_view url) {
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))));
    size_t prefix = 0;
    if (lower.rfind("https://", 0) == 0) {
        prefix = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        prefix = 7;
    } else {
        return false;
    }
    // Covers the whole address, not just the host. It also refuses an embedded zero byte, which
    // would cut the text short when OpenURL passes it on as a C string.
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    size_t hostEnd = url.find_first_of("/?#", prefix);
    std::string_view host = url.substr(prefix, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - prefix);
    // An @ is refused only in the host part; after the first slash, question mark or hash it is
    // accepted.
    return !host.empty() && host.find('@') == std::string_view::npos;
}

namespace {

// The first variable that is set and not empty wins, in the usual POSIX order. With none, the
// empty result leads the locale functions to their fallbacks.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return v;
    }
    return {};
}

std::string LocaleFromEnvironmentFor(const char* category) {
    const char* all = std::getenv("LC_ALL");
    if (all != nullptr && *all != '\0') return all;
    const char* cat = std::getenv(category);
    if (cat != nullptr && *cat != '\0') return cat;
    const char* lang = std::getenv("LANG");
    return lang != nullptr ? std::string(lang) : std::string();
}

}  // namespace

Device::Device() : m_engine(&Engine::Get()) {
    if (m_engine->IsHeadless()) {
        // Seconds become microseconds before the sum: 1.5 s into the run reads as the start value
        // plus 1500000.
        m_clock = [] { return kVirtualEpochMicros + static_cast<int64_t>(Time::realtimeSinceStartup() * 1e6); };
    } else {
        m_clock = [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
        std::string locale = LocaleFromEnvironment();
        m_info.region = RegionFromLocale(locale);
        m_info.language = LanguageFromLocale(locale);
        m_info.decimalSeparator = DecimalSeparatorFromLocale(LocaleFromEnvironmentFor("LC_NUMERIC"));
        // tzname is filled by tzset, so the call must come first; entry 0 is the name of standard
        // time, not of daylight saving time.
        tzset();
        if (tzname[0] != nullptr && tzname[0][0] != '\0') m_info.timeZone = tzname[0];
        if (const char* id = std::getenv("SKYBURST_APPLICATION_ID"); id != nullptr && *id != '\0') {
            m_info.applicationId = id;
        }
    }
    m_systemId = m_engine->AddSystem(EnginePhase::Deliver, [this] { ReapChildren(); });
}

Device::~Device() {
    // The registered callback captures this, so it is removed before the members go. The last reap
    // does not wait: a child still running is left alone.
    m_engine->RemoveSystem(m_systemId);
    ReapChildren();
}

Device& Device::Get() { return Engine::Get().GetService<Device>(); }

// Looks in the member first, then in the side store, and makes a new identifier only if neither
// has a usable one. A malformed stored value is overwritten by the new one.
std::string Device::DeviceId() {
    if (!m_deviceId.empty()) return m_deviceId;
    auto stored = GetSide(kDeviceIdKey);
    if (stored && ValidDeviceId(*stored)) {
        m_deviceId = *stored;
        return m_deviceId;
    }
    if (stored) Log::Warning("Device: stored device identifier is malformed; a new one is made");
    // Headless runs draw from the service stream so tests stay deterministic; a real device uses
    // the system's random source once, and the value is kept from then on.
    m_deviceId = m_engine->IsHeadless() ? Random::Service().Guid() : GuidFromSystemRandom();
    SetSide(kDeviceIdKey, m_deviceId);
    // Committed at once: an identifier lost to a crash before the next save would change.
    if (!PrefStore::Current().Save()) Log::Warning("Device: the new device identifier could not be saved yet");
    return m_deviceId;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Device: OpenURL refused a non-web address");
        return false;
    }
    // Recorded before the launch is tried, so openedUrls also lists addresses whose launch failed.
    m_openedUrls.push_back(url);
    if (m_engine->IsHeadless()) return true;
    pid_t pid = 0;
    std::string program = "xdg-open";
    // The argument list must end in a null pointer. The address is an argument of its own with no
    // shell between, so characters such as & and ; reach xdg-open unchanged.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    // posix_spawnp returns the error number itself rather than setting errno. Success means the
    // process was created, not that a page was shown.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warningf("Device: cannot start xdg-open (error %d)", rc);
        return false;
    }
    // The pid is kept for ReapChildren; a finished child that nobody waits for would remain as a
    // zombie.
    m_children.push_back(pid);
    return true;
}

void Device::ReapChildren() {
    for (auto it = m_children.begin(); it != m_children.end();) {
        int status = 0;
        // WNOHANG gives 0 for a child still running, which stays listed for the next call. ECHILD
        // means there is no such child left to wait for, so the entry is dropped instead of being
        // asked about forever.
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD)) {
            it = m_children.erase(it);
        } else {
            ++it;
        }
    }
}

void Device::Quit() {
    ++m_quitRequests;
    // Saved before quit is asked for; a failed save is logged but does not hold up the quit.
    if (!PrefStore::Current().Save()) Log::Warning("Device: preferences could not be saved at quit");
    m_engine->RequestQuit();
}

void Device::MoveDeviceClock(double seconds) {
    // Converting NaN or an out-of-range double to an integer is undefined. At the limit one shift
    // is 1e17 microseconds, and ten times that in UtcNow still fits in 64 bits. Shifts add up: 60
    // and then -60 cancel out.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) {
        Log::Warning("Device: MoveDeviceClock refused a non-finite or absurd value");
        return;
    }
    m_clockShift += static_cast<int64_t>(seconds * 1e6);
}

// An empty clock function would throw when called, so it counts as 0, which is 1970 plus the
// shift. The shift also applies on top of a clock set with SetDeviceClock.
int64_t Device::DeviceUtcMicros() const { return (m_clock ? m_clock() : 0) + m_clockShift; }

DateTime Device::UtcNow() const {
    // A tick is 100 ns, so each microsecond is 10 ticks and one second is 10000000.
    return DateTime(DateTime::kUnixEpochTicks + DeviceUtcMicros() * 10, DateTimeKind::Utc);
}

DateTime Device::Now() const { return UtcNow().ToLocalTime(); }

std::optional<std::string> Device::GetSide(const std::string& key) const {
    PrefStore& store = PrefStore::Current();
    // Asking HasSide first keeps a key stored with empty text apart from a missing key.
    if (!store.HasSide(key)) return std::nullopt;
    return store.GetSide(key);
}

void Device::SetSide(const std::string& key, const std::string& value) { PrefStore::Current().SetSide(key, value); }

std::string Device::RegionFromLocale(const std::string& locale) {
    // language[_TERRITORY][.codeset][@modifier]
    size_t us = locale.find('_');
    // Two characters must follow the underscore. In de_AT.UTF-8 it is at 2, and 5 is within the
    // length, giving AT; en_G fails because 5 exceeds 4. A digit, as in es_419, also falls back to
    // US.
    if (us == std::string::npos || us + 3 > locale.size()) return "US";
    std::string region = locale.substr(us + 1, 2);
    for (char& c : region) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) return "US";
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return region;
}

std::string Device::LanguageFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> kNames = {
        {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},   {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},    {"fr", "French"},   {"he", "Hebrew"},
        {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"}, {"ko", "Korean"},
        {"nl", "Dutch"},     {"no", "Norwegian"},  {"nb", "Norwegian"},  {"pl", "Polish"},   {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},    {"th", "Thai"},     {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // Takes the letters up to the first other character, lowered, and needs an exact match: pt_BR
    // gives pt and Portuguese, while C gives c, which is not in the table, and so English.
    std::string code;
    for (char c : locale) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    auto it = kNames.find(code);
    return it == kNames.end() ? "English" : it->second;
}

char Device::DecimalSeparatorFromLocale(const std::string& locale) {
    // Languages whose usual decimal mark is a comma; the C locale's own tables are not consulted
    // because the process runs in the "C" locale.
    static const char* kComma[] = {"cs", "da", "de", "el", "es", "fi", "fr", "hu", "id", "it", "nb", "nl", "no",
                                   "pl", "pt", "ro", "ru", "sv", "tr", "uk", "vi"};
    std::string code;
    for (char c : locale) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Comparing with a std::string compares the text, not the pointers. fr_FR.UTF-8 yields a
    // comma; en_GB, C and an empty locale match nothing and yield a point.
    for (const char* c : kComma) {
        if (code == c) return ',';
    }
    return '.';
}

}  // namespace sky
