#include "platform/report/report_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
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

using Clock = std::chrono::steady_clock;

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t maxBody = 16 * 1024;
// The threads mostly wait, on sockets and on the commit their reports share, so there can be many more
// than cores: a burst's commit takes in as many reports as there are threads, and clients stuck at their
// deadline leave the others served.
constexpr std::size_t threads = 64;
// A client on this machine sends its whole request at once; one that takes longer to send it, or to
// take the answer, is cut off then, so it holds a thread no longer than this.
constexpr auto requestDeadline = std::chrono::seconds(2);
// Connections waiting to be taken up; the library's own queue of 5 drops the rest of a burst, and their
// clients try again only after a second or more.
constexpr int listenBacklog = 1024;

// One connection's socket, read and written against deadlines for the whole request and the whole
// answer, where the library's own stream allows each read its full timeout again.
class DeadlineStream : public httplib::Stream {
 public:
  explicit DeadlineStream(int sock) : sock_(sock), readBy_(Clock::now() + requestDeadline) {}

  bool is_readable() const override { return buffered_ < filled_ || wait(POLLIN, readBy_); }
  bool is_writable() const override { return wait(POLLOUT, writeBy()); }

  ssize_t read(char* ptr, size_t size) override {
    if (buffered_ == filled_) {
      // Headers are read a byte at a time: fetch what has come in one call instead.
      if (!wait(POLLIN, readBy_)) return -1;
      const ssize_t n = retry([&] { return recv(sock_, buffer_, sizeof buffer_, 0); });
      if (n <= 0) return n;
      buffered_ = 0;
      filled_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, filled_ - buffered_);
    std::memcpy(ptr, buffer_ + buffered_, n);
    buffered_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!wait(POLLOUT, writeBy())) return -1;
    return retry([&] { return send(sock_, ptr, size, MSG_NOSIGNAL); });
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { address(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address(getsockname, ip, port); }
  int socket() const override { return sock_; }

 private:
  template <class F>
  static ssize_t retry(F call) {
    ssize_t n;
    do n = call();
    while (n < 0 && errno == EINTR);
    return n;
  }

  // The answer gets its own deadline, from its first byte.
  Clock::time_point writeBy() const {
    if (!writeBy_) writeBy_ = Clock::now() + requestDeadline;
    return *writeBy_;
  }

  bool wait(short events, Clock::time_point by) const {
    while (true) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(by - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{sock_, events, 0};
      const int n = poll(&p, 1, static_cast<int>(left));
      if (n > 0) return true;
      if (n == 0 || errno != EINTR) return false;
    }
  }

  void address(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    char text[INET_ADDRSTRLEN] = {};
    if (query(sock_, reinterpret_cast<sockaddr*>(&a), &length) == 0 && a.sin_family == AF_INET &&
        inet_ntop(AF_INET, &a.sin_addr, text, sizeof text)) {
      ip = text;
      port = ntohs(a.sin_port);
    }
  }

  int sock_;
  Clock::time_point readBy_;
  mutable std::optional<Clock::time_point> writeBy_;
  char buffer_[4096];
  std::size_t buffered_ = 0, filled_ = 0;  // the unread bytes of buffer_ are [buffered_, filled_)
};

// The library's server, with each connection served through a DeadlineStream.
class DeadlineServer : public httplib::Server {
 public:
  // After binding: a longer queue of connections not yet taken up.
  void lengthenListenQueue() { ::listen(svr_sock_, listenBacklog); }

