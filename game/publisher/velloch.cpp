#include "game/publisher/velloch.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/startup.h"
#include "platform/device/advertising_id.h"
#include "platform/device/device.h"
#include "platform/web/web_client.h"

namespace Quorvane {
namespace {

// The package of one engine. Kept among the engine's services so it dies with the engine, before the
// device, advertising-identifier and web services it uses (made first, so destroyed after it).
class VellochRun : public dw::Extension {
 public:
  VellochRun(dw::Engine& engine, dw::PlainPrefs& prefs, VellochSettings settings);
  ~VellochRun() override;

  dw::Engine& engine;
  dw::PlainPrefs& prefs;
  VellochSettings settings;
  std::unique_ptr<Identifier> identifier;
  std::unique_ptr<Referrer> referrer;
  std::unique_ptr<Accessor> accessor;
};

// The run the static class speaks for: the one most recently attached or started.
VellochRun* current = nullptr;

VellochRun::VellochRun(dw::Engine& engine, dw::PlainPrefs& prefs, VellochSettings settings)
    : engine(engine), prefs(prefs), settings(std::move(settings)) {}

VellochRun::~VellochRun() {
  // The accessor reads the other two, so it goes first.
  accessor.reset();
  referrer.reset();
  identifier.reset();
  if (current == this) current = nullptr;
}

}  // namespace

void Velloch::attach(dw::Engine& engine, dw::PlainPrefs& plainPrefs, VellochSettings settings) {
  if (VellochRun* run = engine.extensions().find<VellochRun>()) {
    current = run;
    return;
  }
  dw::Device::of(engine);
  dw::AdvertisingId::of(engine);
  dw::WebClient::of(engine);
  current = &engine.extensions().get<VellochRun>(engine, plainPrefs, std::move(settings));
}

void Velloch::AfterSceneLoad(dw::Engine& engine) {
  VellochRun* run = engine.extensions().find<VellochRun>();
  if (!run) {
    dw::log("[VELLOCH] not started: no preferences store was handed over");
    return;
  }
  current = run;
  // An early read of the custom user identifier may have started it already; a second start would post twice.
  if (!run->identifier) initialize();
}

std::string Velloch::CustomUserID() {
  if (!current) return {};
  if (!current->identifier) initialize();
  return current->identifier->CustomUser();
}

Identifier* Velloch::identifier() { return current ? current->identifier.get() : nullptr; }
Referrer* Velloch::referrer() { return current ? current->referrer.get() : nullptr; }
Accessor* Velloch::accessor() { return current ? current->accessor.get() : nullptr; }

void Velloch::initialize() {
  VellochRun& run = *current;
  dw::log("[VELLOCH] INIT");
  run.identifier = std::make_unique<Identifier>(run.engine, run.prefs, &Velloch::OnIdentifierReady);
  run.referrer = std::make_unique<Referrer>(run.prefs, &Velloch::OnReferrerReady);
  run.accessor = std::make_unique<Accessor>(run.engine, run.prefs, *run.identifier, *run.referrer, run.settings.reportUrl,
                                            run.settings.postReport);
  run.identifier->initialize();
  run.referrer->initialize();
}

void Velloch::OnIdentifierReady() {
  if (IsReadyToAccess()) OnAccessReady();
}

void Velloch::OnReferrerReady() {
  if (IsReadyToAccess()) OnAccessReady();
}

bool Velloch::IsReadyToAccess() {
  return current && current->identifier && current->referrer && current->identifier->IsIdentifierReady() &&
         current->referrer->IsReferrerReady();
}

void Velloch::OnAccessReady() {
  if (current && current->accessor) current->accessor->Access();
}

void installVelloch(dw::Engine& engine, dw::PlainPrefs& plainPrefs, VellochSettings settings) {
  Velloch::attach(engine, plainPrefs, std::move(settings));
  dw::addStartupHook([](dw::Engine& started) { Velloch::AfterSceneLoad(started); });
}

}  // namespace Quorvane
