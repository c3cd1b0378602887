/*
 * Checks a report's fields against a table with one rule per field, and picks the address, retry
 * count and platform name that fit a device. Each field has to pass its checks in turn: known
 * name, no repeat, UTF-8, size, shape. What needs the whole report, such as missing fields, is
 * checked after that. The first failure ends the check and its text is the result.
 */
#include "platform/report/access_report.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace dw {
namespace {

struct FieldRule {
  std::string_view name;
  bool required;
  std::size_t minSize, maxSize;
  bool (*shape)(std::string_view);  // null: any text
};

// The cast matters because the character tests are undefined for negative values, which a plain
// char above 0x7f can be. An empty text passes.
bool all(std::string_view s, int (*pred)(int)) {
  return std::all_of(s.begin(), s.end(), [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}
bool regionShape(std::string_view s) {
  return (s.size() == 2 && all(s, std::isupper)) || (s.size() == 3 && all(s, std::isdigit));
}
bool platformShape(std::string_view s) { return s == "android" || s == "ios" || s == "unknown"; }
bool cuidShape(std::string_view s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}
bool accessShape(std::string_view s) { return s == "install" || s == "access"; }
bool printableAscii(std::string_view s) { return all(s, std::isgraph); }
bool lowerWord(std::string_view s) { return all(s, std::islower); }

// Sizes are in bytes; identifiers are far below these, which only stop junk.
constexpr FieldRule rules[] = {
    {"cc", true, 2, 3, regionShape},
    {"platform", true, 1, 16, platformShape},
    {"package_name", true, 1, 255, printableAscii},
    {"cuid", true, 32, 32, cuidShape},
    {"idfv", true, 1, 128, printableAscii},
    {"access_type", true, 1, 16, accessShape},
    {"idfa", false, 0, 128, printableAscii},
    {"network", false, 1, 32, lowerWord},
    {"deeplink_content", false, 0, 2048, nullptr},
};

// The sizes are compared first so that the loop cannot index past the shorter array.
constexpr bool rulesFollowFields() {
  if (std::size(rules) != std::size(accessReportFields)) return false;
  for (std::size_t i = 0; i < std::size(rules); ++i)
    if (rules[i].name != accessReportFields[i]) return false;
  return true;
}
static_assert(rulesFollowFields(), "one rule per report field, in the fields' order");
// Positions in the rules table, counted from 0. The assertion above compares names only, so moving
// either field means changing these numbers too.
constexpr std::size_t network = 7, deeplink = 8;

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 gives 0 and is refused.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    // Keeps only the payload bits of the first byte. For 0xC3 0xA9 the mask is 0x1f, leaving 3,
    // and the next byte makes it (3 << 6) | 0x29 = 0xE9.
    unsigned cp = len == 1 ? c : c & (0x7f >> len);
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    static constexpr unsigned min[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < min[len] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
    i += len;
  }
  return true;
}

std::string quoted(std::string_view name) {
  std::string out = "\"";
  // The name comes from the sender, so it is cut to 40 bytes and a line break or other unprintable
  // byte becomes '?', keeping the message on one line.
  for (char c : name.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return out + "\"";
}

}  // namespace

std::string accessReportUrl(Platform platform) { return isPhone(platform) ? DW_ACCESS_REPORT_URL : DW_LOCAL_REPORT_URL; }

int accessReportRetries(Platform platform) { return isPhone(platform) ? 10 : 1; }

std::string_view accessReportPlatformName(Platform platform) {
  switch (platform) {
    case Platform::Android: return "android";
    case Platform::Ios: return "ios";
    case Platform::Desktop: break;
  }
  return "unknown";
}

std::string accessReportProblem(const std::vector<FormField>& fields) {
  bool seen[std::size(rules)] = {};
  for (const FormField& f : fields) {
    const auto rule = std::find_if(std::begin(rules), std::end(rules), [&](const FieldRule& r) { return r.name == f.name; });
    if (rule == std::end(rules)) return "unknown field " + quoted(f.name);
    bool& was = seen[rule - std::begin(rules)];
    if (was) return "field " + quoted(f.name) + " appears twice";
    was = true;
    if (!validUtf8(f.value)) return "field " + quoted(f.name) + " is not UTF-8";
    if (f.value.size() < rule->minSize || f.value.size() > rule->maxSize)
      return "field " + quoted(f.name) + " has " + std::to_string(f.value.size()) + " bytes, not " +
             std::to_string(rule->minSize) + " to " + std::to_string(rule->maxSize);
    // An empty value gets here only where the rule's minimum is 0, and it then skips the shape
    // test.
    if (rule->shape && !f.value.empty() && !rule->shape(f.value))
      return "field " + quoted(f.name) + " does not have the shape of its kind";
  }
  for (std::size_t i = 0; i < std::size(rules); ++i)
    if (rules[i].required && !seen[i]) return "missing field " + quoted(rules[i].name);
  if (seen[network] != seen[deeplink]) return "\"network\" and \"deeplink_content\" come only together";
  return {};
}

}  // namespace dw
