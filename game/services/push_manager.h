#pragma once
// The daily reminder: one local notification 23 hours after the latest start, so it only ever reaches a
// player who has not opened the game for that long.

#include <string_view>

#include "engine/scene/component.h"
#include "engine/runtime/shared_instance.h"

namespace dw::game {

/// Keeps at most one reminder pending; every request replaces it and clears any already shown.
/// Schedules nothing by itself: the game manager asks, once the player is far enough into the game.
class PushManager : public dw::Component, public dw::SharedInstance<PushManager> {
 public:
  static constexpr std::string_view channelId = "channel_1";
  static constexpr std::string_view channelName = "Default Channel";
  static constexpr std::string_view channelDescription = "Generic notifications";
  static constexpr std::string_view title = "Driftwake!";
  static constexpr std::string_view text = "Save the boat!";
  static constexpr std::string_view largeIcon = "icon_0";
  static constexpr int hoursUntilReminder = 23;

  /// The game manager's request at start-up; schedules the reminder.
  void RequestAutho();
  /// Cancels everything, registers the channel, and sends the reminder for 23 hours from now.
  void RegistPushAos();
  /// Removes every notification of the app, pending and shown.
  void CancleNoti();

 protected:
  void onCreated() override;
};

}  // namespace dw::game
