#pragma once
// A component that writes every handler call into a shared journal, for tests of the lifecycle.

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace dw::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  /// Runs inside the named handler, after it is journaled ("created", "enabled", ...).
  std::function<void(Probe&)> onCreatedDo, onEnabledDo, onDisabledDo, onFirstFrameDo, onFrameDo;

  int frames = 0;

 protected:
  void onCreated() override { note("created", onCreatedDo); }
  void onEnabled() override { note("enabled", onEnabledDo); }
  void onDisabled() override { note("disabled", onDisabledDo); }
  void onFirstFrame() override { note("first", onFirstFrameDo); }
  void onFrame() override {
    ++frames;
    note("frame", onFrameDo);
  }

 private:
  void note(const char* what, std::function<void(Probe&)>& then) {
    journal_->push_back(label_ + "." + what);
    if (then) then(*this);
  }
  Journal* journal_;
  std::string label_;
};

/// A journal entry filter: only the entries of one handler kind, e.g. only(j, "enabled").
inline Journal only(const Journal& j, const std::string& what) {
  Journal out;
  for (auto& e : j)
    if (e.size() >= what.size() && e.compare(e.size() - what.size(), what.size(), what) == 0) out.push_back(e);
  return out;
}

}  // namespace dw::test
