// The local report server as the game and a developer meet it: reports checked, kept and listed in
// order, malformed ones refused with 400, rehearsed failures, and the endpoints and retries per platform.

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/report/access_report.h"
#include "platform/report/report_server.h"
#include "platform/report/report_store.h"
#include "tests/platform/device_web_support.h"
#include "tests/platform/report_samples.h"

namespace dw::test {
namespace {

class ReportServerTest : public DeviceWebTest {
 protected:
  ReportServer& start(int failFirst = 0) {
    server_ = std::make_unique<ReportServer>(ReportServerSettings{.port = 0, .file = file(), .failFirst = failFirst}, log());
    EXPECT_TRUE(server_->start());
    EXPECT_GT(server_->port(), 0);
    return *server_;
  }
  int post(const std::string& body, const std::string& type = "application/x-www-form-urlencoded") {
    return answer(body, type).first;
  }
  // The status and the body of the answer; -1 when none came.
  std::pair<int, std::string> answer(const std::string& body,
                                     const std::string& type = "application/x-www-form-urlencoded") {
    httplib::Client client("127.0.0.1", server_->port());
    const auto res = client.Post(std::string(accessReportPath), body, type.c_str());
    return res ? std::pair(res->status, res->body) : std::pair(-1, std::string());
  }
  std::string list() {
    std::ostringstream out;
    EXPECT_EQ(listReports(file(), out, log()), 0);
    return out.str();
  }
  std::filesystem::path file() const { return root() / "reports" / "access.sqlite"; }
  std::unique_ptr<ReportServer> server_;
};

TEST_F(ReportServerTest, StoresReportsAndListsThemInArrivalOrderAcrossRestarts) {
  start();
  EXPECT_EQ(post(sampleReport("first \"quoted\"\nline", "install").encoded()), 200);
  WebForm sixFields;
  const WebForm all = sampleReport();
  for (const FormField& f : all.fields())
    if (f.name != "idfa" && f.name != "network" && f.name != "deeplink_content") sixFields.add(f.name, f.value);
  EXPECT_EQ(post(sixFields.encoded(), "application/x-www-form-urlencoded; charset=UTF-8"), 200);
  server_->stop();
  start();  // the same file
  EXPECT_EQ(post(sampleReport("caf\xc3\xa9").encoded()), 200);
  server_->stop();

  const std::string fixed = R"(cc="US" platform="unknown" package_name="com.driftwake.game" )"
                            R"(cuid="900150983cd24fb0d6963f7d28e17f72" idfv="01234567-89AB-4DEF-8123-456789ABCDEF" )";
  const std::string tracked = R"( idfa="00000000-0000-0000-0000-000000000000" network="partner" deeplink_content=)";
  std::istringstream lines(list());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 3u) << list();
  const std::string expected[] = {fixed + R"(access_type="install")" + tracked + R"("first \"quoted\"\nline")",
                                  fixed + R"(access_type="access")",
                                  fixed + R"(access_type="access")" + tracked + "\"caf\xc3\xa9\""};
  for (int i = 0; i < 3; ++i) {
    // Each line starts with its UTC arrival stamp, "2025-01-02T03:04:05.678Z ".
    ASSERT_GT(got[i].size(), 25u);
    EXPECT_EQ(got[i][10], 'T');
    EXPECT_EQ(got[i].substr(23, 2), "Z ");
    EXPECT_EQ(got[i].substr(25), expected[i]);
  }
  EXPECT_TRUE(logged("cuid").empty() && logged("01234567").empty()) << "identifiers stay out of the log";
}

