// report_load: many access reports posted to the local report server at once, and how long each waited
// for its answer. By default it serves them itself (an in-process server on a free port, its file in a
// fresh temporary folder); --port N aims at a server already running.
//
//   build/bench/report_load [--posts 2000] [--port N] [--runs 3]
//
// Every post opens its connection at the same moment (non-blocking sockets, one poll loop), sends one
// report and reads the answer to its close; its time runs from its connect to that close.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/report/report_server.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Post {
  int fd = -1;
  std::size_t sent = 0;
  std::string answer;
  Clock::time_point start, end;
  bool done = false;
};

std::string request(int port, int i) {
  const std::string body = "cc=US&platform=unknown&package_name=com.driftwake.game&cuid=900150983cd24fb0d6963f7d28e17f72"
                           "&idfv=01234567-89AB-4DEF-8123-" + std::to_string(100000000000LL + i) + "&access_type=access";
  return "POST /client/access HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// One round of `count` posts at once; the seconds each took (negative: no answer) and the statuses seen.
std::vector<double> round(int port, int count, std::map<int, int>& statuses) {
  std::vector<Post> posts(static_cast<std::size_t>(count));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < count; ++i) {
    Post& p = posts[static_cast<std::size_t>(i)];
    p.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    p.start = Clock::now();
    if (p.fd < 0 || (connect(p.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
      p.done = true;
      p.end = p.start - std::chrono::seconds(1);
    }
  }
  std::vector<std::string> requests;
  for (int i = 0; i < count; ++i) requests.push_back(request(port, i));
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
  std::vector<pollfd> fds;
  std::vector<std::size_t> which;
  while (Clock::now() < giveUp) {
    fds.clear();
    which.clear();
    for (std::size_t i = 0; i < posts.size(); ++i) {
      if (posts[i].done) continue;
      const bool sending = posts[i].sent < requests[i].size();
      fds.push_back({posts[i].fd, static_cast<short>(sending ? POLLOUT : POLLIN), 0});
      which.push_back(i);
    }
    if (fds.empty()) break;
    if (poll(fds.data(), fds.size(), 100) <= 0) continue;
    for (std::size_t k = 0; k < fds.size(); ++k) {
      if (!fds[k].revents) continue;
      Post& p = posts[which[k]];
      const std::string& req = requests[which[k]];
      if (p.sent < req.size()) {
        const ssize_t n = send(p.fd, req.data() + p.sent, req.size() - p.sent, MSG_NOSIGNAL);
        if (n > 0) p.sent += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN) p.done = true, p.end = p.start - std::chrono::seconds(1);
        continue;
      }
      char buffer[4096];
      const ssize_t n = recv(p.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        p.answer.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EAGAIN) {
        p.done = true;
        p.end = Clock::now();
      }
    }
  }
  std::vector<double> seconds;
  for (Post& p : posts) {
    if (p.fd >= 0) close(p.fd);
    int status = -1;
    if (p.done && p.answer.rfind("HTTP/1.1 ", 0) == 0) status = std::atoi(p.answer.c_str() + 9);
    ++statuses[status];
    seconds.push_back(p.done && status > 0 ? std::chrono::duration<double>(p.end - p.start).count() : -1);
  }
  return seconds;
}

double quantile(std::vector<double> sorted, double q) {
  if (sorted.empty()) return 0;
  const std::size_t i = std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())));
  return sorted[i];
}

}  // namespace

int main(int argc, char** argv) {
  int posts = 2000, port = 0, runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (flag == "--posts") posts = value;
    else if (flag == "--port") port = value;
    else if (flag == "--runs") runs = value;
  }
  // Each post holds a socket here and one in an in-process server.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = std::min<rlim_t>(files.rlim_max, static_cast<rlim_t>(posts) * 2 + 64);
  setrlimit(RLIMIT_NOFILE, &files);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("dw-report-load-" + std::to_string(getpid()));
  dw::Log log;
  std::unique_ptr<dw::ReportServer> server;
  if (port == 0) {
    log.setToStderr(false);  // one line per report otherwise
    server = std::make_unique<dw::ReportServer>(dw::ReportServerSettings{.port = 0, .file = folder / "reports.sqlite"}, log);
    if (!server->start()) {
      std::fprintf(stderr, "report_load: the server did not start\n");
      return 1;
    }
    port = server->port();
  }
  std::printf("report_load: %d posts at once to 127.0.0.1:%d, %d runs\n", posts, port, runs);
  for (int r = 0; r < runs; ++r) {
    std::map<int, int> statuses;
    std::vector<double> seconds = round(port, posts, statuses);
    std::vector<double> answered;
    for (double s : seconds)
      if (s >= 0) answered.push_back(s);
    std::sort(answered.begin(), answered.end());
    std::string seen;
    // Appended piece by piece: a literal plus a temporary string makes g++ 12 warn falsely at -O3 (-Wrestrict).
    for (auto [status, n] : statuses)
      seen.append(" ").append(std::to_string(n)).append(" x ").append(status < 0 ? std::string("none") : std::to_string(status));
    std::printf("run %d: p50 %.3f s  p90 %.3f s  p99 %.3f s  max %.3f s  answers:%s\n", r + 1, quantile(answered, 0.5),
                quantile(answered, 0.9), quantile(answered, 0.99), answered.empty() ? 0.0 : answered.back(), seen.c_str());
  }
  if (server) server->stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
