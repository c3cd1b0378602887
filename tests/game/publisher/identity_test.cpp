// The publisher package's identity and referrer: the custom user identifier made once per install and
// kept, the advertising identifier's answer per platform, the stored referral network, and the start-up.

#include <gtest/gtest.h>

#include "engine/prefs/plain_prefs.h"
#include "engine/prefs/prefs_database.h"
#include "engine/runtime/engine.h"
#include "game/publisher/velloch.h"
#include "platform/crypto/md5.h"
#include "platform/device/device.h"
#include "tests/game/publisher/publisher_test_support.h"

namespace Quorvane::test {
namespace {

using IdentityTest = PublisherTest;

// The identifier is the MD5 of the device's unique id followed by the time in decimal seconds. It
// is made by the first read, not by constructing the Identifier, which is why the key is still
// absent at first.
TEST_F(IdentityTest, CustomUserIsMadeOnFirstReadFromTheDeviceAndTimeAndKeptForTheInstall) {
  dw::Engine& first = startEngine({.unixSeconds = dayUnixSeconds});
  {
    // The inner scope ends this object before restartProcess() destroys the engine and the store
    // it was given.
    Identifier identifier(first, plain());
    EXPECT_FALSE(plain().hasKey(Identifier::Idcu));
    const std::string made = identifier.CustomUser();
    EXPECT_TRUE(isCustomUserShape(made)) << made;
    EXPECT_EQ(made, dw::md5Hex(dw::Device::of(first).uniqueId() + std::to_string(dayUnixSeconds)));
    EXPECT_EQ(identifier.CustomUser(), made);
    EXPECT_EQ(plain().getString("PREF_IDCU"), made);
  }
  const std::string made = plain().getString("PREF_IDCU");

  // A kill right after the first read, then a start days later: the same identifier, not a new one.
  restartProcess();
  // The clock is fixed within a run, so a value made twice there would look the same. Three days
  // later the hashed time differs, and only a stored identifier can still match.
  dw::Engine& later = startEngine({.unixSeconds = dayUnixSeconds + 3 * oneDay});
  Identifier identifier(later, plain());
  EXPECT_EQ(identifier.CustomUser(), made);
}

// The last text is five bytes long, since the accented letter takes two in UTF-8; the digest
// covers those bytes, not four characters.
TEST_F(IdentityTest, HashMd5IsTheLowerCaseDigestOfTheUtf8Bytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"caf\xc3\xa9", "07117fe4a1ebd544965dc19573183da2"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Identifier::HashMd5(text), digest) << text;
}

// Covers both ways the answer can arrive: on desktop it comes inside initialize(), on the phones
// in a later frame. In either case the ready callback must run exactly once.
TEST_F(IdentityTest, AdvertisingAnswerSetsTheIdentifierTheStoredTrackingFlagAndReadiness) {
  struct Case {
    dw::Platform platform;
    bool tracking;
    bool readyInsideInitialize;
    std::string identifier;
    int storedFlag;
  };
  // On desktop the stored flag becomes 0 although the device settings allow tracking. iOS without
  // tracking still hands over the identifier here; only the flag tells that it is not to be
  // tracked.
  const Case cases[] = {
      {dw::Platform::Desktop, true, true, "", 0},  // no identifier at all: refused at once
      {dw::Platform::Android, true, false, "38400000-8CF0-11BD-B23E-10B96E40000D", 1},
      {dw::Platform::Ios, false, false, "38400000-8CF0-11BD-B23E-10B96E40000D", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(dw::platformName(c.platform)) + (c.tracking ? " tracking" : " not tracking"));
    plain().setInt(Identifier::trackingEnabled, c.storedFlag == 1 ? 0 : 1);  // the answer must overwrite it
    dw::Engine& engine = startEngine({.platform = c.platform, .trackingEnabled = c.tracking});
    int readyCalls = 0;
    Identifier identifier(engine, plain(), [&] { ++readyCalls; });
    EXPECT_FALSE(identifier.IsIdentifierReady());
    identifier.initialize();
    EXPECT_EQ(identifier.IsIdentifierReady(), c.readyInsideInitialize);
    ASSERT_TRUE(runUntil([&] { return identifier.IsIdentifierReady(); }));
    // Further frames give a second, unwanted callback the chance to arrive before the count is
    // checked.
    engine.runFrames(3);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(identifier.ForAdvertising(), c.identifier);
    // The default of -1 tells a flag that was never stored from a stored 0.
    EXPECT_EQ(plain().getInt("PREF_TRACKING_ENABLED", -1), c.storedFlag);
    EXPECT_EQ(identifier.TrackingEnabled(), c.storedFlag == 1);
  }
}

// With nothing stored, tracking reads as allowed, so a missing key and a stored 0 mean opposite
// things.
TEST_F(IdentityTest, TrackingFlagReadsAllowedWhenAbsentAndStoresOneOrZero) {
  dw::Engine& engine = startEngine();
  Identifier identifier(engine, plain());
  EXPECT_TRUE(identifier.TrackingEnabled());
  identifier.setTrackingEnabled(false);
  EXPECT_EQ(plain().getInt("PREF_TRACKING_ENABLED", -1), 0);
  EXPECT_FALSE(identifier.TrackingEnabled());
  identifier.setTrackingEnabled(true);
  EXPECT_EQ(plain().getInt("PREF_TRACKING_ENABLED", -1), 1);
}

// On Android the answer comes after initialize() returns, so leaving the scope destroys the
// identifier while the answer is pending. The later frames must then neither call back nor store
// the flag.
TEST_F(IdentityTest, IdentifierGoneBeforeTheAnswerIsNeverCalled) {
  dw::Engine& engine = startEngine({.platform = dw::Platform::Android});
  int readyCalls = 0;
  {
    Identifier identifier(engine, plain(), [&] { ++readyCalls; });
    identifier.initialize();
  }
  engine.runFrames(5);
  EXPECT_EQ(readyCalls, 0);
  EXPECT_FALSE(plain().hasKey("PREF_TRACKING_ENABLED"));
}

// The numbers 1 to 13 name a network; 0, 14 and -1 lie just outside or below that range and read
// as none, like an absent key.
TEST_F(IdentityTest, ReferrerNetworkIsTheStoredNumberWhenItNamesOne) {
  struct Case {
    std::optional<int> stored;
    std::optional<Network> expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt}, {1, Network::Facebook}, {2, Network::Partner2}, {13, Network::Partner13},
      {0, std::nullopt},            {14, std::nullopt},     {-1, std::nullopt},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // A database of its own for each case keeps one case's number from being read by the next,
    // which the absent case depends on.
    dw::PrefsDatabase db(root() / ("case-" + std::to_string(++index)), log());
    if (c.stored) db.plain().setInt("PREF_REFERRER", *c.stored);
    EXPECT_EQ(Referrer(db.plain()).Network(), c.expected);
  }
  plain().setString("PREF_REFERRER", "facebook");  // not a number: no network
  EXPECT_EQ(Referrer(plain()).Network(), std::nullopt);
}