TEST_F(ReportServerTest, RefusesWhatIsNotAReportWith400AndStoresNothing) {
  start();
  const std::string good = sampleReport().encoded();
  const WebForm sample = sampleReport();
  auto without = [&sample](const char* name) {
    WebForm f;
    for (const FormField& field : sample.fields())
      if (field.name != name) f.add(field.name, field.value);
    return f.encoded();
  };
  auto with = [&sample](const char* name, const std::string& value) {
    WebForm f;
    for (const FormField& field : sample.fields()) f.add(field.name, field.name == name ? value : field.value);
    return f.encoded();
  };
  const std::pair<std::string, std::string> bad[] = {
      {"not a form", "the body is not an encoded form"},
      {good + "&cc=%G1", "the body is not an encoded form"},
      {good + "&score=10", "unknown field \"score\""},
      {good + "&cc=US", "field \"cc\" appears twice"},
      {without("cuid"), "missing field \"cuid\""},
      {without("deeplink_content"), "come only together"},
      {with("cuid", "900150983CD24FB0D6963F7D28E17F72"), "field \"cuid\""},
      {with("access_type", "reinstall"), "field \"access_type\""},
      {with("platform", "desktop"), "field \"platform\""},
      {with("cc", "usa"), "field \"cc\""},
      {with("idfv", ""), "field \"idfv\" has 0 bytes"},
      {with("deeplink_content", std::string(2049, 'x')), "field \"deeplink_content\" has 2049 bytes"},
      {with("deeplink_content", "\xc3\x28"), "is not UTF-8"},
      {with("deeplink_content", "\xed\xa0\x80"), "is not UTF-8"},  // a surrogate
      {"", "missing field \"cc\""},
  };
  for (const auto& [body, why] : bad) {
    const auto [status, text] = answer(body);
    EXPECT_EQ(status, 400) << body;
    EXPECT_NE(text.find(why), std::string::npos) << text;
  }
  EXPECT_EQ(logged("report-server: 400, ").size(), std::size(bad));
  EXPECT_EQ(post(good, "text/plain"), 400);
  EXPECT_EQ(post(good + "&deeplink_content=" + std::string(16 * 1024, 'x')), 413);
  server_->stop();
  EXPECT_EQ(list(), "");
}

