/*
 * Builds the error messages of the field codecs and keeps, for one value being read, the current
 * place and the queue of references. fail and defer both take the place from pointer_ at the
 * moment of the call, which atIndex and atKey move and put back, so codecs need not pass it along.
 */
#include "engine/scenefile/field_reader.h"

#include <nlohmann/json.hpp>

namespace dw {

FieldError::FieldError(const std::string& message, std::string pointer)
    : std::runtime_error(message), pointer_(std::move(pointer)) {}

FieldReader::FieldReader(const ComponentRegistry& types, std::string pointer)
    : types_(&types), pointer_(std::move(pointer)) {}

void FieldReader::fail(std::string_view expected, const nlohmann::json& found) const {
  throw FieldError("expected " + std::string(expected) + ", found " + describeJsonValue(found), pointer_);
}

void FieldReader::failWith(std::string message) const { throw FieldError(message, pointer_); }

void FieldReader::defer(std::string path, std::function<void(Object&)> bind) {
  deferred_.push_back(Deferred{std::move(path), pointer_, std::move(bind)});
}

// Escapes in one pass, so the ~ of an escape is not escaped again: key a/b~c under /fields gives
// /fields/a~1b~0c.
std::string FieldReader::jsonPointerChild(std::string_view parent, std::string_view key) {
  std::string out(parent);
  out += '/';
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string FieldReader::jsonPointerChild(std::string_view parent, std::size_t index) {
  return std::string(parent) + '/' + std::to_string(index);
}

std::string describeJsonValue(const nlohmann::json& value) {
  using json = nlohmann::json;
  // dump() with replacement: a message must never throw over a stray byte in the file.
  auto show = [](const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean (" + show(value) + ")";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number (" + show(value) + ")";
    case json::value_t::string: {
      const std::string& s = value.get_ref<const std::string&>();
      constexpr std::size_t shown = 40;
      if (s.size() <= shown) return "a string (" + show(value) + ")";
      // The cut counts bytes and can fall inside a UTF-8 character; the replacement handler in
      // show turns the broken tail into a substitute character. The dots follow the closing quote.
      return "a string (" + show(json(s.substr(0, shown))) + "...)";
    }
    case json::value_t::array:
      return "an array of " + std::to_string(value.size());
    case json::value_t::object:
      return "an object";
    default:
      return "a binary value";
  }
}

}  // namespace dw
