#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/DateTime.h"

namespace skytest {

// Puts the process in a chosen time zone for one test and gives the old zone back afterwards,
// so local-time rules can be checked away from the machine's own zone.
class ScopedTimeZone {
public:
    ScopedTimeZone() {
        const char* tz = std::getenv("TZ");
        m_had = tz != nullptr;
        if (m_had) m_saved = tz;
    }
    explicit ScopedTimeZone(const char* zone) : ScopedTimeZone() { Use(zone); }
    ~ScopedTimeZone() {
        if (m_had) {
            setenv("TZ", m_saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        sky::DateTime::ReloadTimeZone();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        sky::DateTime::ReloadTimeZone();
    }

private:
    bool m_had = false;
    std::string m_saved;
};

}  // namespace skytest
