#pragma once
// Names for the cases of a parameterised table, so every ctest name reads as words and stays the same
// from build to build (without a name, GoogleTest prints the parameter's bytes, addresses among them).

#include <cctype>
#include <string>
#include <string_view>

namespace dw::test {

/// "adds c: runs from the next raise" -> "AddsCRunsFromTheNextRaise": each run of letters and digits starts
/// with a capital, everything else is dropped.
inline std::string caseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name.empty() ? "Empty" : name;
}

/// A count for a case name: 0.51 -> "0_51", -90 -> "Minus90" (at most `decimals` places, trailing zeros dropped).
inline std::string numberName(double value, int decimals = 3) {
  std::string text = std::to_string(value < 0 ? -value : value);
  text.resize(text.find('.') + 1 + static_cast<std::size_t>(decimals));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  for (char& c : text)
    if (c == '.') c = '_';
  return (value < 0 ? "Minus" : "") + text;
}

}  // namespace dw::test
