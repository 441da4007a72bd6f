/*
 * Runs the HTTP client against a small local server whose routes produce sizes, redirects and
 * delays on demand. The client makes progress only when polled, so the tests call Poll in a loop,
 * or run engine frames that do it for them, until the request is done or a deadline passes. The
 * server answers on other threads; a mutex and two condition variables pass on that the /held
 * request has arrived and that it may be answered. A request owns its transfer, so destroying it
 * cancels the transfer, and the last tests follow this through a component's routine.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/ServerThread.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// 64 * 1024 is 65536, the number that appears in the text of the size error.
constexpr std::size_t kCap = std::size_t{64} * 1024;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello", "text/plain");
    });
    server_.server.Get(
        "/size/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
          response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
        });
    // Sent in chunks, so the size is not known up front.
    server_.server.Get(
        "/chunked/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
          const std::size_t total = std::stoul(request.matches[1]);
          response.set_chunked_content_provider(
              "text/plain",
              [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                // Each call sends at most 4096 bytes. For 65537 bytes that makes sixteen full
                // blocks and a last one of a single byte. The lambda is mutable because its count
                // of sent bytes must carry over from call to call.
                const std::string block(std::min<std::size_t>(4096, total - sent), 'y');
                sent += block.size();
                sink.write(block.data(), block.size());
                if (sent >= total) sink.done();
                return true;
              });
        });
    // /hops/N redirects N times before it answers.
    server_.server.Get("/hops/(\\d+)",
                       [](const httplib::Request& request, httplib::Response& response) {
                         const int left = std::stoi(request.matches[1]);
                         if (left == 0) {
                           response.set_content("arrived", "text/plain");
                         } else {
                           response.set_redirect("/hops/" + std::to_string(left - 1));
                         }
                       });
    server_.server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/hostname");
    });
    server_.server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("ftp://127.0.0.1/answer");
    });
    // Holds the answer until the test lets it go.
    server_.server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      ++heldArrived_;
      arrived_.notify_all();
      released_.wait_for(lock, std::chrono::seconds(3), [this] { return release_; });
      response.set_content("late", "text/plain");
    });
    // Comes last, when the routes are all in place.
    server_.Start();
  }

  // Lets a handler still waiting in /held go at once instead of after its 3 seconds.
  void TearDown() override { Release(); }

  void Release() {
    const std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  // Runs a poll step until the held request reached the server.
  void PollUntilHeld(const std::function<void()>& poll) {
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < deadline) {
      poll();
      std::unique_lock lock(mutex_);
      // The predicate looks at the count, so an arrival before this wait is noticed as well. The
      // lock is taken only after poll() has returned, and the wait of 1 ms also paces the loop.
      if (arrived_.wait_for(lock, std::chrono::milliseconds(1),
                            [this] { return heldArrived_ > 0; }))
        return;
    }
    ADD_FAILURE() << "the held request never reached the server";
  }

  // Polls as frames would until the request is over (at most a few seconds).
  static void Drive(HttpClient& client, const HttpRequest& request) {
    // Longer than the 3000 ms transfer limit of the fixture's client, so a transfer that times out
    // still finishes in here.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!request.done() && Clock::now() < deadline) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  HttpRequest Fetch(const std::string& address, std::size_t cap = kCap) {
    HttpRequest request = client_.Get(address, cap);
    Drive(client_, request);
    EXPECT_TRUE(request.done()) << address;
    return request;
  }

  ::test::LocalHttpServer server_;
  // In order: 1000 ms to connect, 3000 ms for the whole transfer, and three redirects.
  HttpClient client_{HttpLimits{1000, 3000, 3}};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::condition_variable released_;
  int heldArrived_ = 0;
  bool release_ = false;
};

TEST_F(HttpClientTest, AnswerArrivesOnlyThroughPolling) {
  HttpRequest request = client_.Get(server_.Address("/hello"), kCap);
  // The request has been started but nobody has polled, so it cannot be done, however fast the
  // server is.
  EXPECT_FALSE(request.done());
  EXPECT_EQ(client_.ActiveCount(), 1U);
  Drive(client_, request);
  ASSERT_TRUE(request.ok()) << request.error();
  EXPECT_EQ(request.status(), 200);
  EXPECT_EQ(request.body(), "hello");
  EXPECT_TRUE(request.error().empty());
  EXPECT_EQ(client_.ActiveCount(), 0U);
}

TEST_F(HttpClientTest, FailuresEndTheRequestWithAReason) {
  struct Case {
    std::string address;
    std::string reason;  // a part of the error text
  };
  // "onnect" leaves out the first letter so that either case matches. /hops/4 needs one redirect
  // more than the limit of three. The file and ftp addresses must be refused both when asked for
  // directly and when a redirect leads there, as the cases show for file.
  const std::vector<Case> cases = {
      {server_.Address("/missing"), "HTTP 404"},
      {"http://127.0.0.1:" + std::to_string(::test::ClosedPort()) + "/hello", "onnect"},
      {server_.Address("/hops/4"), "redirect"},
      {server_.Address("/to-file"), "file"},
      {server_.Address("/to-ftp"), "ftp"},
      {"file:///etc/hostname", "file"},
      {"Android/Settings/crossPromo.txt", "not a web address"},  // an unset server address
  };
  for (const Case& c : cases) {
    const HttpRequest request = Fetch(c.address);
    EXPECT_FALSE(request.ok()) << c.address;
    // The 404 page or a partial answer must not be mistaken for a result, so a failed request has
    // no body.
    EXPECT_TRUE(request.body().empty()) << c.address;
    EXPECT_NE(request.error().find(c.reason), std::string::npos)
        << c.address << ": " << request.error();
  }
}

TEST_F(HttpClientTest, FollowsUpToThreeRedirects) {
  // 3 leads to 2, 1 and 0, which is exactly the three redirects allowed.
  const HttpRequest request = Fetch(server_.Address("/hops/3"));
  ASSERT_TRUE(request.ok()) << request.error();
  EXPECT_EQ(request.body(), "arrived");
}

TEST_F(HttpClientTest, AnswersAboveTheCapFailWhetherTheirSizeIsKnownOrNot) {
  // A known size can be checked before the body arrives; a chunked answer shows its size only as
  // the bytes are counted. Both must accept 65536 bytes and refuse 65537.
  for (const std::string kind : {"/size/", "/chunked/"}) {
    const HttpRequest atCap = Fetch(server_.Address(kind + std::to_string(kCap)));
    EXPECT_TRUE(atCap.ok()) << kind << ": " << atCap.error();
    EXPECT_EQ(atCap.body().size(), kCap) << kind;

    const HttpRequest over = Fetch(server_.Address(kind + std::to_string(kCap + 1)));
    EXPECT_FALSE(over.ok()) << kind;
    EXPECT_TRUE(over.body().empty()) << kind;
    EXPECT_EQ(over.error(), "the answer is larger than 65536 bytes") << kind;
  }
}

TEST(HttpClientTimeouts, APeerThatNeverAnswersTimesOutWithoutStallingAPoll) {
  const ::test::SilentPeer peer;
  // The short limit of 300 ms is for the transfer. The peer lets the client connect but sends
  // nothing.
  HttpClient client(HttpLimits{1000, 300, 3});
  HttpRequest request = client.Get(peer.Address(), kCap);
  const auto start = Clock::now();
  int polls = 0;
  while (!request.done() && Clock::now() - start < std::chrono::seconds(5)) {
    client.Poll();
    ++polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(request.done());
  EXPECT_FALSE(request.ok());
  EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
  // The lower bound is a little under 300 ms to allow for timer slack, yet it still rules out a
  // request that failed at once.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
  // A poll that waited for the peer would have run into the timeout itself, in one or two polls.
  EXPECT_GE(polls, 5);
}

TEST(HttpClientTimeouts, AConnectionThatIsNeverAcceptedHitsTheConnectTimeout) {
  const ::test::SilentPeer peer;
  // Fill the one-place accept queue, so the next handshake goes unanswered.
  HttpClient filler(HttpLimits{5000, 5000, 3});
  std::vector<HttpRequest> queued;
  queued.reserve(3);
  // The requests are kept in the vector because dropping one would cancel its connection and free
  // the place in the queue.
  for (int i = 0; i < 3; ++i) queued.push_back(filler.Get(peer.Address(), kCap));
  // Fifty rounds of 2 ms give the connections at least 100 ms to reach the queue.
  for (int i = 0; i < 50; ++i) {
    filler.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The two limits are far apart, 200 ms to connect and 5000 ms in total, so the time taken tells
  // which one ended the request.
  HttpClient client(HttpLimits{200, 5000, 3});
  HttpRequest request = client.Get(peer.Address(), kCap);
  const auto start = Clock::now();
  while (!request.done() && Clock::now() - start < std::chrono::seconds(4)) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Done well before the 5 s transfer timeout, and said so: the connect timeout ended it.
  ASSERT_TRUE(request.done());
  EXPECT_NE(request.error().find("onnect"), std::string::npos) << request.error();
}

TEST_F(HttpClientTest, DroppingARequestCancelsItsTransfer) {
  {
    HttpRequest request = client_.Get(server_.Address("/held"), kCap);
    // Waits until the server has the request, so that a transfer under way is cancelled and not
    // one still to be sent.
    PollUntilHeld([this] { client_.Poll(); });
    EXPECT_EQ(client_.ActiveCount(), 1U);
  }
  // The count drops as soon as the request goes out of scope, with no poll in between. The poll
  // that follows must cope with the transfer being gone.
  EXPECT_EQ(client_.ActiveCount(), 0U);
  client_.Poll();
}

TEST_F(HttpClientTest, ARequestOutlivingItsClientReadsAsCancelled) {
  auto client = std::make_unique<HttpClient>();
  HttpRequest request = client->Get(server_.Address("/held"), kCap);
  // Nothing was polled, so it is the end of the client that marks the request as done. The request
  // must not depend on the client's memory afterwards.
  client.reset();
  EXPECT_TRUE(request.done());
  EXPECT_FALSE(request.ok());
  EXPECT_EQ(request.error(), "cancelled");
}

// Fetches one address in a routine and notes what it got.
class Fetcher : public Component {
  ENGINE_COMPONENT(Fetcher)
 public:
  std::string got;
  bool finished = false;

  void Fetch(std::string address) { StartRoutine("Fetch", Run(this, std::move(address))); }

 private:
  // The address is taken by value so that it lives in the coroutine's frame; a reference could
  // dangle once Fetch returns. The request lives there too, so destroying the routine destroys the
  // request and cancels its transfer.
  static Routine Run(Fetcher* self, std::string address) {
    HttpRequest request = self->engine().http().Get(address, kCap);
    co_await WaitFor(request);
    self->got = request.ok() ? request.body() : request.error();
    self->finished = true;
  }
};

TEST_F(HttpClientTest, TheEngineResumesAWaitingRoutineOnceTheAnswerIsIn) {
  Engine engine(EngineServices::ForTests(), {});
  auto& fetcher = engine.CreateEmptyScene().CreateObject("F").AddComponent<Fetcher>();
  fetcher.Fetch(server_.Address("/hello"));
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!fetcher.finished && Clock::now() < deadline) engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(fetcher.got, "hello");
}

TEST_F(HttpClientTest, DestroyingTheWaitingComponentCancelsItsRequest) {
  Engine engine(EngineServices::ForTests(), {});
  GameObject& holder = engine.CreateEmptyScene().CreateObject("F");
  auto& fetcher = holder.AddComponent<Fetcher>();
  fetcher.Fetch(server_.Address("/held"));
  // Engine frames do the polling here, since the request belongs to the engine's own client and
  // not to the fixture's.
  PollUntilHeld([&engine] { engine.RunFrame(1.0 / 60.0); });
  EXPECT_EQ(engine.http().ActiveCount(), 1U);
  engine.scene()->Destroy(holder);
  // The count is checked after one more frame, which gives the engine the chance to carry out the
  // destruction.
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(engine.http().ActiveCount(), 0U);
  // Now the server may answer. The ten frames show that the late answer does not bring the request
  // back.
  Release();
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(engine.http().ActiveCount(), 0U);
}

}  // namespace
}  // namespace engine
