#include "platform/device/locale_region.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace dw {
namespace {

bool allOf(std::string_view s, int (*pred)(int)) {
  return std::all_of(s.begin(), s.end(), [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string regionFromLocaleName(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  // The language comes first and must look like one: "C", "POSIX" and junk have no region.
  const std::size_t sep = locale.find_first_of("_-");
  const std::string_view language = locale.substr(0, sep);
  if (language.size() < 2 || language.size() > 3 || !allOf(language, std::isalpha)) return std::string(unknownRegion);
  // Later subtags may hold a script ("zh-Hant-TW"): the region is the first of two letters or three digits.
  std::string_view rest = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
  while (!rest.empty()) {
    const std::size_t next = rest.find_first_of("_-");
    const std::string_view tag = rest.substr(0, next);
    if ((tag.size() == 2 && allOf(tag, std::isalpha)) || (tag.size() == 3 && allOf(tag, std::isdigit))) {
      std::string region(tag);
      for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return region;
    }
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
  }
  return std::string(unknownRegion);
}

std::string activeLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

std::string localeRegionCode() { return regionFromLocaleName(activeLocaleName()); }

}  // namespace dw
