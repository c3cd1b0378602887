// Which URLs are handed to the desktop's opener, with the opener replaced so nothing really opens.

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "platform/web/url_opener.h"
#include "tests/platform/device_web_support.h"

namespace dw::test {
namespace {

class UrlOpenerTest : public DeviceWebTest {
 protected:
  // The launcher records each URL that open() lets through and answers with launcherWorks, read
  // when it is called, so a test may change the flag after construction.
  UrlOpenerTest() {
    UrlOpener::of(engine).setLauncher([this](const std::string& url) {
      opened.push_back(url);
      return launcherWorks;
    });
  }
  Engine engine{log()};
  std::vector<std::string> opened;
  bool launcherWorks = true;
};

// The capitals in the last link show that the scheme is matched in either case, and comparing
// `opened` with `links` shows that URLs are handed on unchanged and in order.
TEST_F(UrlOpenerTest, OpensWebAndStoreLinks) {
  const std::vector<std::string> links = {"https://driftwake.example/promo?x=1", "http://127.0.0.1:3000/",
                                          "market://details?id=com.driftwake.game",
                                          "itms-apps://store.example/app/id123", "HTTPS://EXAMPLE.ORG"};
  for (const std::string& url : links) EXPECT_TRUE(UrlOpener::of(engine).open(url)) << url;
  EXPECT_EQ(opened, links);
  EXPECT_TRUE(logged("url:").empty());
}

// An allowed scheme has to stand at the very start, with something after it, and a space or line
// break anywhere refuses the URL.
TEST_F(UrlOpenerTest, RefusesEverythingElseWithOneLineEach) {
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "JavaScript://%0Aalert(1)",
                           "data:text/html,hi",  "ftp://example.org/",  "https://",
                           "/etc/passwd",        "",                    "https://example.org/a b",
                           "https://example.org/\n--help", "xhttps://example.org", " https://example.org"};
  for (const char* url : refused) EXPECT_FALSE(UrlOpener::of(engine).open(url)) << url;
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(logged("url: refused to open").size(), std::size(refused));
}

// The URL did reach the launcher once, so the false is the launcher's answer and not a refusal.
TEST_F(UrlOpenerTest, AFailingLauncherGivesFalse) {
  launcherWorks = false;
  EXPECT_FALSE(UrlOpener::of(engine).open("https://example.org"));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace dw::test