// Setting no value is not a way to clear: it neither creates the key nor removes Partner3 once
// stored. The setter does not signal readiness either, as the single callback comes from
// initialize(), which finishes before it returns.
TEST_F(IdentityTest, ReferrerSetterStoresTheNumberAndNoValueChangesNothing) {
  int readyCalls = 0;
  Referrer referrer(plain(), [&] { ++readyCalls; });
  referrer.setNetwork(std::nullopt);
  EXPECT_FALSE(plain().hasKey("PREF_REFERRER"));
  referrer.setNetwork(Network::Partner3);
  EXPECT_EQ(plain().getInt("PREF_REFERRER"), 3);
  referrer.setNetwork(std::nullopt);
  EXPECT_EQ(referrer.Network(), Network::Partner3);
  EXPECT_EQ(referrer.ReferrerContent(), "");

  EXPECT_FALSE(referrer.IsReferrerReady());
  referrer.initialize();
  EXPECT_TRUE(referrer.IsReferrerReady());
  EXPECT_EQ(readyCalls, 1);
}

TEST_F(IdentityTest, StartUpMakesThePackageOnceAndAnEarlyReadOfTheCustomUserStartsIt) {
  // Before anything is attached there is nothing to start and no identifier to give.
  dw::Engine& bare = startEngine();
  Velloch::AfterSceneLoad(bare);
  EXPECT_EQ(Velloch::identifier(bare), nullptr);
  EXPECT_EQ(Velloch::CustomUserID(bare), "");
  // Several calls found nothing attached, yet the log has just one line about it.
  EXPECT_EQ(logged("[VELLOCH] not started").size(), 1u);

  startServer();
  // Starting this engine destroys the one before, so bare must not be used from here on.
  dw::Engine& engine = startEngine();
  Velloch::attach(engine, plain(), {serverUrl()});
  EXPECT_TRUE(logged("[VELLOCH] INIT").empty());
  const std::string id = Velloch::CustomUserID(engine);  // the ads' start-up, earlier than the hook
  EXPECT_TRUE(isCustomUserShape(id)) << id;
  ASSERT_NE(Velloch::identifier(engine), nullptr);
  ASSERT_NE(Velloch::referrer(engine), nullptr);
  ASSERT_NE(Velloch::accessor(engine), nullptr);
  // The early read has already started the package, so the hook must find it running and not make
  // another; the single INIT line and the single report below prove it.
  Velloch::AfterSceneLoad(engine);
  ASSERT_TRUE(runUntil([&] { return !logged("[VELLOCH] SUCCESSFUL: ").empty(); }));
  runFor(1.5);
  EXPECT_EQ(logged("[VELLOCH] INIT").size(), 1u);
  EXPECT_EQ(Velloch::CustomUserID(engine), id);
  const auto stored = reports();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(value(stored[0].fields, "cuid"), id);

  // The package dies with its engine: the next engine has none of its own.
  endRun();
  dw::Engine& next = startEngine();
  EXPECT_EQ(Velloch::identifier(next), nullptr);
  EXPECT_EQ(Velloch::accessor(next), nullptr);
}

