/*
 * Sends form posts through libcurl's multi interface, with no thread of its own. post() sets up a
 * transfer, and step(), run in the engine's input phase, moves the transfers along and collects
 * those that have ended. The request is shared with the caller, while the Transfer beside it holds
 * the buffers libcurl points into and must live until its easy handle is released. finish()
 * completes a request and then calls its handler; cancel() completes it on the spot and drops the
 * handler.
 */
#include "platform/web/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace dw {
namespace {

// Only the path goes to logs and traces: a query may carry identifiers.
std::string pathOf(const std::string& url) {
  std::string path;
  if (CURLU* u = curl_url()) {
    char* part = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PATH, &part, 0) == CURLUE_OK && part)
      path = part;
    curl_free(part);
    curl_url_cleanup(u);
  }
  return path;
}

// The floor of 1 ms is needed because libcurl reads 0 as "no limit" for the whole transfer and as
// its long default for connecting. 0.25 gives 250, and 0 gives 1.
long millis(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

}  // namespace

struct WebClient::Impl {
  // libcurl's own start-up, counted by libcurl itself: each client holds one for as long as it lives, so the
  // library is ready while any client of any engine runs and torn down after the last. First member, so it
  // goes after every handle below.
  struct Library {
    bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() {
      if (ready) curl_global_cleanup();
    }
  } library;

  // One running request with what libcurl reads and writes while it runs.
  struct Transfer {
    // This share keeps the answer body alive for libcurl's writes even if the caller lets go of
    // the request.
    std::shared_ptr<WebRequest> request;
    std::string path;
    std::string postBody;
    curl_slist* headers = nullptr;
    CURL* easy = nullptr;
    std::size_t maxAnswerBytes = 0;
    bool answerTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    ~Transfer() {
      // The easy handle goes first because it still refers to the header list. After detach() it
      // is null and only the list is left to free.
      if (easy) curl_easy_cleanup(easy);
      curl_slist_free_all(headers);
    }
  };

  static size_t onAnswerBytes(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string& body = t->request->body_;
    // Tested before appending, so the body never grows past the limit. With a limit of 10, chunks
    // of 6 and 4 fit and one more byte ends the transfer.
    if (body.size() + n > t->maxAnswerBytes) {
      t->answerTooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    body.append(data, n);
    return n;
  }

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> running;
  // Requests that failed before they could start; finished in the next step so no handler runs inside post().
  std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> failedEarly;

  // libcurl wants a handle taken out of the multi handle before it is cleaned up. The null left
  // behind marks the transfer as over for the sweep in step().
  void detach(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
  }
};

void WebRequest::cancel() {
  if (isDone()) return;
  // The outcome is set before complete(), so whoever waits on the request finds it cancelled. The
  // transfer itself is left alone here; the next step() releases it.
  cancelled_ = true;
  networkError_ = true;
  error_ = "cancelled";
  onDone_ = nullptr;
  complete();
}

WebClient& WebClient::of(Engine& engine) { return engine.extensions().get<WebClient>(engine); }

WebClient& WebClient::install(Engine& engine, WebSettings settings) {
  WebClient& client = of(engine);
  // Only later posts see the new settings: a running transfer took its limits when it was posted.
  client.settings_ = settings;
  return client;
}

WebClient::WebClient(Engine& engine, WebSettings settings)
    : engine_(engine), settings_(settings), impl_(std::make_unique<Impl>()) {
  if (impl_->library.ready) impl_->multi = curl_multi_init();
  if (!impl_->multi) engine_.log().write("web: cannot start the network library; every request will fail");
  // The callback holds just a weak pointer to alive_, so if it outlives the client it finds the
  // pointer expired and does not touch the dead object.
  engine.addSystem(FramePhase::Input, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) step();
  });
}

