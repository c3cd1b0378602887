/*
 * Sends each line to standard error, the open file and then the listeners, in that order, on the
 * caller's thread.
 */
#include "engine/core/log.h"

#include <cassert>
#include <cstdio>
#include <string>

namespace dw {

void Log::write(std::string_view line) {
  if (toStderr_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_.is_open()) {
    file_ << line << '\n';
    // Flushed per line, so the last lines are not left in the stream's buffer if the program
    // crashes.
    file_.flush();
  }
  // Copy first: a listener may remove itself while being called.
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners) fn(line);
}

bool Log::openFile(const std::filesystem::path& file) {
  file_.close();
  std::error_code ec;
  // An error here is not reported separately; it shows when the open below fails.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  file_.open(file, std::ios::app);
  return file_.is_open();
}

void Log::closeFile() { file_.close(); }

int Log::addListener(Listener listener) {
  assert(listener && "a log listener needs a function to call");
  // Ids count up from 1 and are not reused after removal.
  int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void Log::removeListener(int id) { listeners_.erase(id); }

}  // namespace dw
