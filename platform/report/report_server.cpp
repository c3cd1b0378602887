#include "platform/report/report_server.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <mutex>
#include <ostream>
#include <thread>

#include "engine/core/data_dir.h"
#include "engine/core/log.h"
#include "platform/device/wall_clock.h"
#include "platform/report/access_report.h"
#include "platform/report/report_store.h"
#include "platform/web/web_form.h"

namespace dw {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kMaxBody = 16 * 1024;
// A handful of threads is plenty for one game on the same machine, and keeps a 2-core machine free.
constexpr std::size_t kThreads = 4;

bool isFormType(const std::string& contentType) {
  const std::string_view want = kFormContentType;
  if (contentType.size() < want.size()) return false;
  for (std::size_t i = 0; i < want.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(contentType[i])) != want[i]) return false;
  return contentType.size() == want.size() || contentType[want.size()] == ';' || contentType[want.size()] == ' ';
}

std::string valueOf(const std::vector<FormField>& fields, std::string_view name) {
  for (const FormField& f : fields)
    if (f.name == name) return f.value;
  return {};
}

}  // namespace

std::filesystem::path defaultReportFile() { return dataDir() / "access-reports.sqlite"; }

struct ReportServer::Impl {
  ReportServerSettings settings;
  httplib::Server server;
  std::unique_ptr<ReportStore> store;
  std::mutex mutex;  // the store and the failure count, shared by the server's threads
  int failsLeft = 0;
  int port = 0;
  std::thread thread;

  void answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    if (failsLeft > 0) {
      --failsLeft;
      log("report-server: 500, a rehearsed failure (" + std::to_string(failsLeft) + " more to come)");
      answer(res, 500, "rehearsed failure");
      return;
    }
    if (!isFormType(req.get_header_value("Content-Type"))) {
      log("report-server: 400, the body is not an encoded form");
      answer(res, 400, "expected a body of type " + std::string(kFormContentType));
      return;
    }
    const auto fields = decodeFormBody(req.body);
    if (!fields) {
      log("report-server: 400, the body is not an encoded form");
      answer(res, 400, "the body is not an encoded form");
      return;
    }
    if (const std::string problem = accessReportProblem(*fields); !problem.empty()) {
      log("report-server: 400, " + problem);
      answer(res, 400, problem);
      return;
    }
    if (!store->add(utcStampText(std::chrono::system_clock::now()), *fields)) {
      answer(res, 500, "the report could not be stored");
      return;
    }
    // Identifiers stay in the file, out of the log.
    log("report-server: 200, stored an \"" + valueOf(*fields, "access_type") + "\" report from \"" +
        valueOf(*fields, "platform") + "\" in \"" + valueOf(*fields, "cc") + "\"");
    answer(res, 200, "stored");
  }
};

ReportServer::ReportServer(ReportServerSettings settings) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.settings = std::move(settings);
  m.failsLeft = m.settings.failFirst;
  m.server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  m.server.set_payload_max_length(kMaxBody);
  // Reuse of the address lets a restart follow a stop at once; unlike the library's default, no reuse of
  // the port, so a second server fails to start instead of quietly sharing it with the first.
  m.server.set_socket_options([](int sock) {
    int on = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  m.server.set_keep_alive_max_count(1);  // one report per connection: no idle connection holds a thread
  m.server.Post(std::string(kAccessReportPath),
                [&m](const httplib::Request& req, httplib::Response& res) { m.handle(req, res); });
}

ReportServer::~ReportServer() { stop(); }

int ReportServer::port() const { return impl_->thread.joinable() ? impl_->port : 0; }

bool ReportServer::start() {
  Impl& m = *impl_;
  if (m.thread.joinable()) return true;
  const int wanted = m.settings.port;
  if (wanted < 0 || wanted > 65535) {
    log("report-server: " + std::to_string(wanted) + " is not a port");
    return false;
  }
  const std::filesystem::path file = m.settings.file.empty() ? defaultReportFile() : m.settings.file;
  m.store = ReportStore::open(file);
  if (!m.store) return false;

  m.port = wanted == 0 ? m.server.bind_to_any_port(kLoopback) : (m.server.bind_to_port(kLoopback, wanted) ? wanted : -1);
  if (m.port <= 0) {
    log("report-server: cannot listen on " + std::string(kLoopback) + ":" + std::to_string(wanted) +
        " (is another server using it?)");
    m.port = 0;
    m.store.reset();
    return false;
  }
  // Said before serving: once requests come, the log is written only under the lock (it is not thread-safe).
  log("report-server: listening on http://" + std::string(kLoopback) + ":" + std::to_string(m.port) +
      std::string(kAccessReportPath) + ", keeping reports in " + file.string());
  m.thread = std::thread([&m] { m.server.listen_after_bind(); });
  // stop() is lost on a server not yet listening, so start() returns only once it is.
  for (int i = 0; i < 5000 && !m.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void ReportServer::stop() {
  Impl& m = *impl_;
  if (!m.thread.joinable()) return;
  m.server.stop();
  m.thread.join();
  m.store.reset();
}

int runReportServer(const ReportServerSettings& settings) {
  // Taken before the server's threads exist, so they inherit the mask and only sigwait below sees them.
  sigset_t stopSignals, previous;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);
  int code = 1;
  {
    ReportServer server(settings);
    if (server.start()) {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.stop();
      log("report-server: stopped");
      code = 0;
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return code;
}

int listReports(const std::filesystem::path& file, std::ostream& out) {
  const std::filesystem::path path = file.empty() ? defaultReportFile() : file;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    log("report-server: no reports yet (" + path.string() + " does not exist)");
    return 0;
  }
  auto store = ReportStore::open(path, false);
  if (!store) return 1;
  for (const StoredReport& r : store->all()) out << reportLine(r) << '\n';
  return 0;
}

}  // namespace dw