// The package belongs to an engine, not to the process, so both engines stay alive here and are
// asked in turn.
TEST_F(IdentityTest, TwoEnginesInOneProcessEachKeepTheirOwnPackage) {
  dw::Engine& engine = startEngine();
  Velloch::attach(engine, plain(), {refusingUrl(), false});
  const std::string id = Velloch::CustomUserID(engine);

  dw::PrefsDatabase otherPrefs(root() / "other-data", log());
  // Declared after its preferences, so it is destroyed before them.
  dw::Engine other(log());
  dw::DeviceSettings device;
  // A separate data folder, with no machine id file to read, gives this engine a device identifier
  // of its own and so a different hash.
  device.dataDir = root() / "other-data";
  device.machineIdFile = root() / "no-machine-id";
  dw::Device::install(other, device);
  EXPECT_EQ(Velloch::identifier(other), nullptr) << "attached to the first engine only";
  Velloch::attach(other, otherPrefs.plain(), {refusingUrl(), false});
  const std::string otherId = Velloch::CustomUserID(other);
  EXPECT_TRUE(isCustomUserShape(otherId)) << otherId;
  EXPECT_NE(otherId, id) << "each install makes its own identifier";
  EXPECT_NE(Velloch::identifier(other), Velloch::identifier(engine));
  EXPECT_EQ(Velloch::CustomUserID(engine), id) << "the engine attached later does not take over";
}

}  // namespace
}  // namespace Quorvane::test