 private:
  bool process_and_close_socket(socket_t sock) override {
    bool closed = false;
    bool served = false;
    {
      DeadlineStream stream(sock);
      served = process_request(stream, true, closed, nullptr);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
  }
};

// The declared length of a request's body: nullopt when there is none, -1 when it is not a length.
std::optional<long long> declaredLength(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return std::nullopt;
  const std::string text = req.get_header_value("Content-Length");
  long long value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0) return -1;
  return value;
}

bool isFormType(const std::string& contentType) {
  const std::string_view want = formContentType;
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
  Log* log;  // handed over; not thread-safe, so written under `mutex` once serving
  DeadlineServer server;
  std::unique_ptr<ReportStore> store;
  std::mutex mutex;  // the failure count and the log, shared by the server's threads
  int failsLeft = 0;
  // Reports waiting for the file, and whether a thread is writing some. Whoever finds none being written
  // writes all that wait in one transaction: a burst shares a commit and its syncs instead of queueing
  // for one each, and every post is still answered only once its report is durable.
  struct Waiting {
    StoredReport report;
    bool done = false, stored = false;
  };
  std::mutex queueMutex;
  std::condition_variable written;
  std::vector<Waiting*> queue;
  bool writing = false;
  int port = 0;
  std::thread thread;

  // Stamps and stores `w` with whatever else waits; true once it is committed.
  bool storeReport(Waiting& w) {
    std::unique_lock lock(queueMutex);
    w.report.receivedAt = utcStampText(std::chrono::system_clock::now());  // stamped in the order stored
    queue.push_back(&w);
    while (!w.done) {
      if (writing) {
        written.wait(lock);
        continue;
      }
      writing = true;
      std::vector<Waiting*> batch;
      batch.swap(queue);
      lock.unlock();
      std::vector<const StoredReport*> reports;
      for (const Waiting* b : batch) reports.push_back(&b->report);
      std::string error;
      const bool stored = store->addAll(reports, error);
      if (!stored) {
        std::lock_guard logLock(mutex);
        log->write("report store: cannot store " + std::to_string(reports.size()) + " reports: " + error);
      }
      lock.lock();
      for (Waiting* b : batch) b->done = true, b->stored = stored;
      writing = false;
      written.notify_all();
    }
    return w.stored;
  }

  void answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
  }

  // Before the body is read: a length that is no length, or one past the limit, is answered at once
  // instead of after waiting for a body that is not coming.
  httplib::Server::HandlerResponse screen(const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex);
      if (failsLeft > 0) return httplib::Server::HandlerResponse::Unhandled;  // rehearsed before any look
    }
    const std::optional<long long> length = declaredLength(req);
    if (length && *length < 0) {
      std::lock_guard lock(mutex);
      log->write("report-server: 400, the Content-Length is not a length");
      answer(res, 400, "expected a Content-Length of 0 or more bytes, found \"" + req.get_header_value("Content-Length") + "\"");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (length && static_cast<unsigned long long>(*length) > maxBody) {
      std::lock_guard lock(mutex);
      log->write("report-server: 413, a body of " + std::to_string(*length) + " bytes");
      answer(res, 413, "expected a body of at most " + std::to_string(maxBody / 1024) + " KiB");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  }

  void handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
    // Read here, not by the library, which refuses an encoded form past 8 KiB whatever the limit.
    std::string body;
    bool tooLong = false;
    read([&](const char* data, std::size_t length) {
      tooLong = body.size() + length > maxBody;
      if (!tooLong) body.append(data, length);
      return !tooLong;
    });
    std::unique_lock lock(mutex);
    if (tooLong) {
      log->write("report-server: 413, a body past " + std::to_string(maxBody / 1024) + " KiB");
      answer(res, 413, "expected a body of at most " + std::to_string(maxBody / 1024) + " KiB");
      return;
    }
    if (failsLeft > 0) {
      --failsLeft;
      log->write("report-server: 500, a rehearsed failure (" + std::to_string(failsLeft) + " more to come)");
      answer(res, 500, "rehearsed failure");
      return;
    }
    if (!isFormType(req.get_header_value("Content-Type"))) {
      log->write("report-server: 400, the body is not an encoded form");
      answer(res, 400, "expected a body of type " + std::string(formContentType));
      return;
    }
    const auto fields = decodeFormBody(body);
    if (!fields) {
      log->write("report-server: 400, the body is not an encoded form");
      answer(res, 400, "the body is not an encoded form");
      return;
    }
    if (const std::string problem = accessReportProblem(*fields); !problem.empty()) {
      log->write("report-server: 400, " + problem);
      answer(res, 400, problem);
      return;
    }
    lock.unlock();
    Waiting w{StoredReport{0, {}, *fields}};
    if (!storeReport(w)) {
      answer(res, 500, "the report could not be stored");
      return;
    }
    lock.lock();
    // Identifiers stay in the file, out of the log.
    log->write("report-server: 200, stored an \"" + valueOf(*fields, "access_type") + "\" report from \"" +
        valueOf(*fields, "platform") + "\" in \"" + valueOf(*fields, "cc") + "\"");
    answer(res, 200, "stored");
  }
};