WebClient::~WebClient() {
  // Handles leave the multi handle before it is cleaned up below. Cancelling ends the wait of
  // anyone still holding a request, without running its handler.
  for (auto& t : impl_->running) {
    impl_->detach(*t);
    t->request->cancel();
  }
  for (auto& [request, path] : impl_->failedEarly) request->cancel();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

int WebClient::inFlight() const {
  // A cancelled request stays in the list until the next step, so finished ones are left out of
  // the count.
  return static_cast<int>(std::count_if(impl_->running.begin(), impl_->running.end(),
                                        [](const auto& t) { return !t->request->isDone(); }) +
                          impl_->failedEarly.size());
}

std::shared_ptr<WebRequest> WebClient::post(std::string url, const WebForm& form, Handler onDone) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = std::move(url);
  request->onDone_ = std::move(onDone);

  auto t = std::make_unique<Impl::Transfer>();
  t->request = request;
  t->path = pathOf(request->url_);
  t->postBody = form.encoded();
  t->maxAnswerBytes = settings_.maxAnswerBytes;
  t->headers = curl_slist_append(nullptr, ("Content-Type: " + std::string(formContentType)).c_str());
  t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip for small forms
  t->easy = impl_->multi ? curl_easy_init() : nullptr;
  // The caller still gets a request, not null, and hears of the failure through the next step()
  // like any other result.
  if (!t->easy || !t->headers) {
    request->networkError_ = true;
    request->error_ = "cannot start a request";
    impl_->failedEarly.emplace_back(request, t->path);
    return request;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed: it comes back as an ordinary answer with its 3xx status, and the
  // form is not sent on to another address.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(settings_.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(settings_.totalTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  // libcurl keeps this pointer without copying the text, which is why the body lives in the
  // Transfer. The size is passed separately so that it need not be measured as a C string.
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Driftwake");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onAnswerBytes);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Lets step() get from a finished handle back to its Transfer. The address stays good when the
  // vector grows or shifts, since only the unique_ptr moves.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
    request->networkError_ = true;
    request->error_ = "cannot start a request";
    impl_->failedEarly.emplace_back(request, t->path);
    return request;
  }
  impl_->running.push_back(std::move(t));
  return request;
}

void WebClient::step() {
  std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> finished = std::move(impl_->failedEarly);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  impl_->failedEarly.clear();

  // Cancelled requests give their connection back first.
  std::erase_if(impl_->running, [this](const std::unique_ptr<Impl::Transfer>& t) {
    if (!t->request->cancelled()) return false;
    impl_->detach(*t);
    return true;
  });

  if (impl_->multi && !impl_->running.empty()) {
    int stillRunning = 0;
    // Does what can be done now and returns without waiting for the network.
    curl_multi_perform(impl_->multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Impl::Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      WebRequest& r = *t->request;
      // An HTTP error is not a network error: a 404 arrives with CURLE_OK and status 404. The
      // status is 0 when no answer came.
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status_);
      if (const CURLcode code = msg->data.result; code != CURLE_OK) {
        r.networkError_ = true;
        // libcurl would only call this a write error, so the flag set by onAnswerBytes picks the
        // clearer message.
        if (t->answerTooLarge) r.error_ = "answer larger than " + std::to_string(t->maxAnswerBytes) + " bytes";
        else r.error_ = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
      }
      // The request and path are copied out and the message is fully read before detach(), because
      // removing the handle makes the message invalid.
      finished.emplace_back(t->request, t->path);
      impl_->detach(*t);
    }
    std::erase_if(impl_->running, [](const std::unique_ptr<Impl::Transfer>& t) { return t->easy == nullptr; });
  }

  // Handlers may post again or cancel others: they run once the lists are settled.
  for (auto& [request, path] : finished) finish(request, path);
}

void WebClient::finish(const std::shared_ptr<WebRequest>& request, const std::string& path) {
  if (request->isDone()) return;  // cancelled by an earlier handler of this step
  // Completed before the handler runs, so the handler sees a finished request and cancelling it
  // there does nothing.
  request->complete();
  nlohmann::json fields = {{"method", "POST"}, {"path", path}, {"status", request->statusCode()}};
  if (request->networkError()) {
    fields["error"] = request->error();
    engine_.log().write("web: POST " + path + " failed: " + request->error());
  }
  Trace::of(engine_).record("web", fields);
  // Moving the handler out means it runs at most once, and what it captured is freed afterwards,
  // even if that includes the request itself.
  if (auto handler = std::exchange(request->onDone_, nullptr)) handler(*request);
}

}  // namespace dw
