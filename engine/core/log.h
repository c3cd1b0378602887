#pragma once
// The log of one engine: plain lines without levels, to standard error and to a log file.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>

namespace dw {

/// Each engine owns one (Engine::log()); code without an engine at hand is handed the log it writes to.
/// Two logs never see each other's lines or listeners.
class Log {
 public:
  /// Receives every line as it is logged; tests use it to check what was said. Valid until removed.
  using Listener = std::function<void(std::string_view line)>;

  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  /// Writes one line to standard error and, once openFile has run, to the log file.
  /// The line must not end with a newline; one is added.
  void write(std::string_view line);

  /// Opens (appending) the log file that every later line also goes to. Returns false when it cannot be opened.
  bool openFile(const std::filesystem::path& file);
  /// Closes the log file; later lines go to standard error only.
  void closeFile();

  /// Adds a listener and returns its id for removeListener.
  int addListener(Listener listener);
  /// Removes a listener added by addListener.
  void removeListener(int id);

  /// Turns the standard-error copy off or on (on by default); tests turn it off to keep their output short.
  void setToStderr(bool on) { toStderr_ = on; }

 private:
  std::ofstream file_;
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
  bool toStderr_ = true;
};

}  // namespace dw
