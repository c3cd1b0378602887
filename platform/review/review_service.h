#pragma once
// The in-app review service as the game uses it: request a review flow, which ends with the review
// information or an error, then launch the flow with that information, which ends when the player has
// left it. Both are operations a routine waits on: `co_await dw::waitFor(request)`.
//
// On desktop the launch shows an in-game dialog (platform/review/review_dialog.h). As on the phone, the
// game learns nothing of what the player chose; the log says it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/extensions.h"
#include "platform/review/review_dialog.h"

namespace dw {
class Engine;
}

namespace dw::platform {

class ServiceHost;

/// How the desktop's review service behaves.
struct ReviewSettings {
  /// When set, every request ends with an error.
  bool requestFails = false;
  /// Real seconds from a request to its end.
  double requestSeconds = 0.3;
  /// Real seconds after which the dialog goes away as if "Not now" was pressed; 0 waits for the player.
  /// Scripted runs, which cannot press the overlay, set it so they never stall.
  double autoCloseSeconds = 0;
};

/// Lets the flow be launched once; only the service that issued it reads it.
struct ReviewInfo {
  std::uint64_t ticket = 0;
};

/// A request for a review flow; done with info() or error().
class ReviewFlowRequest : public AsyncOperation {
 public:
  /// The review information, once done without an error.
  const std::optional<ReviewInfo>& info() const { return info_; }
  /// Why it failed, once done with an error; empty otherwise.
  const std::string& error() const { return error_; }
  bool failed() const { return isDone() && !info_; }

 private:
  friend class ReviewService;
  std::optional<ReviewInfo> info_;
  std::string error_;
};

/// A launched review flow; done once the player has left it (or it was not shown). Says nothing more.
class ReviewFlowLaunch : public AsyncOperation {};

/// The engine's review service, made on first use.
class ReviewService : public Extension {
 public:
  static ReviewService& of(Engine& engine);
  explicit ReviewService(Engine& engine);
  ~ReviewService() override;

  ReviewSettings& settings() { return settings_; }

  /// Asks for a review flow; ends settings().requestSeconds later, with an error by requestFails.
  std::shared_ptr<ReviewFlowRequest> requestReviewFlow();
  /// Shows the dialog with `info` from a request. It ends when the dialog closes. Information already
  /// used or not from this service, or a dialog already up, shows nothing (one log line) and ends on the
  /// next pump pass, as the phone's quota would.
  std::shared_ptr<ReviewFlowLaunch> launchReviewFlow(const ReviewInfo& info);

  /// The dialog: whether it shows, where its buttons are.
  const ReviewDialog& dialog() const { return dialog_; }

 private:
  void closed(std::optional<int> stars);

  ServiceHost& host_;
  ReviewSettings settings_;
  ReviewDialog dialog_;
  std::shared_ptr<ReviewFlowLaunch> showing_;  // the launch the dialog answers
  double shownAt_ = 0;
  std::uint64_t nextTicket_ = 1;
  std::vector<std::uint64_t> unused_;  // tickets issued and not launched yet: each launches once
};

}  // namespace dw::platform
