#pragma once
// The daily access report: at most one successful post per UTC day telling the publisher's server that
// the game was opened on this device, repeated one second after a failure up to a limit per run.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "platform/web/web_form.h"

namespace dw {
class Engine;
class PlainPrefs;
class WebRequest;
}  // namespace dw

namespace Quorvane {

class Identifier;
class Referrer;

class Accessor {
 public:
  /// Plain-store key of the UTC date of the last successful report; absent reads as "new".
  static constexpr std::string_view lastAccess = "PREF_LAST_ACCESS_DATE";

  /// Reads the identity and referral of the two objects given, which must outlive it. `url` empty means
  /// the platform's endpoint (the publisher's on phones, the local development server elsewhere).
  /// `posts` off: the form is made but never sent, for runs that no person plays.
  Accessor(dw::Engine& engine, dw::PlainPrefs& prefs, Identifier& identifier, const Referrer& referrer,
           std::string url = {}, bool posts = true);
  /// Ends a post under way and a pending repeat; their results are dropped.
  ~Accessor();
  Accessor(const Accessor&) = delete;
  Accessor& operator=(const Accessor&) = delete;

  /// Most repeats of a failed post in one run: 10 on phones, 1 elsewhere.
  const int RETRY_THRESHOLD;
  /// Where the report goes.
  const std::string url;
  /// Whether it goes there at all.
  const bool posts;

  /// Posts the report unless one already succeeded today, or a report of this run is still under way.
  void Access();
  /// Whether the stored date is today's; notes on the way whether any report of this install ever succeeded.
  bool DidAccessToday();
  /// Builds the form from the identity and the referral, then posts it.
  void CreateFormAndPost();
  /// Posts the current form (unless posting is off).
  void PostAccess();
  /// The end of one post: success stores today's date; a failure is repeated a second later while repeats remain.
  void onWebRequestComplete(const dw::WebRequest& asyncOp);

  /// The region of the device's locale.
  std::string CountryCode() const;
  /// "android", "ios" or "unknown".
  std::string Platform() const;

  bool IsInstall() const { return isInstall; }
  /// Repeats made so far in this run; never reset.
  int RetryCount() const { return retryCount; }
  /// The form of the current report.
  const dw::WebForm& Form() const { return form; }
  /// True from the first post of the run until it succeeds or is given up.
  bool IsReporting() const { return request_ != nullptr || retryAt_.has_value(); }

 private:
  void step();

  dw::Engine& engine_;
  dw::PlainPrefs& prefs_;
  Identifier& identifier_;
  const Referrer& referrer_;
  bool isInstall = false;
  int retryCount = 0;
  dw::WebForm form;
  std::shared_ptr<dw::WebRequest> request_;  // the post under way
  std::optional<double> retryAt_;            // engine real time of the next repeat
  std::shared_ptr<dw::LifeToken> life_ = std::make_shared<dw::LifeToken>();
};

}  // namespace Quorvane
