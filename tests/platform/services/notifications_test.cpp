// Local notifications: the schedule kept across runs over one data folder, notifications firing while the
// game runs (a toast and a log line) or while it is closed, cancel all, channels, a damaged schedule file,
// and the `driftwake notifications` listing.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/notifications/local_notifications.h"
#include "tests/platform/services/services_test_support.h"

namespace dw::platform::test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Runs the notification service over a schedule file in a temporary folder, building one engine
// after another on that folder to stand for closing and reopening the game. Times count from
// testEpoch(), and a run's offset says how far the wall clock has moved when it starts. Tests
// register a channel, send notifications and step frames or start a later run until one falls due.
// They then compare the pending and shown lists, the toast, the log and the file itself, which is
// also read directly and printed as a listing.
const NotificationChannel defaultChannel{"channel_1", "Default Channel", "Generic notifications",
                                   NotificationImportance::Default};

Notification reminder(WallTime at) { return {"Driftwake!", "Save the boat!", at, "icon_0", "channel_1"}; }

class Notifications : public ::testing::Test {
 protected:
  // The folder and the log belong to the test, not to a run, so the schedule survives from run to
  // run and log counts add up over all of a test's runs.
  TempDir dir;
  LogCapture logs;
  std::filesystem::path file() const { return dir.path() / "notifications.json"; }
  // A run of the game started at testEpoch() + `offset`.
  std::unique_ptr<ServicesEnv> run(seconds offset) { return std::make_unique<ServicesEnv>(logs.log(), dir.path(), offset); }
};

TEST_F(Notifications, AreKeptAcrossRunsAndFireWhileTheGameIsClosed) {
  {
    // The block ends this run before the next one opens the same folder, so what the next run
    // knows can only come from the file.
    auto first = run(seconds(0));
    auto& n = LocalNotifications::of(first->engine);
    n.cancelAll();
    n.registerChannel(defaultChannel);
    EXPECT_EQ(n.send(reminder(testEpoch() + hours(23))), 1);
  }
  int second = 0;
  {
    auto later = run(hours(1));  // an hour later: the game asks again, which replaces the reminder
    auto& n = LocalNotifications::of(later->engine);
    ASSERT_EQ(n.pending().size(), 1u);
    EXPECT_EQ(n.pending()[0].notification, reminder(testEpoch() + hours(23)));
    EXPECT_EQ(n.channels(), std::vector<NotificationChannel>{defaultChannel});
    // Without this the reminder for hour 23 would stay pending beside the new one for hour 24.
    n.cancelAll();
    n.registerChannel(defaultChannel);
    second = n.send(reminder(testEpoch() + hours(24)));
    EXPECT_EQ(second, 2);  // identifiers are never reused
  }
  {
    // Hour 25 is an hour past the second reminder's time, so it fell due with no run open and is
    // already in the shown list at the start.
    auto nextDay = run(hours(25));
    auto& n = LocalNotifications::of(nextDay->engine);
    EXPECT_TRUE(n.pending().empty());
    ASSERT_EQ(n.shown().size(), 1u);
    EXPECT_EQ(n.shown()[0].id, second);
    EXPECT_EQ(logs.count("while the game was closed"), 1);
    EXPECT_FALSE(n.toast().current());  // it was shown by the phone back then, not over this run
    n.cancelAll();                      // opening the game clears the shade
  }
  auto after = run(hours(26));
  // Cancelling took out the fired notification as well as pending ones, and that too was kept for
  // this run.
  EXPECT_TRUE(LocalNotifications::of(after->engine).shown().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "notifications.json.tmp"));
}

TEST_F(Notifications, ANotificationDueWhileTheGameRunsShowsAToastAndIsLogged) {
  auto env = run(seconds(0));
  auto& n = LocalNotifications::of(env->engine);
  n.settings().toastSeconds = 2;
  n.registerChannel(defaultChannel);
  const int id = n.send(reminder(testEpoch() + seconds(3)));
  n.send({"Later", "Much later", testEpoch() + hours(5), "", "channel_1"});
  // The reminder is due at 3 s: 2.9 is just short of it, and 2.9 + 0.15 = 3.05 just past.
  env->engine.runFor(2.9);
  EXPECT_FALSE(n.toast().current());
  env->engine.runFor(0.15);
  ASSERT_TRUE(n.toast().current());
  EXPECT_EQ(*n.toast().current(), (NotificationToast::Toast{"Driftwake!", "Save the boat!"}));
  EXPECT_EQ(logs.count("shown #" + std::to_string(id)), 1);
  EXPECT_EQ(n.shown().size(), 1u);
  EXPECT_EQ(n.pending().size(), 1u);

  RecordingCanvas canvas;
  ScreenOverlays::of(env->engine).draw(canvas);
  EXPECT_EQ(canvas.textList(), (std::vector<std::string>{"Driftwake!", "Save the boat!"}));
  // A toast is drawn through the same overlays as a full-screen ad but leaves the pointer to the
  // game.
  EXPECT_FALSE(ScreenOverlays::of(env->engine).pointerBlocked());

  // This reaches 5.05 s, past the toast's end at about 3 + 2 = 5 even if it came up a frame late.
  env->engine.runFor(2);
  EXPECT_FALSE(n.toast().current());
  // What fired is in the file at once: a crash now does not show it twice.
  std::string error;
  const auto saved = readSchedule(file(), error);
  ASSERT_TRUE(saved) << error;
  // A fired notification stays in the file marked as shown, and the entries keep the order they
  // were sent in.
  EXPECT_TRUE(saved->notifications.at(0).shown);
  EXPECT_FALSE(saved->notifications.at(1).shown);
}

