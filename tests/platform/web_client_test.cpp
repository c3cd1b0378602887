// Form POSTs through the engine's frames against real servers on the loopback address: the local report
// server, a closed port, a server that never answers, and a TLS server whose certificate nobody trusts.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <thread>

#include "engine/app/trace.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "platform/report/access_report.h"
#include "platform/report/report_server.h"
#include "platform/report/report_store.h"
#include "platform/web/web_client.h"
#include "tests/platform/device_web_support.h"
#include "tests/platform/report_samples.h"

namespace dw::test {
namespace {

class Poster : public Component {
 public:
  // Points at a counter in the test, which can still be read after this component is gone. Set it
  // before onPosted can run.
  int* calls = nullptr;
  // Frame in which Await went on after its wait; 0 means it has not yet.
  std::uint64_t resumedAt = 0;
  void onPosted(const WebRequest&) { ++*calls; }
  // The request is taken by value, so the suspended routine keeps it alive by itself.
  Routine Await(std::shared_ptr<WebRequest> request) {
    co_await waitFor(request);
    resumedAt = time().frameCount();
  }
};

class WebClientTest : public DeviceWebTest {
 protected:
  // A report server of the test's own on a free port.
  ReportServer& server(int failFirst = 0) {
    // Port 0 lets the system pick a free port, which reportUrl() then asks for, so server() has to
    // be called before reportUrl(). With failFirst 1, the first post is answered with 500 and the
    // next with 200.
    server_ = std::make_unique<ReportServer>(ReportServerSettings{.port = 0, .file = reports(), .failFirst = failFirst}, log());
    EXPECT_TRUE(server_->start());
    return *server_;
  }
  std::filesystem::path reports() const { return root() / "reports.sqlite"; }
  std::string reportUrl() const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + std::string(accessReportPath);
  }
  // Runs frames until the request is done. If it never finishes, the expectation fails but the
  // request is still returned, so the caller's own checks run too.
  std::shared_ptr<WebRequest> postAndWait(const std::string& url, const WebForm& form) {
    auto request = WebClient::of(engine).post(url, form);
    EXPECT_TRUE(runFramesUntil(engine, [&] { return request->isDone(); })) << url;
    return request;
  }

  Engine engine{log()};
  std::unique_ptr<ReportServer> server_;
};

TEST_F(WebClientTest, TheReportServerReceivesEveryFieldInOrderAsSent) {
  server();
  // The text holds the form's own separators, a plus, a percent sign and multi-byte UTF-8, so a
  // slip in encoding or decoding shows up when the stored fields are compared with form.fields().
  const WebForm form = sampleReport("a b&c=d =& caf\xc3\xa9 \xe2\x9c\x93 100%+1");
  int calls = 0;
  const WebRequest* answered = nullptr;
  auto request = WebClient::of(engine).post(reportUrl(), form, [&](const WebRequest& r) {
    ++calls;
    answered = &r;
  });
  EXPECT_FALSE(request->isDone()) << "completion never comes inside post()";
  EXPECT_EQ(WebClient::of(engine).inFlight(), 1);
  ASSERT_TRUE(runFramesUntil(engine, [&] { return request->isDone(); }));
  EXPECT_EQ(calls, 1);
  // The handler is given the very object that post() returned, not a copy.
  EXPECT_EQ(answered, request.get());
  EXPECT_TRUE(request->succeeded());
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_FALSE(request->networkError() || request->errorStatus());
  EXPECT_EQ(WebClient::of(engine).inFlight(), 0);

  // The server is stopped before the test opens the same file as a store of its own.
  server_->stop();
  const auto stored = ReportStore::open(reports(), log())->all();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].fields, form.fields());
}

TEST_F(WebClientTest, AnErrorStatusIsAnAnswerAndEachFinishedPostIsTraced) {
  ASSERT_TRUE(Trace::of(engine).open(root() / "trace.jsonl"));
  server(1);
  // The query is there only to be looked for in the trace below, where it must not appear.
  auto failed = postAndWait(reportUrl() + "?cuid=secret", sampleReport());
  // A 500 counts as an answer: errorStatus() is set and the body is kept, while networkError()
  // stays false. Neither kind of failure counts as succeeded().
  EXPECT_TRUE(failed->errorStatus());
  EXPECT_FALSE(failed->networkError());
  EXPECT_FALSE(failed->succeeded());
  EXPECT_EQ(failed->statusCode(), 500);
  EXPECT_EQ(failed->body(), "rehearsed failure\n");
  EXPECT_EQ(postAndWait(reportUrl(), sampleReport())->statusCode(), 200);

  const std::string trace = readText(root() / "trace.jsonl");
  EXPECT_NE(trace.find(R"("kind":"web","method":"POST","path":"/client/access","status":500)"), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"("kind":"web","method":"POST","path":"/client/access","status":200)"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("secret"), std::string::npos) << "only the path of a URL is traced";
}

