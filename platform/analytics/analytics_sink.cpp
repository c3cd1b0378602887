/*
 * Writes app events as JSON lines to a file in the data folder. The first append makes the folder
 * and opens the file, later ones reuse the stream, and a failed opening sets a flag that makes
 * later calls return at once.
 */
#include "platform/analytics/analytics_sink.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "platform/host/service_host.h"

namespace dw::platform {

AnalyticsSink& AnalyticsSink::of(Engine& engine) { return engine.extensions().get<AnalyticsSink>(engine); }

AnalyticsSink::AnalyticsSink(Engine& engine) : host_(ServiceHost::of(engine)) {}

std::filesystem::path AnalyticsSink::file() const { return host_.dataDir() / fileName; }

void AnalyticsSink::append(std::string_view kind, std::string_view name, std::optional<double> value,
                           const AppEventParameters& parameters) {
  if (unwritable_) return;
  if (!out_.is_open()) {
    // The error code keeps a failed creation from throwing; the open below decides whether the
    // file is usable.
    std::error_code ec;
    std::filesystem::create_directories(host_.dataDir(), ec);
    out_.open(file(), std::ios::app);
    if (!out_) {
      host_.engine().log().write("Analytics: " + file().string() + " cannot be written; app events of this run are not recorded");
      unwritable_ = true;
      return;
    }
  }
  // Ordered, because a plain json object would sort its keys; a repeated parameter name overwrites
  // the earlier value.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AppEventParameter& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::ordered_json line = {{"time", utcText(host_.stampNow())},
                                 {"kind", kind},
                                 {"name", name},
                                 {"value", value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json()},
                                 {"parameters", std::move(params)}};
  out_ << line.dump() << '\n';
  out_.flush();
}

}  // namespace dw::platform
