/*
 * Reads the recorded event file line by line, prints each valid event as it goes, and gathers a
 * count and sum per kind and name for the totals at the end. Lines that do not parse or have the
 * wrong shape are counted and logged once after the loop.
 */
#include "platform/analytics/events_report.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "platform/analytics/analytics_sink.h"

namespace dw::platform {
namespace {

// Six significant digits without trailing zeros: 2.50 prints as 2.5, 1234567 as 1.23457e+06.
std::string numberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string valueText(const nlohmann::ordered_json& v) {
  if (v.is_number()) return numberText(v.get<double>());
  // Strings keep their JSON quotes here, so a text parameter prints as mode="hard" and a number as
  // level=3.
  return v.dump();
}

// Checks the types printEvents relies on, since its conversions would throw on a wrong one. value
// and parameters may be absent, and value may be null.
bool isEvent(const nlohmann::ordered_json& e) {
  return e.is_object() && e.contains("time") && e["time"].is_string() && e.contains("kind") &&
         e["kind"].is_string() && e.contains("name") && e["name"].is_string() &&
         (!e.contains("value") || e["value"].is_null() || e["value"].is_number()) &&
         (!e.contains("parameters") || e["parameters"].is_object());
}

}  // namespace

int printEvents(const std::filesystem::path& dataDir, std::ostream& out, Log& log) {
  const std::filesystem::path file = dataDir / AnalyticsSink::fileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out << "No events yet (" << file.string() << " does not exist)\n";
    return 0;
  }
  std::ifstream in(file);
  if (!in) {
    log.write("Events: " + file.string() + " cannot be read");
    return 1;
  }
  struct Total {
    int count = 0;
    double sum = 0;
  };
  // Sorted by kind, then name, so the totals do not follow file order.
  std::map<std::pair<std::string, std::string>, Total> totals;
  int lineNo = 0, bad = 0, firstBad = 0, shown = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines count too, so the number logged for a bad line matches the file.
    ++lineNo;
    if (line.empty()) continue;
    const auto e = nlohmann::ordered_json::parse(line, nullptr, false);
    if (e.is_discarded() || !isEvent(e)) {
      if (!bad++) firstBad = lineNo;
      continue;
    }
    const std::string kind = e["kind"], name = e["name"];
    out << e["time"].get<std::string>() << "  " << kind << "  " << name;
    const bool hasValue = e.contains("value") && e["value"].is_number();
    if (hasValue) out << "  " << numberText(e["value"].get<double>());
    if (e.contains("parameters"))
      for (const auto& [key, v] : e["parameters"].items()) out << "  " << key << '=' << valueText(v);
    out << '\n';
    Total& t = totals[{kind, name}];
    ++t.count;
    if (hasValue) t.sum += e["value"].get<double>();
    ++shown;
  }
  if (bad)
    log.write("Events: " + std::to_string(bad) + " line(s) of " + file.string() + " are not events (first: line " +
        std::to_string(firstBad) + "); skipped");
  // Also reached when the file holds nothing but blank or bad lines.
  if (!shown) {
    out << "No events yet\n";
    return 0;
  }
  out << "\nTotals:\n";
  for (const auto& [key, t] : totals)
    out << "  " << key.first << "  " << key.second << "  " << t.count << (t.count == 1 ? " time" : " times")
        << "  sum " << numberText(t.sum) << '\n';
  return 0;
}

}  // namespace dw::platform