TEST_F(WebClientTest, UnreachableSilentAndUnsupportedEndAsNetworkErrors) {
  WebSettings quick;
  // Both limits are cut to one second so that the silent server's case ends soon.
  quick.connectTimeoutSeconds = 1;
  quick.totalTimeoutSeconds = 1;
  WebClient::install(engine, quick);
  SilentServer silent;
  // In order: a port nobody listens on, a server that accepts no conversation, a scheme the client
  // does not post to, and text that is no URL. All four must end with status 0 and an error text.
  const std::string urls[] = {"http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/client/access",
                              "http://127.0.0.1:" + std::to_string(silent.port()) + "/client/access",
                              "file:///etc/passwd", "not a url"};
  for (const std::string& url : urls) {
    auto request = postAndWait(url, sampleReport());
    EXPECT_TRUE(request->networkError()) << url;
    EXPECT_FALSE(request->errorStatus()) << url;
    EXPECT_EQ(request->statusCode(), 0) << url;
    EXPECT_FALSE(request->error().empty()) << url;
  }
  // The two loopback URLs share this path, which accounts for the two lines. Just one of them
  // timed out, so the closed port failed in another way.
  EXPECT_EQ(logged("web: POST /client/access failed").size(), 2u);
  EXPECT_EQ(logged("timed out").size(), 1u) << "the silent server ends at the total timeout";
}

// A TLS server with a certificate made here, which no trusted authority signed.
class UntrustedTlsServer {
 public:
  // Builds a key and a certificate signed with that same key, then starts serving. The dates run
  // from an hour ago to an hour ahead, so expiry cannot be the reason for a refusal.
  UntrustedTlsServer() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    X509_set_issuer_name(cert_, name);
    X509_sign(cert_, key_, EVP_sha256());
    server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
    // The server takes ownership of the pool returned here.
    server_->new_task_queue = [] { return new httplib::ThreadPool(1); };
    server_->Post("/client/access", [this](const httplib::Request&, httplib::Response& res) {
      ++reached;
      res.set_content("ok", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known when the constructor returns.
    // The wait below then makes sure that the server is running before anyone connects or stops
    // it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stopping makes the listening call return, so the join can end. The thread uses server_, which
  // therefore goes only after the join, and the key and certificate made here are freed last.
  ~UntrustedTlsServer() {
    server_->stop();
    thread_.join();
    server_.reset();
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  int port() const { return port_; }
  // Atomic because the server's worker thread raises it while the test's thread reads it.
  std::atomic<int> reached{0};

 private:
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(WebClientTest, HttpsRefusesACertificateNoAuthoritySigned) {
  UntrustedTlsServer tls;
  ASSERT_GT(tls.port(), 0);
  auto request = postAndWait("https://127.0.0.1:" + std::to_string(tls.port()) + "/client/access", sampleReport());
  EXPECT_TRUE(request->networkError());
  EXPECT_EQ(tls.reached, 0) << "nothing is sent to an unverified peer";
}

TEST_F(WebClientTest, NoHandlerRunsForAGoneOwnerOrACancelledPostAndRoutinesCanWait) {
  server();
  int calls = 0;
  Object& object = engine.scene().createObject("Poster");
  Poster& poster = object.addComponent<Poster>();
  poster.calls = &calls;
  // Taken while the component still lives; after the object is freed it tests false.
  const Ref<Poster> gone = poster.ref<Poster>();
  object.destroy();
  engine.frame(1.0 / 60);  // the object is freed at the end of this frame
  ASSERT_FALSE(gone);
  // A gone owner does not stop the post itself, which is expected to succeed below; only onPosted
  // is skipped. Had it run, it would have raised `calls`.
  auto toGone = WebClient::of(engine).post(reportUrl(), sampleReport(), gone, &Poster::onPosted);

  Poster& waiter = engine.scene().createObject("Waiter").addComponent<Poster>();
  auto awaited = WebClient::of(engine).post(reportUrl(), sampleReport());
  waiter.startRoutine(&Poster::Await, awaited);

  SilentServer silent;
  // The handler becomes the sole owner of this value once it is moved into the capture, so `watch`
  // expires exactly when the handler is destroyed.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  auto cancelled = WebClient::of(engine).post("http://127.0.0.1:" + std::to_string(silent.port()) + "/", sampleReport(),
                                              [&calls, held = std::move(held)](const WebRequest&) { ++calls; });
  cancelled->cancel();
  EXPECT_TRUE(watch.expired()) << "cancelling releases what the handler holds";
  // Cancelling takes effect inside the call, with no frame needed, and counts as a network error
  // too.
  EXPECT_TRUE(cancelled->isDone() && cancelled->cancelled() && cancelled->networkError());

  // The two posts may finish in either order, so the wait covers both.
  ASSERT_TRUE(runFramesUntil(engine, [&] { return toGone->isDone() && waiter.resumedAt != 0; }));
  EXPECT_TRUE(toGone->succeeded());
  EXPECT_GT(waiter.resumedAt, 0u);
  // Two more frames give a late handler the chance to run before `calls` is checked.
  engine.runFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(WebClient::of(engine).inFlight(), 0);
}

}  // namespace
}  // namespace dw::test