// A client of its own over a plain socket, for requests the library's client would not send.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~RawClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  /// False once the server has closed the connection (or it never opened).
  bool send(std::string_view bytes) {
    return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  /// True when the server has closed its side: nothing more can be read.
  bool closedByServer() {
    char byte;
    pollfd p{fd_, POLLIN, 0};
    return !connected_ || (::poll(&p, 1, 0) > 0 && ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0);
  }
  /// The status of the answer read to the connection's end; -1 when there was none.
  int status() {
    std::string text;
    char buffer[1024];
    for (ssize_t n; connected_ && (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(text.c_str() + 9) : -1;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// Clients that dribble a byte at a time would hold every thread and stall the others; each is cut off
// instead, and a normal post beside them is answered while they are still sending.
TEST_F(ReportServerTest, SlowClientsAreCutOffAndStallNoOneElse) {
  start();
  constexpr int slowClients = 8;  // more than a small pool of threads
  std::atomic<int> sending{0}, cutOff{0}, gaveUp{0};
  std::atomic<bool> answered{false};
  std::vector<std::thread> slow;
  for (int i = 0; i < slowClients; ++i)
    slow.emplace_back([&, port = server_->port()] {
      RawClient client(port);
      const std::string request = "POST /client/access HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                  "application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\n";
      bool counted = false;
      // A guard against a hung test, far past any cut-off, not a measure.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (std::size_t at = 0; std::chrono::steady_clock::now() < giveUp; at = (at + 1) % request.size()) {
        if (!client.send(std::string_view(request).substr(at, 1)) || client.closedByServer()) {
          ++cutOff;
          return;
        }
        if (!counted && at == 1) ++sending, counted = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      ++gaveUp;
    });
  while (sending < slowClients && cutOff == 0 && gaveUp == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server has taken them up by now

  EXPECT_EQ(post(sampleReport().encoded()), 200);
  const int stillSending = slowClients - cutOff - gaveUp;
  EXPECT_GT(stillSending, 0) << "the post was answered only once the slow clients had gone";
  for (std::thread& t : slow) t.join();
  EXPECT_EQ(cutOff, slowClients) << "every slow client is cut off by the server";
  EXPECT_EQ(gaveUp, 0);
}

// A length that is no length, or one past the limit, is answered on the headers alone, where waiting
// for a body that is not coming would end with the connection cut off and no answer; bodies up to
// 16 KiB are read and judged on their fields.
TEST_F(ReportServerTest, BodiesAreJudgedByTheirDeclaredLengthUpTo16KiB) {
  start();
  struct Case {
    const char* name;
    std::string length;  // the Content-Length header's value; the body is never sent
    int status;
  };
  for (const Case& c : {Case{"negative", "-1", 400}, Case{"not a number", "12x", 400},
                        Case{"past 16 KiB", std::to_string(16 * 1024 + 1), 413}}) {
    SCOPED_TRACE(c.name);
    RawClient client(server_->port());
    ASSERT_TRUE(client.send("POST /client/access HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                            "application/x-www-form-urlencoded\r\nContent-Length: " + c.length + "\r\n\r\n"));
    EXPECT_EQ(client.status(), c.status);
  }
  const WebForm sample = sampleReport();
  WebForm big;
  for (const FormField& f : sample.fields())
    big.add(f.name, f.name == "deeplink_content" ? std::string(12 * 1024, 'x') : f.value);
  const auto [status, text] = answer(big.encoded());
  EXPECT_EQ(status, 400);
  EXPECT_NE(text.find("field \"deeplink_content\" has 12288 bytes"), std::string::npos) << text;
}

TEST_F(ReportServerTest, FailsTheFirstPostsWhenAsked) {
  start(2);
  EXPECT_EQ(post("anything"), 500);
  EXPECT_EQ(post(sampleReport().encoded()), 500);
  EXPECT_EQ(post(sampleReport().encoded()), 200);
  EXPECT_EQ(post(sampleReport().encoded()), 200);
  server_->stop();
  std::istringstream lines(list());
  int count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  EXPECT_EQ(count, 2);
}

TEST_F(ReportServerTest, ListsNothingForAMissingFileAndFailsOnAForeignOne) {
  std::ostringstream out;
  EXPECT_EQ(listReports(root() / "never-made.sqlite", out, log()), 0);
  EXPECT_FALSE(std::filesystem::exists(root() / "never-made.sqlite"));
  std::ofstream(root() / "foreign.sqlite") << "not a database at all";
  EXPECT_EQ(listReports(root() / "foreign.sqlite", out, log()), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(logged("report store: cannot use").size(), 1u);
}

TEST_F(ReportServerTest, ATakenPortIsRefusedAndOnlyTheLoopbackIsServed) {
  ReportServer& first = start();
  ReportServer second({.port = first.port(), .file = root() / "second.sqlite", .failFirst = 0}, log());
  EXPECT_FALSE(second.start());
  EXPECT_EQ(second.port(), 0);
  EXPECT_EQ(logged("cannot listen on 127.0.0.1").size(), 1u);
  second.stop();  // harmless without a start

  // Another address of this machine reaches nothing, when the machine has one.
  ifaddrs* list = nullptr;
  ASSERT_EQ(getifaddrs(&list), 0);
  int tried = 0;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK)) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
    httplib::Client client(text, first.port());
    client.set_connection_timeout(1);
    EXPECT_FALSE(client.Post(std::string(accessReportPath), sampleReport().encoded(), "application/x-www-form-urlencoded"))
        << text;
    ++tried;
  }
  freeifaddrs(list);
  if (tried == 0) GTEST_LOG_(INFO) << "no address but the loopback to try";
}

TEST_F(ReportServerTest, TheCommandServesUntilSigterm) {
  int code = -1;
  std::thread command([&] { code = runReportServer({.port = 0, .file = file(), .failFirst = 0}, log()); });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (logged("listening on").empty() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto lines = logged("listening on http://127.0.0.1:");
  ASSERT_EQ(lines.size(), 1u);
  const int port = std::stoi(lines[0].substr(lines[0].find("127.0.0.1:") + 10));
  httplib::Client client("127.0.0.1", port);
  const auto res = client.Post(std::string(accessReportPath), sampleReport().encoded(), "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  pthread_kill(command.native_handle(), SIGTERM);  // to that thread only, which waits for it
  command.join();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(logged("report-server: stopped").size(), 1u);
  EXPECT_NE(list(), "");
}

TEST(AccessReport, EndpointsRetriesAndPlatformNamesFollowThePlatform) {
  for (Platform phone : {Platform::Android, Platform::Ios}) {
    EXPECT_EQ(accessReportUrl(phone).rfind("https://", 0), 0u);
    EXPECT_EQ(accessReportRetries(phone), 10);
  }
  EXPECT_EQ(accessReportUrl(Platform::Desktop).rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(accessReportRetries(Platform::Desktop), 1);
  for (Platform p : {Platform::Android, Platform::Ios, Platform::Desktop}) {
    const std::string url = accessReportUrl(p);
    EXPECT_EQ(url.substr(url.size() - accessReportPath.size()), accessReportPath);
  }
  EXPECT_EQ(accessReportPlatformName(Platform::Android), "android");
  EXPECT_EQ(accessReportPlatformName(Platform::Ios), "ios");
  EXPECT_EQ(accessReportPlatformName(Platform::Desktop), "unknown");
  EXPECT_EQ(accessReportProblem(sampleReport().fields()), "");
}

}  // namespace
}  // namespace dw::test
