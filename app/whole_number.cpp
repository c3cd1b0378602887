/*
 * Builds a CLI11 validator that parses an option's text and returns an error message, or an empty
 * string to accept it.
 */
#include "app/whole_number.h"

#include <charconv>
#include <string>

namespace dw {

CLI::Validator wholeNumber(long long lowest, long long highest) {
  const std::string range = "from " + std::to_string(lowest) + " to " + std::to_string(highest);
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        long long value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // "12x" stops at the x, short of the end; an overlong number reaches it and gets the range
        // message below.
        if (text.empty() || error == std::errc::invalid_argument || stop != end)
          return "expected a whole number, found \"" + text + "\"";
        // On overflow `value` stays 0, which may lie in range, so the error is tested too.
        if (error == std::errc::result_out_of_range || value < lowest || value > highest)
          return "expected a whole number " + range + ", found " + text;
        return {};
      },
      "INT " + range);
}

}  // namespace dw
