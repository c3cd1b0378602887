#pragma once
// Web requests that never block a frame: form POSTs run in the background and are finished by a step
// of the engine's input phase, where their handlers run on the main thread.
//
//   auto post = WebClient::of(engine).post(url, form, ref<Reporter>(), &Reporter::onPosted);
//   co_await waitFor(post);   // or wait in a routine; either way a destroyed owner is never called
//
// HTTPS verifies the server's certificate and name against the system's trusted certificates; only
// http and https URLs are fetched, and redirects are not followed.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/extensions.h"
#include "platform/web/web_form.h"

namespace dw {

class Engine;

/// Limits of every request of one client.
struct WebSettings {
  /// Seconds to reach the server (name lookup, connection, TLS handshake) before a network error.
  double connectTimeoutSeconds = 10;
  /// Seconds for the whole request before a network error, so a silent server cannot hold it forever.
  double totalTimeoutSeconds = 30;
  /// Bytes of answer body kept; a longer answer ends as a network error.
  std::size_t maxAnswerBytes = 1 << 20;
};

/// One request; shared by the asker and the client. Done once finished or cancelled.
class WebRequest : public AsyncOperation {
 public:
  /// The URL posted to.
  const std::string& url() const { return url_; }
  /// No answer came: the server was unreachable or refused, timed out, failed TLS, or the request was cancelled.
  bool networkError() const { return networkError_; }
  /// The server answered with a status of 400 or above.
  bool errorStatus() const { return status_ >= 400; }
  /// Neither a network error nor an error status.
  bool succeeded() const { return isDone() && !networkError() && !errorStatus(); }
  /// The HTTP status of the answer; 0 when none came.
  long statusCode() const { return status_; }
  /// What went wrong on the network, for log lines; empty otherwise.
  const std::string& error() const { return error_; }
  /// The body of the answer (at most WebSettings::maxAnswerBytes).
  const std::string& body() const { return body_; }

  /// Stops the request: the handler is dropped at once (releasing what it holds) and never runs; the
  /// request is done, as a network error "cancelled". Nothing happens once it is done.
  void cancel();
  /// True once cancel() ended it.
  bool cancelled() const { return cancelled_; }

 private:
  friend class WebClient;
  std::string url_;
  std::string error_;
  std::string body_;
  std::function<void(const WebRequest&)> onDone_;
  long status_ = 0;
  bool networkError_ = false;
  bool cancelled_ = false;
};

/// The engine's web client; its step runs in the input phase of every frame. Each finished request gets
/// a trace line {"kind": "web", "method": "POST", "path": ..., "status": ...} and, on a network error, a log line.
class WebClient : public Extension {
 public:
  using Handler = std::function<void(const WebRequest&)>;

  /// The engine's client, made with default settings on first use.
  static WebClient& of(Engine& engine);
  /// The engine's client with `settings` for the requests started from now on.
  static WebClient& install(Engine& engine, WebSettings settings);

  /// A client whose step is added to `engine`'s input phase; use of() rather than making a second one.
  explicit WebClient(Engine& engine, WebSettings settings = {});
  /// Cancels every request still running; their handlers never run.
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// Posts `form` to `url` as an encoded form body (formContentType). Returns at once; the request runs in
  /// the background and `onDone` runs on the main thread in a later step, never inside post().
  std::shared_ptr<WebRequest> post(std::string url, const WebForm& form, Handler onDone = {});
  /// As above, calling `onDone` on `owner` only while it is alive.
  template <class T>
  std::shared_ptr<WebRequest> post(std::string url, const WebForm& form, Ref<T> owner,
                                   void (T::*onDone)(const WebRequest&)) {
    return post(std::move(url), form, [owner, onDone](const WebRequest& r) {
      if (T* t = owner.get()) (t->*onDone)(r);
    });
  }

  /// Requests started and not yet finished or cancelled.
  int inFlight() const;
  /// The limits of requests started from now on.
  const WebSettings& settings() const { return settings_; }

  /// Moves every transfer on without waiting and finishes those that ended; the engine calls it each frame.
  void step();

 private:
  struct Impl;
  void finish(const std::shared_ptr<WebRequest>& request, const std::string& path);

  Engine& engine_;
  WebSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the frame step must not outlive the client
};

}  // namespace dw
