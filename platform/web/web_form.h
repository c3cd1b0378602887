#pragma once
// A web form: named text fields in the order they were added, and its body as a browser sends it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// One field of a form; both texts are UTF-8.
struct FormField {
  std::string name;
  std::string value;
  friend bool operator==(const FormField&, const FormField&) = default;
};

/// The content type of an encoded form body.
inline constexpr std::string_view formContentType = "application/x-www-form-urlencoded";

/// Fields to post, kept in the order added; a name may repeat.
class WebForm {
 public:
  /// Appends a field.
  WebForm& add(std::string name, std::string value);
  /// The fields in the order added.
  const std::vector<FormField>& fields() const { return fields_; }
  /// True without fields.
  bool empty() const { return fields_.empty(); }
  /// The body: "name=value&..." in order, each text URL-encoded as UTF-8 bytes (see urlEncodeFormText).
  std::string encoded() const;

 private:
  std::vector<FormField> fields_;
};

/// A text encoded for a form body: letters, digits and "*-._" stay, a space becomes "+", every other
/// byte becomes "%XX" (upper-case hexadecimal), so "&", "=" and "+" inside a value cannot split it.
std::string urlEncodeFormText(std::string_view text);

/// Reads a form body back into its fields in order ("+" is a space, "%XX" a byte). No value for a body
/// that is not a form: a "%" not followed by two hexadecimal digits, or a part without "=". An empty
/// body is a form without fields.
std::optional<std::vector<FormField>> decodeFormBody(std::string_view body);

}  // namespace dw
