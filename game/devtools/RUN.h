#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/devtools/LateExe.h"

// A demo of the delayed-call utility: on waking it schedules two callbacks and three calls by name
// two seconds ahead. Its own methods are private, so the calls by name find nothing.
class RUN : public sky::Behaviour, public LateExe::IPublicMethods {
public:
    void Awake() override;
    void PublicMethods(std::vector<std::pair<std::string, LateExe::Callback>>& out) override;

    // What the scheduling returned for the calls by name.
    bool AnyNamedCallScheduled() const { return m_namedScheduled > 0; }

private:
    void after2seconds();
    void afterXseconds(int x);
    void afterXY(int x, const std::string& y);

    int m_namedScheduled = 0;
};
