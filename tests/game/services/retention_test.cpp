// The retention day: the day-zero stamp written once in its stored form, the whole local days counted
// from it, and what a stamp that cannot be read gives.

#include <gtest/gtest.h>

#include "engine/prefs/prefs_database.h"
#include "game/services/retention.h"
#include "tests/game/services/services_test_support.h"

using namespace dw::game;

namespace services_test {
namespace {

constexpr int plusOne = 3600;

class RetentionDay : public ::testing::Test {
 protected:
  TempDir dir;
  LogCapture logs;
  dw::PrefsDatabase prefs{dir.path(), logs.log()};
  // 1 March 2025, 14:25:37.2 local time at UTC+01:00: the first start of the install.
  std::shared_ptr<dw::FixedWallClock> clock =
      std::make_shared<dw::FixedWallClock>(localTime(2025, 3, 1, 14, 25, 37, 200, plusOne), plusOne);

  /// Starts the game at the clock's time and returns the run's day.
  int startDay() {
    GameStart run(logs.log(), dir.path(), &prefs, clock);
    return run.services.addComponent<Retention>().Day();
  }
  std::string stamp() { return prefs.plain().getString("retentionStamp"); }
};

TEST_F(RetentionDay, FirstStartStampsLocalMidnightWithTheSecondsOfNowInItsStoredForm) {
  struct Case {
    int offset;
    const char* stored;  // 1 March 00:00:37.2 local, as UTC ticks with bit 63 set
  };
  const Case cases[] = {
      {plusOne, "-8584608232482775808"},   // 28 Feb 23:00:37.2 UTC
      {0, "-8584608196482775808"},         //  1 Mar 00:00:37.2 UTC
      {-5 * 3600, "-8584608016482775808"}, //  1 Mar 05:00:37.2 UTC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    TempDir fresh;
    dw::PrefsDatabase store(fresh.path(), logs.log());
    auto at = std::make_shared<dw::FixedWallClock>(localTime(2025, 3, 1, 14, 25, 37, 200, c.offset), c.offset);
    GameStart run(logs.log(), fresh.path(), &store, at);
    Retention& retention = run.services.addComponent<Retention>();
    EXPECT_EQ(store.plain().getString("retentionStamp"), c.stored);
    EXPECT_EQ(retention.Day(), 0);
    // GetToday keeps the seconds and fraction of now at any hour.
    const LocalMoment nine = retention.GetToday(9);
    EXPECT_EQ(nine.localTicks() - retention_stamp::read(c.stored).value() -
                  std::int64_t{c.offset} * retention_stamp::ticksPerSecond,
              9LL * 3600 * retention_stamp::ticksPerSecond);
    // Made durable at once: another handle on the file sees it before anyone else saves.
    dw::PrefsDatabase reopened(fresh.path(), logs.log());
    EXPECT_EQ(reopened.plain().getString("retentionStamp"), c.stored);
  }
  EXPECT_EQ(logs.lines().size(), 0u);
}

TEST_F(RetentionDay, LaterStartsCountWholeLocalDaysFromTheStampAndNeverRewriteIt) {
  ASSERT_EQ(startDay(), 0);
  const std::string first = stamp();
  struct Case {
    dw::WallTime at;
    int day;
  };
  const Case cases[] = {
      {localTime(2025, 3, 1, 23, 59, 59, 0, plusOne), 0},
      {localTime(2025, 3, 2, 0, 0, 30, 0, plusOne), 0},  // 23:59:52.8 after the stamp
      {localTime(2025, 3, 2, 0, 0, 38, 0, plusOne), 1},
      {localTime(2025, 3, 3, 18, 0, 0, 0, plusOne), 2},  // the third day
      {localTime(2026, 3, 1, 0, 0, 37, 200, plusOne), 365},
      {localTime(2025, 2, 26, 12, 0, 0, 0, plusOne), 0},  // the device clock set back before the stamp
  };
  for (const Case& c : cases) {
    clock->set(c.at);
    EXPECT_EQ(startDay(), c.day) << dw::localDateTimeAt(c.at, plusOne).text();
    EXPECT_EQ(stamp(), first);
  }
}

TEST_F(RetentionDay, ADayIsKeptForTheWholeRunAndAStampOfAnEarlierBuildIsReadAsItIs) {
  // A stamp written by an earlier build: 1 March 2025 00:00:37.2 at UTC+01:00.
  prefs.plain().setString("retentionStamp", "-8584608232482775808");
  clock->set(localTime(2025, 3, 2, 23, 59, 0, 0, plusOne));
  GameStart run(logs.log(), dir.path(), &prefs, clock);
  Retention& retention = run.services.addComponent<Retention>();
  EXPECT_EQ(retention.Day(), 1);
  // Past midnight the run still reports the day it started on.
  clock->set(localTime(2025, 3, 3, 0, 30, 0, 0, plusOne));
  run.engine.runFrames(2);
  EXPECT_EQ(retention.Day(), 1);
  EXPECT_EQ(stamp(), "-8584608232482775808");
}

TEST_F(RetentionDay, AStampThatCannotBeReadGivesDayZeroWithOneLogLineAndStaysAsItIs) {
  const char* texts[] = {
      "",
      "soon",
      "638763804372000000",         // the ticks without bit 63
      "-1",                         // bit 62 set as well
      "-6067993060854775808",       // past 9999-12-31
      " -8584608232482775808",      // not exactly a number
      "-8584608232482775808 ",
      "-99999999999999999999",      // beyond 64 bits
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    prefs.plain().setString("retentionStamp", text);
    const std::size_t before = logs.lines().size();
    EXPECT_EQ(startDay(), 0);
    ASSERT_EQ(logs.lines().size(), before + 1);
    EXPECT_NE(logs.lines().back().find("Retention day 0"), std::string::npos);
    EXPECT_EQ(stamp(), text);
  }
  // The last moment the form can name still reads.
  EXPECT_EQ(retention_stamp::read("-6067993060854775809"), retention_stamp::maxTicks);

  // A value of the other type under the key is no stamp either.
  prefs.plain().setInt("retentionStamp", 7);
  EXPECT_EQ(startDay(), 0);
  EXPECT_EQ(logs.count("Retention day 0"), 9);
}

TEST_F(RetentionDay, WithoutStoresTheDayIsZeroWithOneLogLine) {
  GameStart run(logs.log(), dir.path(), nullptr, clock);
  Retention& retention = run.services.addComponent<Retention>();
  EXPECT_EQ(retention.Day(), 0);
  EXPECT_EQ(retention.Day(), 0);
  EXPECT_EQ(logs.count("Retention day 0"), 1);
  EXPECT_FALSE(prefs.plain().hasKey("retentionStamp"));
}

}  // namespace
}  // namespace services_test
