// The daily reminder: nothing until asked; each request clears every notification of the app, registers
// the one channel and leaves one reminder due 23 hours later with the game's texts and icon.

#include <gtest/gtest.h>

#include "game/services/push_manager.h"
#include "platform/notifications/local_notifications.h"
#include "tests/game/services/services_test_support.h"

using namespace dw::game;

namespace services_test {
namespace {

using dw::platform::LocalNotifications;
using dw::platform::Notification;
using dw::platform::NotificationChannel;
using dw::platform::NotificationImportance;

class DailyReminder : public ::testing::Test {
 protected:
  TempDir dir;
  LogCapture logs;
  std::shared_ptr<dw::FixedWallClock> clock =
      std::make_shared<dw::FixedWallClock>(localTime(2025, 3, 1, 20, 0, 0, 0, 0), 0);
  GameStart run{logs.log(), dir.path(), nullptr, clock};
  LocalNotifications& notes = LocalNotifications::of(run.engine);

  static Notification reminderAt(dw::WallTime fireAt) {
    return Notification{"Driftwake!", "Save the boat!", fireAt, "icon_0", "channel_1"};
  }
};

TEST_F(DailyReminder, NothingIsScheduledUntilTheGameManagerAsks) {
  PushManager& push = run.services.addComponent<PushManager>();
  run.engine.runFor(1);
  EXPECT_EQ(PushManager::instance(run.engine), &push);
  EXPECT_TRUE(notes.pending().empty());
  EXPECT_TRUE(notes.channels().empty());
}

TEST_F(DailyReminder, EachRequestLeavesOneReminderDue23HoursLaterAndClearsTheRest) {
  // Something of the app already in the shade and something pending, from an earlier run.
  notes.registerChannel({"old", "Old", "", NotificationImportance::High});
  notes.send({"earlier", "shown", run.host.wallNow(), "", "old"});
  notes.send({"later", "pending", run.host.wallNow() + std::chrono::hours(100), "", "old"});
  run.engine.runFrames(2);
  ASSERT_EQ(notes.shown().size(), 1u);
  const std::size_t linesBefore = logs.lines().size();  // the earlier one's toast

  PushManager& push = run.services.addComponent<PushManager>();
  const dw::WallTime first = run.host.wallNow();
  push.RequestAutho();
  EXPECT_TRUE(notes.shown().empty());
  ASSERT_EQ(notes.pending().size(), 1u);
  EXPECT_EQ(notes.pending()[0].notification, reminderAt(first + std::chrono::hours(23)));
  const NotificationChannel channel{"channel_1", "Default Channel", "Generic notifications",
                                    NotificationImportance::Default};
  EXPECT_EQ(notes.channels().back(), channel);

  // An hour later (as a second start would ask): still one reminder, due 23 hours after that.
  run.engine.runFor(3600, 1);
  const dw::WallTime second = run.host.wallNow();
  EXPECT_EQ(second - first, std::chrono::hours(1));
  push.RequestAutho();
  ASSERT_EQ(notes.pending().size(), 1u);
  EXPECT_EQ(notes.pending()[0].notification, reminderAt(second + std::chrono::hours(23)));
  EXPECT_EQ(notes.channels().size(), 2u);  // registered again with the same values, not added twice
  EXPECT_EQ(logs.lines().size(), linesBefore);
}

}  // namespace
}  // namespace services_test
