#pragma once
// Engine log: plain lines without levels, to standard error and to a log file.

#include <filesystem>
#include <functional>
#include <string_view>

namespace dw {

/// Writes one line to standard error and, once openLogFile has run, to the log file.
/// The line must not end with a newline; one is added.
void log(std::string_view line);

/// Opens (appending) the log file that every later line also goes to. Returns false when it cannot be opened.
bool openLogFile(const std::filesystem::path& file);

/// Closes the log file; later lines go to standard error only.
void closeLogFile();

/// Receives every line as it is logged; tests use it to check what was said. Valid until removed.
using LogListener = std::function<void(std::string_view line)>;

/// Adds a listener and returns its id for removeLogListener.
int addLogListener(LogListener listener);

/// Removes a listener added by addLogListener.
void removeLogListener(int id);

/// Turns the standard-error copy off or on (on by default); tests turn it off to keep their output short.
void setLogToStderr(bool on);

}  // namespace dw
