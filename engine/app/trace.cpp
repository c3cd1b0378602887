/*
 * Writes a trace file with one JSON object per line, each stamped with game time, frame number and
 * kind. Until open succeeds, record does nothing, so callers need not ask first. Opening also
 * routes log lines, raised events and scene notices into record.
 */
#include "engine/app/trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/event/event.h"
#include "engine/runtime/engine.h"

namespace dw {

Trace& Trace::of(Engine& engine) { return engine.extensions().get<Trace>(engine); }

Trace::Trace(Engine& engine) : engine_(engine) {}

Trace::~Trace() {
  if (logListener_) engine_.log().removeListener(logListener_);
  if (isOpen()) Event::setRaiseObserver(engine_, {});
}

bool Trace::open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  out_.open(file, std::ios::trunc);
  if (!out_) {
    engine_.log().write("Trace cannot be written to " + file.string());
    return false;
  }
  logListener_ = engine_.log().addListener([this](std::string_view line) { record("log", {{"line", std::string(line)}}); });
  Event::setRaiseObserver(engine_, [this](const Event& e) { record("event", {{"name", e.name()}}); });
  engine_.addSceneObserver([this](Scene& s) { record("scene", {{"name", s.name()}}); });
  return true;
}

void Trace::record(const std::string& kind) { record(kind, nlohmann::json::object()); }

void Trace::record(const std::string& kind, const nlohmann::json& fields) {
  // Log lines come back here through the listener, so one written while a line is being made is
  // dropped instead of nesting.
  if (!out_.is_open() || writing_) return;
  writing_ = true;
  nlohmann::json line = {{"t", engine_.clock().time()}, {"frame", engine_.clock().frameCount()}, {"kind", kind}};
  // Copied last, so a field named t, frame or kind replaces the stamp.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  out_ << line.dump() << '\n';
  out_.flush();  // a crash or kill must not lose what came before it
  writing_ = false;
}

}  // namespace dw
