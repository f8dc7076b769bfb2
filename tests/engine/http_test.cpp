#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/net/Network.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/Url.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

// A local HTTP server on 127.0.0.1 and a free port, running on its own thread for one test.
class LocalServer {
public:
    // All handlers are registered before the thread starts to listen, so no request can arrive
    // ahead of them. Binding happens on the calling thread, which means the port is known before
    // Url can be used.
    LocalServer() {
        m_server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(Describe(req), "application/json"); });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(Describe(req), "application/json"); });
        m_server.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            int ms = req.has_param("ms") ? std::stoi(req.get_param_value("ms")) : 100;
            // Bounded wait that ends early when the test is over.
            for (int waited = 0; waited < ms && !m_stopping; waited += 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("done", "text/plain");
        });
        m_server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"error\":\"database down\"}", "application/json");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10u * 1024u * 1024u, 'x'), "application/octet-stream");
        });
        m_server.Get("/big-streamed", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer announces no length. The provider is called with the offset reached
            // so far and sends 64 KiB at a time, so it ends after 160 pieces, at 10 MiB.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                static const std::string kChunk(64 * 1024, 'y');
                if (offset >= 10u * 1024u * 1024u) {
                    // done() marks the end of the body; returning true without it would only ask
                    // to be called again.
                    sink.done();
                    return true;
                }
                return sink.write(kChunk.data(), kChunk.size());
            });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits until the listening thread is running, for at most 400 times 5 ms, or 2 seconds,
        // so that the first request does not race the start.
        for (int i = 0; i < 400 && !m_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LocalServer() {
        // Set before stop so that a /slow handler still in its wait leaves early. Otherwise the
        // join would last as long as the remaining wait.
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int port() const { return m_port; }

private:
    // Returns the request as JSON so that a test can check what arrived and not only what was
    // sent. A header that is missing reads as an empty string, and "query" is absent when there
    // are no parameters.
    static std::string Describe(const httplib::Request& req) {
        nlohmann::json j;
        j["method"] = req.method;
        j["body"] = req.body;
        j["content_type"] = req.get_header_value("Content-Type");
        j["key"] = req.get_header_value("access-key");
        j["order"] = req.get_header_value("X-Order");
        j["chunked"] = req.get_header_value("Transfer-Encoding");
        for (const auto& [k, v] : req.params) j["query"][k] = v;
        return j.dump();
    }

    httplib::Server m_server;
    std::thread m_thread;
    // Atomic because the destructor writes it on the test thread while handlers read it on server
    // threads.
    std::atomic<bool> m_stopping{false};
    int m_port = 0;
};

// A port with nothing listening: bound once to find a free number, then closed.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back. listen is never
    // called on this socket, so nothing ever accepts on it.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// An HTTPS server with a freshly made self-signed certificate, which no trust store knows.
class UntrustedTlsServer {
public:
    // Makes a P-256 key and a certificate that names itself as issuer and is valid for one hour.
    // The signature comes after the other fields because it covers them; a field changed later
    // would make it invalid.
    UntrustedTlsServer() {
        m_key = EVP_EC_gen("P-256");
        m_cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(m_cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(m_cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(m_cert), 3600);
        X509_set_pubkey(m_cert, m_key);
        X509_NAME* name = X509_get_subject_name(m_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(m_cert, name);
        X509_sign(m_cert, m_key, EVP_sha256());
        m_server = std::make_unique<httplib::SSLServer>(m_cert, m_key);
        m_server->Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("leaked", "text/plain"); });
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        for (int i = 0; i < 400 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The thread must have ended before the server is destroyed, and the server goes before the
    // certificate and key it was built from. Those two are plain OpenSSL pointers, so they are
    // freed by hand.
    ~UntrustedTlsServer() {
        m_server->stop();
        m_thread.join();
        m_server.reset();
        X509_free(m_cert);
        EVP_PKEY_free(m_key);
    }
    bool valid() const { return m_server->is_valid(); }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    EVP_PKEY* m_key = nullptr;
    X509* m_cert = nullptr;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

// A faulty server on a raw socket: it accepts, reads the request, then sends `reply` as it is
// (nothing at all when empty) and holds the connection open until the test ends.
class FaultyServer {
public:
    // The address is zeroed, so the port is 0 and the system chooses one. The thread starts in the
    // body, after all members have been initialised, because Serve reads m_reply, m_listen and
    // m_stopping.
    explicit FaultyServer(std::string reply) : m_reply(std::move(reply)) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        listen(m_listen, 4);
        m_thread = std::thread([this] { Serve(); });
    }
    ~FaultyServer() {
        m_stopping = true;
        // On Linux, shutdown wakes a thread blocked in accept, which closing the socket alone
        // would not do. Without it the join below could hang when no client ever connected.
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    // Handles one connection and then returns, so each case in a test needs a server of its own.
    void Serve() {
        int client = accept(m_listen, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        std::string request;
        // Reads up to the blank line that ends the request headers. The header end can be split
        // over several reads, so the search runs over everything gathered so far.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // MSG_NOSIGNAL turns a write to a connection the client has already closed into an error
        // code; otherwise SIGPIPE would end the test process.
        if (!m_reply.empty()) send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        while (!m_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Closed only once the test is over, so the client cannot mistake the end of the
        // connection for the end of an answer.
        close(client);
    }

    std::string m_reply;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
};

// Counts its own updates, which lets a test show that frames went on running while a request was
// waiting.
class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// A behaviour that fetches an address from a routine and keeps what came back.
class Fetcher : public Behaviour {
public:
    bool finished = false;
    long long resumedFrame = -1;
    HttpResponse response;

    // The request is taken by value so that it lives in the coroutine frame; a reference could
    // dangle once the routine has been suspended.
    Routine Fetch(HttpRequest request) {
        response = co_await Http::Send(std::move(request));
        resumedFrame = Time::frameCount();
        finished = true;
    }
};

constexpr int kMaxFrames = 3000;  // with a 5 ms socket wait per step: at most 15 s

class HttpTest : public skytest::EngineTest {
protected:
    // The base class goes first. UseCurl then replaces the scripted transport that a headless
    // engine starts with.
    void SetUp() override {
        EngineTest::SetUp();
        Http::Get().UseCurl();
        // Lets each step wait up to 5 ms on the sockets. Without a wait, the frame limit could be
        // used up before a slow answer arrives.
        Http::Get().SetPollWaitMs(5);
    }

    // Sends without an owner and steps frames until the callback has run. If the frames run out,
    // the test is marked as failed and a default response comes back.
    HttpResponse SendAndWait(HttpRequest request) {
        bool done = false;
        HttpResponse out;
        // The callback refers to locals of this function, which works because the stepping that
        // runs it happens before the function returns.
        Http::Get().Send(std::move(request), nullptr, [&](const HttpResponse& r) {
            out = r;
            done = true;
        });
        EXPECT_FALSE(done) << "a completion must never run inside the send call";
        EXPECT_TRUE(engine->StepUntil([&] { return done; }, kMaxFrames));
        return out;
    }

    // Created with the fixture before SetUp and destroyed after TearDown, so each test has a
    // server and port of its own.
    LocalServer server;
};

TEST_F(HttpTest, GetCarriesEncodedQueryAndOrderedHeaders) {
    HttpRequest req = HttpRequest::Get(server.Url("/echo"), 5.0);
    // The space, ampersand, equals sign, slash and non-ASCII letter would each break or change the
    // query if sent as they are. The server decodes the query, so getting the same text back
    // proves the encoding.
    req.Query("player_id", "a b&c=d/é").Query("environment", "RELEASED");
    req.Header("access-key", "SECRET-KEY-123").Header("X-Order", "first");
    HttpResponse r = SendAndWait(req);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    auto j = nlohmann::json::parse(r.text);
    EXPECT_EQ(j["method"], "GET");
    EXPECT_EQ(j["query"]["player_id"], "a b&c=d/é");
    EXPECT_EQ(j["query"]["environment"], "RELEASED");
    EXPECT_EQ(j["key"], "SECRET-KEY-123");
    EXPECT_EQ(j["order"], "first");
    EXPECT_EQ(r.url, server.Url("/echo"));  // the reported address carries no query
    // Header and query values may carry keys, so no log line may hold either of them.
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("SECRET-KEY-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("RELEASED"), std::string::npos) << line;
    }
}

TEST_F(HttpTest, PostSendsRawUtf8JsonBody) {
    // Has letters outside ASCII, so any re-encoding or wrong byte count would show in the echoed
    // body.
    const std::string body = R"({"PlayerName":"Zoë 🚀","GUID":"0f8e","HighestWaveAllTime":42})";
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "sized");
        HttpRequest req = HttpRequest::Post(server.Url("/echo"), body, "application/json", 5.0);
        // Chunked sending replaces the Content-Length header with Transfer-Encoding, which the
        // echo reports; the body must be the same either way.
        req.chunked = chunked;
        HttpResponse r = SendAndWait(req);
        ASSERT_TRUE(r.Ok()) << r.error;
        auto j = nlohmann::json::parse(r.text);
        EXPECT_EQ(j["method"], "POST");
        EXPECT_EQ(j["body"], body);
        EXPECT_EQ(j["content_type"], "application/json");
        EXPECT_EQ(j["chunked"], chunked ? "chunked" : "");
    }
}

TEST_F(HttpTest, TimeOutIsANetworkErrorAndFramesKeepRunning) {
    GameObject* go = GameObject::Create("counter");
    auto* counter = go->AddComponent<Counter>();
    // Read after the component was added, so that frames and updates count from the same point.
    long long before = Time::frameCount();
    // The answer would take 3 seconds but the request allows 0.3, so the time-out always comes
    // first. The server's wait is cut short when the fixture is destroyed.
    HttpResponse r = SendAndWait(HttpRequest::Get(server.Url("/slow?ms=3000"), 0.3));
    EXPECT_TRUE(r.networkError);
    EXPECT_FALSE(r.httpError);
    EXPECT_EQ(r.failure, HttpFailure::Timeout);
    EXPECT_FALSE(r.error.empty());
    // However long the machine takes, every frame stepped while the request waited ran its updates.
    const long long stepped = Time::frameCount() - before;
    EXPECT_GE(stepped, 1);
    EXPECT_EQ(counter->updates, stepped);
}

// A server that accepts and never answers (or answers with something that is not HTTP) ends the
// request with the failure it is, in bounded time, even when the request sets no time-out.
TEST_F(HttpTest, FaultyServersEndTheRequestWithTheRightFailure) {
    // The requests below set no time-out of their own, so this default is what ends the one to the
    // silent server, after 0.4 seconds.
    Http::Get().SetDefaultTimeout(0.4);
    struct Case {
        const char* name;
        std::string reply;
        HttpFailure failure;
    };
    // The server keeps the connection open after its reply, so BadReply means the client judged
    // the bytes it got. A client that went on waiting for more would report Timeout.
    const Case cases[] = {
        {"accepts and never answers", "", HttpFailure::Timeout},
        {"a garbage status line", "GARBAGE\r\n\r\n", HttpFailure::BadReply},
        {"a status line of another protocol", "SSH-2.0-OpenSSH_9.0\r\n", HttpFailure::BadReply},
        {"a broken status code", "HTTP/1.1 2x0 OK\r\nContent-Length: 2\r\n\r\nok", HttpFailure::BadReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaultyServer faulty(c.reply);
        HttpRequest request = HttpRequest::Get(faulty.Url("/x"));
        ASSERT_EQ(request.timeoutSeconds, 0.0) << "the request sets no time-out of its own";
        HttpResponse r = SendAndWait(request);
        EXPECT_TRUE(r.networkError);
        EXPECT_EQ(r.failure, c.failure) << r.error;
        EXPECT_NE(r.failure, HttpFailure::InvalidUrl) << "the address was fine";
    }
}

// However much arrived at once, one step takes in at most its budget of body bytes.
TEST_F(HttpTest, ALargeDownloadIsSpreadOverSteps) {
    auto transport = std::make_unique<CurlTransport>();
    // The pointer is taken before ownership moves to Http below, and is used afterwards only to
    // read how much each step took in.
    CurlTransport* curl = transport.get();
    constexpr size_t kBudget = 256u * 1024u;
    curl->SetStepBudget(kBudget);
    Http::Get().UseTransport(std::move(transport));
    HttpRequest request = HttpRequest::Get(server.Url("/big"), 30.0);
    // Raised because the default limit refuses a 10 MiB answer, as a later test shows.
    request.maxResponseBytes = 16u * 1024u * 1024u;
    bool done = false;
    HttpResponse out;
    Http::Get().Send(request, nullptr, [&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    size_t largestStep = 0;
    int steps = 0;
    // Steps one frame at a time, since LastStepBytes describes a single step; the count limit
    // keeps a stalled download from looping forever.
    while (!done && steps < 20000) {
        Step(1);
        ++steps;
        largestStep = std::max(largestStep, curl->LastStepBytes());
    }
    ASSERT_TRUE(done);
    ASSERT_TRUE(out.Ok()) << out.error;
    EXPECT_EQ(out.text.size(), 10u * 1024u * 1024u);
    EXPECT_LE(largestStep, kBudget);
    // 10 MiB in portions of 256 KiB needs at least 40 steps. Steps in which nothing arrived only
    // raise the count.
    EXPECT_GE(steps, static_cast<int>(10u * 1024u * 1024u / kBudget));
}

TEST_F(HttpTest, RefusedConnectionIsANetworkErrorAndMarksUnreachable) {
    EXPECT_TRUE(Network::Reachable());
    HttpResponse r = SendAndWait(HttpRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 5.0));
    EXPECT_TRUE(r.networkError);
    EXPECT_EQ(r.failure, HttpFailure::Connect);
    // A refused connection counts as a sign that the network is down, and it stays so until a
    // server answers.
    EXPECT_FALSE(Network::Reachable());
    // The next answer of any status brings it back.
    SendAndWait(HttpRequest::Get(server.Url("/fail"), 5.0));
    EXPECT_TRUE(Network::Reachable());
}

TEST_F(HttpTest, UntrustedCertificateIsATlsFailure) {
    UntrustedTlsServer tls;
    ASSERT_TRUE(tls.valid());
    HttpResponse r = SendAndWait(HttpRequest::Get(tls.Url("/secret"), 5.0));
    EXPECT_TRUE(r.networkError);
    EXPECT_EQ(r.failure, HttpFailure::Tls) << r.error;
    // The body must stay empty: the certificate is checked before any of the answer is passed on.
    EXPECT_EQ(r.text, "");
}

TEST_F(HttpTest, ServerErrorKeepsStatusAndBody) {
    HttpResponse r = SendAndWait(HttpRequest::Get(server.Url("/fail"), 5.0));
    // The two error flags are kept apart: a status of 500 means the server was reached, so only
    // httpError is set and the body remains readable for its message.
    EXPECT_FALSE(r.networkError);
    EXPECT_TRUE(r.httpError);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.text, "{\"error\":\"database down\"}");
    EXPECT_FALSE(r.Ok());
}

TEST_F(HttpTest, SlowAnswerResumesTheRoutineWhileFramesStep) {
    GameObject* go = GameObject::Create("fetcher");
    auto* counter = go->AddComponent<Counter>();
    auto* fetcher = go->AddComponent<Fetcher>();
    // Far longer than five steps take even on a loaded machine.
    fetcher->StartRoutine(fetcher->Fetch(HttpRequest::Get(server.Url("/slow?ms=2000"))));
    // Starting the routine runs it as far as the await, so the request is already on its way but
    // cannot have finished.
    EXPECT_FALSE(fetcher->finished);
    Step(5);
    EXPECT_FALSE(fetcher->finished);
    EXPECT_EQ(Http::Get().InFlight(), 1u);
    ASSERT_TRUE(engine->StepUntil([&] { return fetcher->finished; }, kMaxFrames));
    EXPECT_TRUE(fetcher->response.Ok()) << fetcher->response.error;
    EXPECT_EQ(fetcher->response.text, "done");
    // More than the five frames stepped by hand, so updates also ran during the rest of the wait.
    EXPECT_GT(counter->updates, 5);
}

TEST_F(HttpTest, SeveralRequestsInFlightFinishIndependently) {
    std::vector<std::string> order;
    // The inner lambda copies the name, because the parameter of the outer one is gone by the time
    // an answer arrives. A failed request is noted as "error", so it cannot pass for an answer.
    auto note = [&order](const char* name) { return [&order, name](const HttpResponse& r) { order.push_back(r.Ok() ? name : "error"); }; };
    Http::Get().Send(HttpRequest::Get(server.Url("/slow?ms=400")), nullptr, note("slow"));
    Http::Get().Send(HttpRequest::Get(server.Url("/echo")), nullptr, note("echo"));
    Http::Get().Send(HttpRequest::Post(server.Url("/echo"), "{}", "application/json"), nullptr, note("post"));
    EXPECT_EQ(Http::Get().InFlight(), 3u);
    ASSERT_TRUE(engine->StepUntil([&] { return order.size() == 3; }, kMaxFrames));
    // Only the last place is certain, as the slow answer waits 400 ms. The other two may finish in
    // either order.
    EXPECT_EQ(order.back(), "slow");
    EXPECT_NE(std::find(order.begin(), order.end(), "echo"), order.end());
    EXPECT_NE(std::find(order.begin(), order.end(), "post"), order.end());
}

TEST_F(HttpTest, AnswerOverTheSizeLimitIsRefused) {
    // The first answer states its length in advance and the second does not, so the limit has to
    // hold for bytes counted on arrival too.
    for (const char* path : {"/big", "/big-streamed"}) {
        SCOPED_TRACE(path);
        HttpResponse r = SendAndWait(HttpRequest::Get(server.Url(path), 10.0));
        EXPECT_TRUE(r.networkError);
        EXPECT_EQ(r.failure, HttpFailure::TooLarge);
        // What had arrived before the limit is dropped, so a caller never sees half an answer.
        EXPECT_TRUE(r.text.empty());
    }
    // A raised limit lets the same answer through.
    HttpRequest big = HttpRequest::Get(server.Url("/big"), 10.0);
    big.maxResponseBytes = 11u * 1024u * 1024u;
    HttpResponse r = SendAndWait(big);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.text.size(), 10u * 1024u * 1024u);
}

TEST_F(HttpTest, DestroyedOwnerAbortsAndNeverCallsBack) {
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Counter>();
    int calls = 0;
    // Here the request has an owner. The callback belongs to that component and must not run once
    // the component has been destroyed.
    Http::Get().Send(HttpRequest::Get(server.Url("/slow?ms=200")), owner, [&](const HttpResponse&) { ++calls; });
    Step(2);
    GameObject::Destroy(go);
    Step(1);  // the destroy commits at the end of this step
    Step(1);  // and the next delivery pass drops the request
    EXPECT_EQ(Http::Get().InFlight(), 0u);
    // Further frames give a late answer the chance to show itself; the count has to stay at zero.
    Step(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, StoppedRoutineCancelsItsRequest) {
    GameObject* go = GameObject::Create("fetcher");
    auto* fetcher = go->AddComponent<Fetcher>();
    RoutineHandle h = fetcher->StartRoutine(fetcher->Fetch(HttpRequest::Get(server.Url("/slow?ms=200"))));
    Step(1);
    EXPECT_EQ(Http::Get().InFlight(), 1u);
    fetcher->StopRoutine(h);
    // No step lies between the stop and this check: stopping the routine drops its request at
    // once, unlike a destroyed owner, which is noticed in a later delivery pass.
    EXPECT_EQ(Http::Get().InFlight(), 0u);
    Step(60);
    EXPECT_FALSE(fetcher->finished);
}

// Headless engines have no network: a scripted transport answers.
class HttpScriptedTest : public skytest::EngineTest {};

TEST_F(HttpScriptedTest, RelativePathWithoutAddressFailsFastAndSaysHowToConfigure) {
    bool done = false;
    HttpResponse out;
    Http::Get().Send(HttpRequest::Get("/api/remote_config.jsp", 5.0), nullptr, [&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    // Even an error known at once is delivered by a step, so a callback can rely on Send having
    // returned.
    EXPECT_FALSE(done);
    Step(1);
    ASSERT_TRUE(done);
    EXPECT_TRUE(out.networkError);
    EXPECT_EQ(out.failure, HttpFailure::NotConfigured);
    EXPECT_NE(out.error.find("SKYBURST_API_HOST"), std::string::npos) << out.error;
    ASSERT_NE(Http::Get().Scripted(), nullptr);
    EXPECT_TRUE(Http::Get().Scripted()->Requests().empty());  // nothing left the process
    EXPECT_TRUE(Network::Reachable());  // being offline by choice is not a network fault
}

TEST_F(HttpScriptedTest, ConfiguredBaseIsJoinedAndScriptedAnswersArriveAfterTheirDelay) {
    // The base ends in a slash and the path begins with one; the address recorded below shows a
    // single slash where they join.
    NetSettings::Get().Set(NetSettings::kApiHost, "https://api.example.test/");
    ScriptedTransport& t = *Http::Get().Scripted();
    // The star matches any text, here the query. The 3 is the delay in steps, and a later check
    // shows the answer arriving on the fourth step.
    t.Answer({"https://api.example.test/api/remote_config.jsp?*", 200, "{\"ok\":1}", {}, 3});
    // An answer can also stand for a failure: this one reports a time-out without any real
    // waiting.
    t.Answer({"*/leaderboard.php", 0, "", {}, 1, HttpFailure::Timeout});
    int answered = -1;
    HttpResponse config, board;
    Http::Get().Send(HttpRequest::Get("/api/remote_config.jsp", 5.0).Query("player_id", "p 1"), nullptr,
                     [&](const HttpResponse& r) { config = r, answered = static_cast<int>(Time::frameCount()); });
    Http::Get().Send(HttpRequest::Get("/zorvex/api/user/leaderboard.php", 5.0), nullptr, [&](const HttpResponse& r) { board = r; });
    // No frame has been stepped since the requests were sent, so this is also the frame they were
    // sent in.
    long long start = Time::frameCount();
    Step(3);
    EXPECT_EQ(answered, -1);
    Step(1);
    EXPECT_EQ(answered, start + 4);
    EXPECT_EQ(config.text, "{\"ok\":1}");
    EXPECT_TRUE(board.networkError);
    EXPECT_EQ(board.failure, HttpFailure::Timeout);
    ASSERT_EQ(t.Requests().size(), 2u);
    // The space in the value is sent as %20, and the query is part of the address that the
    // transport gets.
    EXPECT_EQ(t.Requests()[0].url, "https://api.example.test/api/remote_config.jsp?player_id=p%201");
    EXPECT_DOUBLE_EQ(t.Requests()[0].timeoutSeconds, 5.0);
}

TEST_F(HttpScriptedTest, ARequestWithNoTimeOutTakesTheDefault) {
    ScriptedTransport& t = *Http::Get().Scripted();
    t.Answer({"https://a.test/*", 200, "ok", {}, 1});
    // Zero, negative, infinite and NaN time-outs all count as not set. Passed on as they are, they
    // could leave a request waiting without end.
    for (double asked : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        Http::Get().Send(HttpRequest::Get("https://a.test/x", asked), nullptr, nullptr);
    }
    Http::Get().Send(HttpRequest::Get("https://a.test/y", 2.5), nullptr, nullptr);
    // No step is needed here, because the transport records a request as soon as it is sent. The
    // last one keeps its own 2.5 seconds.
    ASSERT_EQ(t.Requests().size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(t.Requests()[i].timeoutSeconds, Http::kDefaultTimeoutSeconds) << i;
    EXPECT_DOUBLE_EQ(t.Requests()[4].timeoutSeconds, 2.5);
    Http::Get().SetDefaultTimeout(0.0);
    EXPECT_DOUBLE_EQ(Http::Get().DefaultTimeout(), Http::kDefaultTimeoutSeconds) << "no default can switch time-outs off";
}

TEST_F(HttpScriptedTest, AwaitingAnUnconfiguredRequestResumesWithTheError) {
    GameObject* go = GameObject::Create("fetcher");
    auto* fetcher = go->AddComponent<Fetcher>();
    fetcher->StartRoutine(fetcher->Fetch(HttpRequest::Get("/api/user/leaderboard.php", 5.0)));
    EXPECT_FALSE(fetcher->finished);
    // Five frames are plenty, since the error needs no network; the routine must resume with it
    // and not hang.
    ASSERT_TRUE(engine->StepUntil([&] { return fetcher->finished; }, 5));
    EXPECT_EQ(fetcher->response.failure, HttpFailure::NotConfigured);
}

TEST_F(HttpScriptedTest, NonWebAddressesAreRefused) {
    for (const char* url : {"file:///etc/passwd", "ftp://host/x", "http://", "https://host/a b", "gopher://x", "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        HttpFailure failure = HttpFailure::None;
        std::string error;
        // ResolveUrl only judges the address and sends nothing. An empty result means refused, and
        // the reason comes back through the two output arguments.
        EXPECT_TRUE(Http::Get().ResolveUrl(HttpRequest::Get(url), failure, error).empty());
        EXPECT_EQ(failure, HttpFailure::InvalidUrl);
    }
}

TEST_F(HttpScriptedTest, HeadersThatCouldSmuggleMoreHeadersAreNotSent) {
    struct Case {
        const char* what;
        std::string name;
        std::string value;
    } cases[] = {
        {"line feed in a value", "Authorization", "Bearer s3cret\nX-Admin: 1"},
        {"carriage return in a value", "Authorization", "Bearer s3cret\r"},
        {"NUL in a value", "Authorization", std::string("Bearer s3cret\0tail", 18)},
        {"colon in a name", "X-A: b", "s3cret"},
        {"line break in a name", "X-A\r\nX-B", "s3cret"},
        {"no name", "", "s3cret"},
    };
    ScriptedTransport& t = *Http::Get().Scripted();
    // An answer is ready for this address, so a header that got through would bring "ok" and fail
    // the checks below.
    t.Answer({"https://api.example.test/*", 200, "ok", {}, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the log checks cannot be met by a line from an earlier one.
        logLines.clear();
        HttpResponse out;
        bool done = false;
        Http::Get().Send(HttpRequest::Get("https://api.example.test/x").Header(c.name, c.value), nullptr,
                         [&](const HttpResponse& r) {
                             out = r;
                             done = true;
                         });
        Step(1);
        ASSERT_TRUE(done);
        EXPECT_TRUE(out.networkError);
        EXPECT_EQ(out.failure, HttpFailure::Other);
        EXPECT_NE(out.error.find("line break"), std::string::npos) << out.error;
        EXPECT_TRUE(t.Requests().empty());
        EXPECT_TRUE(LogContains("request not sent"));
        EXPECT_FALSE(LogContains("s3cret")) << "a header value reached the log";
        // The error text must not contain line breaks of its own, or it could split a log line in
        // two.
        EXPECT_EQ(out.error.find_first_of("\r\n"), std::string::npos);
    }
    HttpResponse fine;
    // The same header without a line feed goes through, which shows that the refusals come from
    // the characters and not from the header name.
    Http::Get().Send(HttpRequest::Get("https://api.example.test/x").Header("Authorization", "Bearer s3cret"), nullptr,
                     [&](const HttpResponse& r) { fine = r; });
    Step(1);
    EXPECT_EQ(fine.text, "ok");
    EXPECT_EQ(t.Requests().size(), 1u);
}

TEST_F(HttpScriptedTest, SettingsComeFromFileThenEnvironment) {
    // A writable array and not a literal pointer, because mkstemp replaces the X characters in
    // place with the name it chose.
    char path[] = "/tmp/sky_settings_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = R"({"api_host":"https://file.example","logger_host":"https://log.example","bad":3})";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    NetSettings& s = NetSettings::Get();
    EXPECT_FALSE(s.Find(NetSettings::kApiHost).has_value());  // headless starts offline
    ASSERT_TRUE(s.LoadFile(path));
    EXPECT_EQ(s.Value(NetSettings::kApiHost), "https://file.example");
    // A value that is not a string is passed over, while the rest of the file still loads.
    EXPECT_FALSE(s.Find("bad").has_value());
    // The last argument makes setenv replace a value that is already set.
    setenv("SKYBURST_API_HOST", "https://env.example", 1);
    // The keys of the web API and of the logger are well known, so the environment alone can set them.
    setenv("SKYBURST_API_ACCESS_KEY", "env-access-key", 1);
    setenv("SKYBURST_LOGGER_APIKEY", "env-logger-key", 1);
    s.LoadEnvironment();
    // Unset as soon as they have been loaded, so the variables do not reach later tests in the
    // same process. The checks below read the values already taken.
    unsetenv("SKYBURST_API_HOST");
    unsetenv("SKYBURST_API_ACCESS_KEY");
    unsetenv("SKYBURST_LOGGER_APIKEY");
    EXPECT_EQ(s.Value(NetSettings::kApiAccessKey), "env-access-key");
    EXPECT_EQ(s.Value(NetSettings::kLoggerApiKey), "env-logger-key");
    EXPECT_EQ(s.Value(NetSettings::kApiHost), "https://env.example");
    // The environment replaces only the names it sets, so the logger host from the file is still
    // there.
    EXPECT_EQ(s.Value(NetSettings::kLoggerHost), "https://log.example");

    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before LoadFile reads it. It also replaces the earlier content.
    std::ofstream(path) << "{not json";
    EXPECT_FALSE(s.LoadFile(path));
    // A file that cannot be parsed leaves the settings as they were.
    EXPECT_EQ(s.Value(NetSettings::kApiHost), "https://env.example");
    std::remove(path);
}

TEST(UrlTest, StripQueryAndEncode) {
    struct Case {
        const char* url;
        const char* stripped;
    } cases[] = {
        {"https://h/p?apikey=SECRET&x=1", "https://h/p"},
        {"https://h/p#frag", "https://h/p"},
        {"https://h/p", "https://h/p"},
        {"https://h/p/?", "https://h/p/"},
    };
    // Everything from the first question mark or hash is cut, and a slash before it stays.
    for (const auto& c : cases) EXPECT_EQ(Url::StripQuery(c.url), c.stripped);
    // Encoding works on UTF-8 bytes, so one accented letter becomes two escapes, %C3%A9. The tilde
    // needs no escape, and a space becomes %20 and not a plus sign.
    EXPECT_EQ(Url::Encode("a b+c/é~"), "a%20b%2Bc%2F%C3%A9~");
}

}  // namespace
