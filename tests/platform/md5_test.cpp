// MD5 against the test suite of RFC 1321 (appendix A.5), and of UTF-8 text beyond ASCII.

#include <gtest/gtest.h>

#include "platform/crypto/md5.h"

namespace dw::test {
namespace {

TEST(Md5, MatchesRfc1321) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (auto [text, digest] : cases) EXPECT_EQ(md5Hex(text), digest) << '"' << text << '"';
}

TEST(Md5, HashesEveryByteOfTheUtf8Text) {
  EXPECT_EQ(md5Hex("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");  // "é" as UTF-8
  EXPECT_EQ(md5Hex("Driftwake \u2713 \u65e5\u672c"), "5507c3681ac2b784c1b6f4bd5ba993f2");
  EXPECT_EQ(md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");  // no stop at a zero byte
}

}  // namespace
}  // namespace dw::test
