// Form bodies byte for byte, and reading them back.

#include <gtest/gtest.h>

#include "platform/web/web_form.h"

namespace dw::test {
namespace {

// Fields form a list, not a map: "z" is added twice and both stay where they were put.
TEST(WebForm, EncodesFieldsInOrderSoNoValueCanSplitTheBody) {
  WebForm form;
  form.add("z", "last first").add("a", "x&y=z").add("plus", "1+1").add("empty", "").add("z", "again");
  EXPECT_EQ(form.encoded(), "z=last+first&a=x%26y%3Dz&plus=1%2B1&empty=&z=again");
  EXPECT_EQ(WebForm().encoded(), "");
}

// Escaping goes byte by byte, so a two-byte character gives two escapes. Space becomes "+", and
// "~" is escaped although many URL encoders leave it alone.
TEST(WebForm, EncodesTextAsUtf8Bytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"AZaz09*-._", "AZaz09*-._"},
      {"caf\xc3\xa9", "caf%C3%A9"},
      {"\xe2\x9c\x93 \xf0\x9f\x8c\x8a", "%E2%9C%93+%F0%9F%8C%8A"},
      {"%~/?#", "%25%7E%2F%3F%23"},
      {"line\nbreak\t", "line%0Abreak%09"},
  };
  for (auto [text, encoded] : cases) EXPECT_EQ(urlEncodeFormText(text), encoded) << text;
}

// An empty body is a form without fields, not a refusal. Each piece between "&" needs its "=": an
// empty name and value encode as "=" and pass, while the trailing "&" in "a=1&" leaves a piece
// without one.
TEST(WebForm, DecodesWhatItEncodesAndRefusesWhatIsNoForm) {
  WebForm form;
  form.add("deeplink_content", "a b&c=d \xc3\xa9 +%").add("cc", "US").add("", "");
  EXPECT_EQ(decodeFormBody(form.encoded()), form.fields());
  EXPECT_EQ(decodeFormBody("a=%c3%A9"), (std::vector<FormField>{{"a", "\xc3\xa9"}}));  // either case of hex
  EXPECT_EQ(decodeFormBody(""), std::vector<FormField>{});
  for (const char* bad : {"a", "a=1&b", "a=%", "a=%4", "a=%G0", "a=1&&b=2", "a=1&"}) EXPECT_FALSE(decodeFormBody(bad)) << bad;
}

}  // namespace
}  // namespace dw::test