ReportServer::ReportServer(ReportServerSettings settings, Log& log) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.log = &log;
  m.settings = std::move(settings);
  m.failsLeft = m.settings.failFirst;
  m.server.new_task_queue = [] { return new httplib::ThreadPool(threads); };
  m.server.set_payload_max_length(maxBody);
  // Reuse of the address lets a restart follow a stop at once; unlike the library's default, no reuse of
  // the port, so a second server fails to start instead of quietly sharing it with the first.
  m.server.set_socket_options([](int sock) {
    int on = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  m.server.set_keep_alive_max_count(1);  // one report per connection: no idle connection holds a thread
  m.server.set_pre_routing_handler([&m](const httplib::Request& req, httplib::Response& res) { return m.screen(req, res); });
  m.server.Post(std::string(accessReportPath),
                [&m](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
                  m.handle(req, res, read);
                });
}

ReportServer::~ReportServer() { stop(); }

int ReportServer::port() const { return impl_->thread.joinable() ? impl_->port : 0; }

bool ReportServer::start() {
  Impl& m = *impl_;
  if (m.thread.joinable()) return true;
  const int wanted = m.settings.port;
  if (wanted < 0 || wanted > 65535) {
    m.log->write("report-server: " + std::to_string(wanted) + " is not a port");
    return false;
  }
  const std::filesystem::path file = m.settings.file.empty() ? defaultReportFile() : m.settings.file;
  m.store = ReportStore::open(file, *m.log);
  if (!m.store) return false;

  m.port = wanted == 0 ? m.server.bind_to_any_port(loopback) : (m.server.bind_to_port(loopback, wanted) ? wanted : -1);
  if (m.port <= 0) {
    m.log->write("report-server: cannot listen on " + std::string(loopback) + ":" + std::to_string(wanted) +
        " (is another server using it?)");
    m.port = 0;
    m.store.reset();
    return false;
  }
  m.server.lengthenListenQueue();
  // Said before serving: once requests come, the log is written only under the lock (it is not thread-safe).
  m.log->write("report-server: listening on http://" + std::string(loopback) + ":" + std::to_string(m.port) +
      std::string(accessReportPath) + ", keeping reports in " + file.string());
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

int runReportServer(const ReportServerSettings& settings, Log& log) {
  // Taken before the server's threads exist, so they inherit the mask and only sigwait below sees them.
  sigset_t stopSignals, previous;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);
  int code = 1;
  {
    ReportServer server(settings, log);
    if (server.start()) {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.stop();
      log.write("report-server: stopped");
      code = 0;
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return code;
}

int listReports(const std::filesystem::path& file, std::ostream& out, Log& log) {
  const std::filesystem::path path = file.empty() ? defaultReportFile() : file;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    log.write("report-server: no reports yet (" + path.string() + " does not exist)");
    return 0;
  }
  auto store = ReportStore::open(path, log, false);
  if (!store) return 1;
  for (const StoredReport& r : store->all()) out << reportLine(r) << '\n';
  return 0;
}

}  // namespace dw
