#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace dw {
namespace {

struct LogState {
  std::ofstream file;
  std::map<int, LogListener> listeners;
  int nextId = 1;
  bool toStderr = true;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  if (s.toStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
  // Copy first: a listener may remove itself while being called.
  auto listeners = s.listeners;
  for (auto& [id, fn] : listeners) fn(line);
}

bool openLogFile(const std::filesystem::path& file) {
  LogState& s = state();
  s.file.close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  s.file.open(file, std::ios::app);
  return s.file.is_open();
}

void closeLogFile() { state().file.close(); }

int addLogListener(LogListener listener) {
  LogState& s = state();
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void removeLogListener(int id) { state().listeners.erase(id); }

void setLogToStderr(bool on) { state().toStderr = on; }

}  // namespace dw
