/*
 * Turns form fields into a URL-encoded body and parses such a body back. Encoding escapes each
 * name and value before joining them, so a separator inside a text cannot be mistaken for a real
 * one. Decoding reverses that order, splitting on raw separators before unescaping, and one bad
 * piece rejects the whole body.
 */
#include "platform/web/web_form.h"

namespace dw {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> decodeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: at i = 0, "%41" (size 3) passes and "%4" (size 2) is
      // refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

WebForm& WebForm::add(std::string name, std::string value) {
  fields_.push_back({std::move(name), std::move(value)});
  return *this;
}

std::string WebForm::encoded() const {
  std::string body;
  for (const FormField& f : fields_) {
    // Each field adds at least "=", so this holds even after a field with empty name and value.
    if (!body.empty()) body += '&';
    body += urlEncodeFormText(f.name);
    body += '=';
    body += urlEncodeFormText(f.value);
  }
  return body;
}

std::string urlEncodeFormText(std::string_view text) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Plain char may be signed; unsigned keeps c >> 4 within 0 to 15, so byte 0xC3 gives "%C3".
    const auto c = static_cast<unsigned char>(ch);
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                      c == '-' || c == '.' || c == '_';
    if (kept) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hexDigits[c >> 4];
      out += hexDigits[c & 0xf];
    }
  }
  return out;
}

std::optional<std::vector<FormField>> decodeFormBody(std::string_view body) {
  std::vector<FormField> fields;
  if (body.empty()) return fields;
  for (bool more = true; more;) {
    const std::size_t amp = body.find('&');
    const std::string_view part = body.substr(0, amp);
    more = amp != std::string_view::npos;
    // After a trailing "&" an empty part remains, which has no "=", so "a=1&" is refused.
    if (more) body = body.substr(amp + 1);
    // Only the first "=" splits: "a=b=c" gives the value "b=c".
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    auto name = decodeText(part.substr(0, eq));
    auto value = decodeText(part.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    fields.push_back({std::move(*name), std::move(*value)});
  }
  return fields;
}

}  // namespace dw
