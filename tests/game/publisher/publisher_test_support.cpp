/*
 * Runs the publisher package in a temporary folder that stands for one install, against an engine
 * with a fixed date and a real report server on loopback. Preferences and stored reports live in
 * files there, so they outlast an engine and carry over between runs. A test starts an engine,
 * advances it with runFor or runUntil, then reads the outcome from the server's file, the captured
 * log and the run's trace. The engine is ended before the preferences are closed, because the
 * attached package was given them. A mutex guards the captured lines and the engine pointer that
 * the log listener reads.
 */
#include "tests/game/publisher/publisher_test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "game/publisher/velloch.h"
#include "platform/device/device.h"
#include "platform/report/access_report.h"

namespace Quorvane::test {
namespace fs = std::filesystem;

// mkdtemp writes the real name over the X's in place, so pattern holds the finished path
// afterwards. Captured lines carry the engine's time, or 0 when no engine exists.
PublisherTest::PublisherTest() {
  std::string pattern = (fs::temp_directory_path() / "dw-publisher-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  root_ = pattern;
  log_.setToStderr(false);
  listener_ = log_.addListener([this](std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.push_back({std::string(line), engine_ ? engine_->clock().realTime() : 0.0});
  });
}

// The listener goes only after the engine, preferences and server, which may still log while
// closing. The folder is deleted last, once its databases are closed.
PublisherTest::~PublisherTest() {
  endRun();
  prefs_.reset();
  stopServer();
  if (refusingFd_ >= 0) close(refusingFd_);
  log_.removeListener(listener_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// Opened on first use, so a test can set preferences before an engine starts.
dw::PlainPrefs& PublisherTest::plain() {
  if (!prefs_) prefs_ = std::make_unique<dw::PrefsDatabase>(root_ / "data", log_);
  return prefs_->plain();
}

void PublisherTest::restartProcess() {
  endRun();
  prefs_.reset();
  plain();
}

// Only the data folder goes; reports and traces stay, so report counts keep growing across
// installs.
void PublisherTest::freshInstall() {
  endRun();
  prefs_.reset();
  fs::remove_all(root_ / "data");
}

// Ends the previous run first, which leaves any engine reference from an earlier call dangling.
dw::Engine& PublisherTest::startEngine(const RunOptions& options) {
  endRun();
  engine_ = std::make_unique<dw::Engine>(log_);
  dw::DeviceSettings device;
  device.platform = options.platform;
  device.dataDir = root_ / "data";
  device.machineIdFile = root_ / "no-machine-id";  // a made identifier, kept in the data folder
  device.advertisingId.identifier = "38400000-8CF0-11BD-B23E-10B96E40000D";
  device.advertisingId.trackingEnabled = options.trackingEnabled;
  dw::Device::install(*engine_, device,
                      std::make_shared<dw::FixedWallClock>(dw::wallTimeFromUnix(options.unixSeconds)));
  // A new trace per run means postTimes() covers the latest run alone.
  trace_ = root_ / ("trace-" + std::to_string(++runs_) + ".jsonl");
  EXPECT_TRUE(dw::Trace::of(*engine_).open(trace_));
  return *engine_;
}

void PublisherTest::endRun() {
  std::lock_guard lock(mutex_);  // the log listener reads engine_
  engine_.reset();
}

// Frames advance engine time by 1/60 second but sleep one millisecond, which gives the loopback
// exchange time to happen. Ten seconds of repeats are 600 frames, at least 0.6 real seconds, well
// inside the limit of 20.
bool PublisherTest::runUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    engine_->frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

dw::Engine& PublisherTest::startVelloch(const RunOptions& options, std::string reportUrl) {
  dw::Engine& engine = startEngine(options);
  Velloch::attach(engine, plain(), {std::move(reportUrl)});
  Velloch::AfterSceneLoad(engine);
  return engine;
}

// Counts engine time, not real time: 1.5 seconds is about 90 frames.
void PublisherTest::runFor(double seconds) {
  const double end = engine_->clock().realTime() + seconds;
  while (engine_->clock().realTime() < end) {
    engine_->frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PublisherTest::startServer(int failFirst) {
  stopServer();
  // Port 0 lets the system choose a free one, so serverUrl() is right only after this start. The
  // file is reused, so earlier reports remain.
  server_ = std::make_unique<dw::ReportServer>(
      dw::ReportServerSettings{.port = 0, .file = root_ / "reports.sqlite", .failFirst = failFirst}, log_);
  ASSERT_TRUE(server_->start());
}

void PublisherTest::stopServer() {
  if (server_) server_->stop();
  server_.reset();
}

std::string PublisherTest::serverUrl() const {
  return "http://127.0.0.1:" + std::to_string(server_ ? server_->port() : 0) + std::string(dw::accessReportPath);
}

std::string PublisherTest::refusingUrl() {
  if (refusingFd_ < 0) {
    // Bound but never listening: every connection is refused at once.
    refusingFd_ = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick one, and getsockname reads it back. The socket stays
    // open until the fixture ends, so the port remains taken.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    EXPECT_EQ(bind(refusingFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(getsockname(refusingFd_, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    refusingPort_ = ntohs(addr.sin_port);
  }
  return "http://127.0.0.1:" + std::to_string(refusingPort_) + std::string(dw::accessReportPath);
}

std::vector<dw::StoredReport> PublisherTest::reports() const {
  // No file exists until a server has run, and that counts as no reports.
  if (!fs::exists(root_ / "reports.sqlite")) return {};
  auto store = dw::ReportStore::open(root_ / "reports.sqlite", log_, false);
  return store ? store->all() : std::vector<dw::StoredReport>{};
}

std::vector<LoggedLine> PublisherTest::logged(std::string_view prefix) const {
  std::lock_guard lock(mutex_);
  std::vector<LoggedLine> out;
  for (const LoggedLine& l : lines_)
    if (l.text.starts_with(prefix)) out.push_back(l);
  return out;
}

void PublisherTest::clearLog() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

std::vector<double> PublisherTest::postTimes() const {
  std::ifstream in(trace_);
  std::vector<double> times;
  for (std::string line; std::getline(in, line);) {
    // Exceptions are turned off, so a line that is not valid JSON is skipped.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("kind", "") == "web" && j.value("path", "") == dw::accessReportPath)
      times.push_back(j.value("t", 0.0));
  }
  return times;
}

std::vector<std::string> names(const std::vector<dw::FormField>& fields) {
  std::vector<std::string> out;
  for (const dw::FormField& f : fields) out.push_back(f.name);
  return out;
}

// An absent field gives no value, which differs from a field that is present but empty.
std::optional<std::string> value(const std::vector<dw::FormField>& fields, std::string_view name) {
  for (const dw::FormField& f : fields)
    if (f.name == name) return f.value;
  return {};
}

bool isCustomUserShape(std::string_view text) {
  return text.size() == 32 &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace Quorvane::test
