/*
 * Gives the platform tests an isolated folder, a captured log and loopback sockets in two
 * unhelpful states. The fixture creates the folder and the log listener in its constructor and
 * undoes both in its destructor, while logged() searches what the listener has gathered. Both
 * socket helpers share one bind routine: closing the socket at once leaves a port that refuses,
 * while listening without accepting leaves clients waiting.
 */
#include "tests/platform/device_web_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace dw::test {
namespace fs = std::filesystem;

namespace {

// A loopback socket bound to a free port; -1 on failure.
int boundLoopbackSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free one, which getsockname reads back below; the caller's
  // port is written only on success.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

DeviceWebTest::DeviceWebTest() {
  std::string pattern = (fs::temp_directory_path() / "dw-platform-XXXXXX").string();
  // mkdtemp replaces the trailing X characters in place, so pattern holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  root_ = pattern;
  log_.setToStderr(false);
  listener_ = log_.addListener([this](std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

DeviceWebTest::~DeviceWebTest() {
  // The listener captures this, so it goes before the members it writes to are destroyed.
  log_.removeListener(listener_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::vector<std::string> DeviceWebTest::logged(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) out.push_back(l);
  return out;
}

bool runFramesUntil(Engine& engine, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    engine.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more because the last frame may have met the condition just as time ran out.
  return done();
}

int closedLoopbackPort() {
  int port = 0;
  const int fd = boundLoopbackSocket(port);
  if (fd >= 0) close(fd);  // bound but never listening, then gone: connections are refused
  return port;
}

SilentServer::SilentServer() {
  fd_ = boundLoopbackSocket(port_);
  if (fd_ < 0 || listen(fd_, 8) != 0) ADD_FAILURE() << "cannot listen on a loopback port";
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) close(fd_);
}

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace dw::test
