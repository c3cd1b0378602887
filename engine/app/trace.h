#pragma once
// The trace of a run: one JSON object per line for each notable happening, for tests, tools and designers.

#include <filesystem>
#include <fstream>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/scene/extensions.h"

namespace dw {

class Engine;

/// Writes lines like {"t": 1.5, "frame": 90, "kind": "event", "name": "Reset"}: t is game time in seconds.
/// Kinds written by the engine: "scene" (a scene became current, with "name"), "event" (an event was
/// raised, with "name"), "log" (an engine log line, with "line"), "screenshot" (with "file"), "exit"
/// (with "code"). Game code adds its own kinds through record().
class Trace : public Extension {
 public:
  /// The engine's trace, made on first use (closed until open()).
  static Trace& of(Engine& engine);
  explicit Trace(Engine& engine);
  ~Trace() override;

  /// Starts writing to `file` (truncating it). Returns false with a log line when it cannot be opened.
  bool open(const std::filesystem::path& file);
  bool isOpen() const { return out_.is_open(); }
  /// Writes one line of `kind` with the fields of `fields` (a JSON object) added; nothing when closed.
  void record(const std::string& kind, const nlohmann::json& fields);
  /// Writes one line of `kind` with no other fields.
  void record(const std::string& kind);

 private:
  Engine& engine_;
  std::ofstream out_;
  int logListener_ = 0;
  bool writing_ = false;  // a log line written while recording must not recurse
};

}  // namespace dw
