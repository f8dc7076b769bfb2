#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <time.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"

// The longest step while a 20 MB answer that is already waiting on the socket comes in, with the
// per-step budget (as the game runs) and without one (the whole body taken in the step it
// arrives). Both download the same bytes through the same client. Step cost is thread CPU time.

namespace {

constexpr size_t kBodyBytes = 20u * 1024u * 1024u;

// CPU time of this thread: what a step itself costs, without the time the (shared, busy) machine
// spends running other work in between.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

class LocalServer {
public:
    LocalServer() {
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBodyBytes, 'x'), "application/octet-stream");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 400 && !m_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LocalServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

void BM_LargeDownloadLongestStep(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Error);
    const bool budgeted = state.range(0) != 0;
    LocalServer server;
    sky::EngineConfig cfg;
    cfg.headless = true;
    sky::Engine engine(cfg);
    double longestMs = 0.0;
    double steps = 0.0;
    for (auto _ : state) {
        auto transport = std::make_unique<sky::CurlTransport>();
        transport->SetStepBudget(budgeted ? sky::CurlTransport::kDefaultStepBudget : SIZE_MAX);
        sky::Http::Get().UseTransport(std::move(transport));
        sky::HttpRequest request = sky::HttpRequest::Get(server.Url("/big"), 30.0);
        request.maxResponseBytes = kBodyBytes + 1024;
        bool done = false;
        size_t received = 0;
        sky::Http::Get().Send(request, nullptr, [&](const sky::HttpResponse& r) {
            received = r.text.size();
            done = true;
        });
        // Let the whole answer reach the socket buffers first, as it does on a fast link.
        engine.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        double longest = 0.0;
        int count = 0;
        while (!done && count < 100000) {
            const double start = ThreadCpuMs();
            engine.StepFrames(1);
            longest = std::max(longest, ThreadCpuMs() - start);
            ++count;
        }
        if (received != kBodyBytes) {
            state.SkipWithError("the download did not arrive whole");
            break;
        }
        longestMs = std::max(longestMs, longest);
        steps += count;
        state.SetIterationTime(longest / 1000.0);
    }
    state.counters["longest_step_ms"] = longestMs;
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LargeDownloadLongestStep)
    ->ArgName("budgeted")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
