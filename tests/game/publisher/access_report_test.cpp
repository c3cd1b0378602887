// The daily access report against the real local report server on loopback: once per UTC day with a
// success, the form's fields and order per platform, tracking and referral, and the repeats of a failed post.

#include <gtest/gtest.h>

#include "engine/prefs/plain_prefs.h"
#include "engine/runtime/startup.h"
#include "game/publisher/velloch.h"
#include "platform/device/device.h"
#include "tests/game/publisher/publisher_test_support.h"

namespace Quorvane::test {
namespace {

using AccessReportTest = PublisherTest;
using Names = std::vector<std::string>;

// The names sit in the order the form must list them: the tests compare whole vectors, so a moved
// field fails just as a missing one does.
const Names always = {"cc", "platform", "package_name", "cuid", "idfv", "access_type"};

// Takes the first list by value, so the shared constant stays as it is. Additions go to the end,
// and plus(plus(always, idfa), referral) therefore expects idfa before the two referral fields.
Names plus(Names names, const Names& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

// The identity is in and no post is under way: the run's report is done, given up or not needed.
bool settled(dw::Engine& engine) {
  // The identifier is null until the package has started, so it is tested before use. Readiness
  // has to be part of the condition: before the identity arrives no post is under way either, and
  // the wait would end too early. A report that was given up also counts as settled, so callers
  // check the outcome themselves.
  return Velloch::identifier(engine) && Velloch::identifier(engine)->IsIdentifierReady() &&
         !Velloch::accessor(engine)->IsReporting();
}

// Three starts share one install. dayUnixSeconds is 10:00 UTC on 2026-12-23, so adding 13 hours
// stays on that date while adding 14 reaches midnight and the next one.
TEST_F(AccessReportTest, FreshInstallReportsOnceAsInstallThenNothingThatDayThenAccessTheNextDay) {
  startServer();
  dw::Engine& engine = startVelloch({.platform = dw::Platform::Desktop, .unixSeconds = dayUnixSeconds}, serverUrl());
  Velloch::accessor(this->engine())->Access();  // a second ready signal while the first post is under way
  ASSERT_TRUE(runUntil([&] { return settled(this->engine()); }));
  Velloch::accessor(this->engine())->Access();  // and one after it succeeded, the same day
  // Repeats come about a second apart, so 1.5 seconds of engine time is enough for an unwanted
  // second post to show itself.
  runFor(1.5);

  const auto stored = reports();
  ASSERT_EQ(stored.size(), 1u);
  const auto& fields = stored[0].fields;
  EXPECT_EQ(names(fields), always);
  // Both this reference and the engine's end with restartProcess() below, so everything compared
  // with the device is checked before that call.
  dw::Device& device = dw::Device::of(engine);
  EXPECT_EQ(value(fields, "cc"), device.regionCode());
  EXPECT_EQ(value(fields, "platform"), "unknown");
  EXPECT_EQ(value(fields, "package_name"), device.appId());
  EXPECT_EQ(value(fields, "cuid"), plain().getString("PREF_IDCU"));
  EXPECT_EQ(value(fields, "idfv"), device.uniqueId());
  EXPECT_EQ(value(fields, "access_type"), "install");
  EXPECT_EQ(posts(), 1);
  ASSERT_EQ(logged("[VELLOCH] SUCCESSFUL: ").size(), 1u);
  EXPECT_EQ(logged("[VELLOCH] SUCCESSFUL: ")[0].text, "[VELLOCH] SUCCESSFUL: 200");
  EXPECT_TRUE(logged("[VELLOCH] ERROR: ").empty());
  // Copied out because the third start must send the same identifier after this engine is gone.
  const std::string cuid = *value(fields, "cuid");

  // The date is durable without any other save: a kill right after the report loses nothing.
  restartProcess();
  // The store was closed and opened again, so this date is read back from the data folder.
  EXPECT_EQ(plain().getString("PREF_LAST_ACCESS_DATE"), "2026-12-23");

  startVelloch({.unixSeconds = dayUnixSeconds + 13 * 3600}, serverUrl());  // 23:00 UTC, the same day
  runFor(2);
  // This run posted nothing, while the server's file still holds the first run's report; hence
  // none here and one in total.
  EXPECT_EQ(posts(), 0);
  EXPECT_EQ(reports().size(), 1u);

  startVelloch({.unixSeconds = dayUnixSeconds + 14 * 3600}, serverUrl());  // 00:00 UTC, the next day
  ASSERT_TRUE(runUntil([&] { return settled(this->engine()); }));
  const auto both = reports();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(value(both[1].fields, "access_type"), "access");
  EXPECT_EQ(value(both[1].fields, "cuid"), cuid);
  EXPECT_EQ(plain().getString("PREF_LAST_ACCESS_DATE"), "2026-12-24");
}

// Each row is a new install with its own stored values. A stored date makes the report an "access"
// even when it is not in the usual form, as "12/22/2026" shows. Network 1 adds the referral
// fields, network 2 adds none, and idfa needs both tracking and a platform that has the
// identifier.
TEST_F(AccessReportTest, FormFollowsThePlatformTheTrackingFlagAndTheReferralNetwork) {
  struct Case {
    std::string what;
    dw::Platform platform;
    bool tracking;
    std::optional<int> referrer;
    std::optional<std::string> lastDate;
    Names expected;
    std::string platformName, accessType;
  };
  const Names idfa = {"idfa"}, referral = {"network", "deeplink_content"};
  const Case cases[] = {
      {"desktop: no advertising identifier", dw::Platform::Desktop, true, {}, {}, always, "unknown", "install"},
      {"tracked, reported yesterday", dw::Platform::Android, true, {}, "2026-12-22", plus(always, idfa), "android",
       "access"},
      {"not tracked, referred", dw::Platform::Android, false, 1, {}, plus(always, referral), "android", "install"},
      {"tracked and referred", dw::Platform::Ios, true, 1, "2026-12-22", plus(plus(always, idfa), referral), "ios",
       "access"},
      {"another network, an odd old date", dw::Platform::Android, true, 2, "12/22/2026", plus(always, idfa),
       "android", "access"},
      {"desktop, referred", dw::Platform::Desktop, true, 1, {}, plus(always, referral), "unknown", "install"},
  };
  startServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the preferences are written, since it deletes the folder they are kept in.
    freshInstall();
    if (c.referrer) plain().setInt("PREF_REFERRER", *c.referrer);
    if (c.lastDate) plain().setString("PREF_LAST_ACCESS_DATE", *c.lastDate);
    // The server's file is outside the data folder and keeps the earlier cases' reports, so the
    // check is for one more than before.
    const std::size_t before = reports().size();
    startVelloch({.platform = c.platform, .trackingEnabled = c.tracking}, serverUrl());
    ASSERT_TRUE(runUntil([&] { return settled(this->engine()); }));
    const auto stored = reports();
    ASSERT_EQ(stored.size(), before + 1);
    const auto& fields = stored.back().fields;
    EXPECT_EQ(names(fields), c.expected);
    EXPECT_EQ(value(fields, "platform"), c.platformName);
    EXPECT_EQ(value(fields, "access_type"), c.accessType);
    if (value(fields, "idfa")) {
      EXPECT_EQ(value(fields, "idfa"), "38400000-8CF0-11BD-B23E-10B96E40000D");
    }
    // The content field has to be present yet empty; the comparison of names above already proved
    // its presence, so an absent field cannot slip through here.
    if (value(fields, "network")) {
      EXPECT_EQ(value(fields, "network"), "facebook");
      EXPECT_EQ(value(fields, "deeplink_content"), "");
    }
    // By now the date is stored, yet the form built again must match the one sent: a first report
    // still says "install" for the rest of this run.
    EXPECT_EQ(Velloch::accessor(this->engine())->Form().fields(), fields);
    EXPECT_EQ(plain().getString("PREF_LAST_ACCESS_DATE"), "2026-12-23");
  }
}

// Desktop allows one repeat and the phones ten. With ten failures on Android the eleventh post
// succeeds; with eleven on iOS that same eleventh post is the last and fails, and the report is
// given up.
TEST_F(AccessReportTest, FailedPostsRepeatOneSecondApartUpToThePlatformsLimit) {
  struct Case {
    std::string what;
    dw::Platform platform;
    int failFirst;  // -1: the server is down (connections refused)
    int posts;
    bool succeeds;
    std::string status;
  };
  const Case cases[] = {
      {"desktop, server down", dw::Platform::Desktop, -1, 2, false, "0"},
      {"android, server down", dw::Platform::Android, -1, 11, false, "0"},
      {"desktop, one failure", dw::Platform::Desktop, 1, 2, true, "500"},
      {"android, ten failures", dw::Platform::Android, 10, 11, true, "500"},
      {"ios, eleven failures", dw::Platform::Ios, 11, 11, false, "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshInstall();
    // The captured lines outlive a run, so without this the counts below would include the
    // previous case's errors.
    clearLog();
    if (c.failFirst >= 0) startServer(c.failFirst);
    else stopServer();
    const std::size_t before = reports().size();
    // A stopped server has no port to name, so the cases without one use an address that is held
    // but refuses connections.
    startVelloch({.platform = c.platform}, c.failFirst >= 0 ? serverUrl() : refusingUrl());
    ASSERT_TRUE(runUntil([&] { return settled(this->engine()); }));
    runFor(2.5);  // nothing more comes after the last one

    const std::vector<double> times = postTimes();
    ASSERT_EQ(static_cast<int>(times.size()), c.posts);
    // The small tolerance absorbs floating-point rounding in the recorded times.
    for (std::size_t i = 1; i < times.size(); ++i)
      EXPECT_GE(times[i] - times[i - 1], 1.0 - 1e-6) << "post " << i;
    const auto errors = logged("[VELLOCH] ERROR: ");
    // One error line goes with each repeat, not with each failure: eleven failed posts log ten
    // lines, and the failure that ends the attempts logs none with this prefix.
    ASSERT_EQ(static_cast<int>(errors.size()), c.posts - 1);
    for (const LoggedLine& e : errors) EXPECT_EQ(e.text, "[VELLOCH] ERROR: " + c.status);
    EXPECT_EQ(Velloch::accessor(this->engine())->RetryCount(), c.posts - 1);
    EXPECT_EQ(logged("[VELLOCH] SUCCESSFUL: ").size(), c.succeeds ? 1u : 0u);
    // Posts the server answers with a failure are not stored, so only a final success adds a
    // report.
    EXPECT_EQ(reports().size(), before + (c.succeeds ? 1 : 0));

    // Given up: nothing stored, so the next start reports again as the install's first.
    restartProcess();
    EXPECT_EQ(plain().hasKey("PREF_LAST_ACCESS_DATE"), c.succeeds);
  }
}

// Uses startEngine() and not startVelloch(), because the latter calls AfterSceneLoad itself and
// would hide whether the hook does it. Installing alone must not log INIT; running the hooks must,
// while the scene is still "Empty".
TEST_F(AccessReportTest, ProgramStartUpHookStartsThePackageBeforeAnyScene) {
  // The only test that runs the start-up hooks, as the program does.
  startServer();
  dw::Engine& engine = startEngine();
  installVelloch(engine, plain(), {serverUrl()});
  EXPECT_TRUE(logged("[VELLOCH] INIT").empty());
  dw::runStartupHooks(engine);
  EXPECT_EQ(logged("[VELLOCH] INIT").size(), 1u);
  EXPECT_EQ(engine.scene().name(), "Empty");
  ASSERT_TRUE(runUntil([&] { return settled(this->engine()); }));
  const auto stored = reports();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(value(stored[0].fields, "access_type"), "install");
}

}  // namespace
}  // namespace Quorvane::test
