/*
 * Gives each test its own headless engine with a fixed seed and collects the log lines written
 * while the test runs, so that tests can step frames and search the log.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace skytest {

// A fresh headless engine per test, and a log capture to assert on warnings.
class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        sky::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 12345;
        engine = std::make_unique<sky::Engine>(cfg);
        sinkId = sky::Log::AddSink([this](sky::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's pointer, so it must be removed before the fixture
        // goes. Lines logged while the engine shuts down are not collected.
        sky::Log::RemoveSink(sinkId);
        engine.reset();
    }

    void Step(int frames = 1) { engine->StepFrames(frames); }

    bool LogContains(const std::string& needle) const {
        for (const auto& l : logLines) {
            if (l.find(needle) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<sky::Engine> engine;
    std::vector<std::string> logLines;
    int sinkId = 0;
};

}  // namespace skytest