TEST_F(Notifications, ChannelsMustBeRegisteredAndKeepTheirFirstImportance) {
  auto env = run(seconds(0));
  auto& n = LocalNotifications::of(env->engine);
  // A send to an unregistered channel still returns a positive identifier, so the caller can't
  // tell from it that nothing was scheduled; the log line does.
  const int lost = n.send(reminder(testEpoch() + hours(1)));
  EXPECT_GT(lost, 0);
  EXPECT_TRUE(n.pending().empty());
  EXPECT_EQ(logs.count("is not registered"), 1);

  n.registerChannel(defaultChannel);
  // Registering the same id again updates the name but not the importance, and adds no second
  // channel.
  NotificationChannel renamed = defaultChannel;
  renamed.name = "Reminders";
  renamed.importance = NotificationImportance::High;
  n.registerChannel(renamed);
  ASSERT_EQ(n.channels().size(), 1u);
  EXPECT_EQ(n.channels()[0].name, "Reminders");
  EXPECT_EQ(n.channels()[0].importance, NotificationImportance::Default);

  // This channel is registered, so the send is dropped for its None importance and logged with a
  // different line from the one above.
  n.registerChannel({"quiet", "Quiet", "", NotificationImportance::None});
  n.send({"Hush", "", testEpoch() + hours(1), "", "quiet"});
  EXPECT_TRUE(n.pending().empty());
  EXPECT_EQ(logs.count("is turned off"), 1);
}

struct DamagedCase {
  const char* name;
  const char* text;  // the whole schedule file
};

class DamagedSchedule : public Notifications, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSchedule, GivesOneLogLineAndAnEmptyScheduleThatStillWorks) {
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the service starts.
  std::ofstream(file()) << GetParam().text;
  auto env = run(seconds(0));
  auto& n = LocalNotifications::of(env->engine);
  EXPECT_EQ(logs.count("is not a notification schedule"), 1);
  EXPECT_TRUE(n.pending().empty());
  EXPECT_TRUE(n.channels().empty());
  // The damaged file is kept under another name, which leaves the usual name free for the new
  // schedule written below.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "notifications.json.corrupt"));

  n.registerChannel(defaultChannel);
  n.send(reminder(testEpoch() + hours(23)));
  std::string error;
  const auto read = readSchedule(file(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->notifications.size(), 1u);
}

// CutOff is not valid JSON. The others parse but break the format: an array at the top, an
// importance of 9, a text id, and a state that is not known.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSchedule,
    ::testing::Values(
        DamagedCase{"CutOff", "{\"format\":1,\"nextId\":"}, DamagedCase{"NotAnObject", "[1, 2, 3]"},
        DamagedCase{"UnknownImportance",
                    R"({"format":1,"nextId":1,"channels":[{"id":"c","name":"n","description":"d","importance":9}],"notifications":[]})"},
        DamagedCase{"IdNotANumber", R"({"format":1,"nextId":1,"channels":[],"notifications":[{"id":"one"}]})"},
        DamagedCase{
            "UnknownState",
            R"({"format":1,"nextId":1,"channels":[],"notifications":[{"id":1,"title":"t","text":"x","fireAtUnixMs":0,"largeIcon":"","channel":"c","state":"gone"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Notifications, TheListingShowsChannelsPendingAndFired) {
  {
    auto env = run(seconds(0));
    auto& n = LocalNotifications::of(env->engine);
    n.registerChannel(defaultChannel);
    n.send({"Soon", "in a minute", testEpoch() + seconds(60), "", "channel_1"});
    n.send(reminder(testEpoch() + hours(23)));
    // Due at the very start, so the single frame below fires it while the game runs. "Soon" is
    // still a minute away when the run ends.
    n.send({"Now", "right away", testEpoch(), "", "channel_1"});
    env->engine.frame(1.0 / 60);
  }
  std::ostringstream out;
  // The listing is taken at 120 s, so "Soon", due at 60 s, counts as fired while the game was
  // closed. Fired entries come by identifier, not by time: #1 at 12:01 stands before #3 at 12:00.
  EXPECT_EQ(printNotifications(dir.path(), out, logs.log(), testEpoch() + seconds(120)), 0);
  EXPECT_EQ(out.str(),
            "Channels:\n"
            "  channel_1  \"Default Channel\"  default  Generic notifications\n"
            "Pending:\n"
            "  #2  2025-03-02T11:00:00.000Z  channel_1  \"Driftwake!\"  Save the boat!  [icon_0]\n"
            "Fired:\n"
            "  #1  2025-03-01T12:01:00.000Z  channel_1  \"Soon\"  in a minute  (while the game was closed)\n"
            "  #3  2025-03-01T12:00:00.000Z  channel_1  \"Now\"  right away\n");

  std::ofstream(file()) << "not json";
  std::ostringstream bad;
  // An unreadable schedule returns 2, while a folder with no schedule at all, tried below, returns
  // 0 and prints empty sections.
  EXPECT_EQ(printNotifications(dir.path(), bad, logs.log()), 2);
  EXPECT_EQ(logs.count("is not a notification schedule"), 1);

  TempDir empty;
  std::ostringstream none;
  EXPECT_EQ(printNotifications(empty.path(), none, logs.log()), 0);
  EXPECT_EQ(none.str(), "Channels:\n  (none)\nPending:\n  (none)\nFired:\n  (none)\n");
}

}  // namespace
}  // namespace dw::platform::test
