/*
 * Builds the publisher's package for one engine and triggers the access report once its two inputs
 * are ready. installVelloch keeps the store and settings in a VellochRun and registers a start-up
 * hook; that hook, or an earlier CustomUserID call, runs initialize. Each ready handler then
 * checks both flags, so whichever part finishes last calls Access. The shared state is reached
 * through runOf, so attach has to come first.
 */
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
  // Null until initialize runs, so it doubles as the started flag that AfterSceneLoad and
  // CustomUserID test.
  std::unique_ptr<Identifier> identifier;
  std::unique_ptr<Referrer> referrer;
  std::unique_ptr<Accessor> accessor;
};

VellochRun::VellochRun(dw::Engine& engine, dw::PlainPrefs& prefs, VellochSettings settings)
    : engine(engine), prefs(prefs), settings(std::move(settings)) {}

VellochRun::~VellochRun() {
  // The accessor reads the other two, so it goes first.
  accessor.reset();
  referrer.reset();
  identifier.reset();
}

VellochRun* runOf(dw::Engine& engine) { return engine.extensions().find<VellochRun>(); }

}  // namespace

void Velloch::attach(dw::Engine& engine, dw::PlainPrefs& plainPrefs, VellochSettings settings) {
  if (runOf(engine)) return;
  // The results are unused: these calls only make the three services exist before the run, so they
  // must stay above get.
  dw::Device::of(engine);
  dw::AdvertisingId::of(engine);
  dw::WebClient::of(engine);
  engine.extensions().get<VellochRun>(engine, plainPrefs, std::move(settings));
}

void Velloch::AfterSceneLoad(dw::Engine& engine) {
  VellochRun* run = runOf(engine);
  if (!run) {
    engine.log().write("[VELLOCH] not started: no preferences store was handed over");
    return;
  }
  // An early read of the custom user identifier may have started it already; a second start would post twice.
  if (!run->identifier) initialize(engine);
}

std::string Velloch::CustomUserID(dw::Engine& engine) {
  VellochRun* run = runOf(engine);
  if (!run) return {};
  if (!run->identifier) initialize(engine);
  return run->identifier->CustomUser();
}

Identifier* Velloch::identifier(dw::Engine& engine) {
  VellochRun* run = runOf(engine);
  return run ? run->identifier.get() : nullptr;
}
Referrer* Velloch::referrer(dw::Engine& engine) {
  VellochRun* run = runOf(engine);
  return run ? run->referrer.get() : nullptr;
}
Accessor* Velloch::accessor(dw::Engine& engine) {
  VellochRun* run = runOf(engine);
  return run ? run->accessor.get() : nullptr;
}

// Dereferences the run unchecked, so a caller must have found one first.
void Velloch::initialize(dw::Engine& engine) {
  VellochRun& run = *runOf(engine);
  engine.log().write("[VELLOCH] INIT");
  // All three objects are built before either is started, because a ready handler may run inside
  // initialize() and reaches for the others.
  run.identifier = std::make_unique<Identifier>(run.engine, run.prefs, [&engine] { OnIdentifierReady(engine); });
  run.referrer = std::make_unique<Referrer>(run.prefs, [&engine] { OnReferrerReady(engine); });
  run.accessor = std::make_unique<Accessor>(run.engine, run.prefs, *run.identifier, *run.referrer, run.settings.reportUrl,
                                            run.settings.postReport);
  // If the identifier turns ready during this call, the referrer's flag is still false and nothing
  // happens; the referrer's start then finds both set and calls Access. If it turns ready later,
  // its own handler makes that call.
  run.identifier->initialize();
  run.referrer->initialize();
}

void Velloch::OnIdentifierReady(dw::Engine& engine) {
  if (IsReadyToAccess(engine)) OnAccessReady(engine);
}

void Velloch::OnReferrerReady(dw::Engine& engine) {
  if (IsReadyToAccess(engine)) OnAccessReady(engine);
}

bool Velloch::IsReadyToAccess(dw::Engine& engine) {
  VellochRun* run = runOf(engine);
  return run && run->identifier && run->referrer && run->identifier->IsIdentifierReady() &&
         run->referrer->IsReferrerReady();
}

void Velloch::OnAccessReady(dw::Engine& engine) {
  VellochRun* run = runOf(engine);
  if (run && run->accessor) run->accessor->Access();
}

void installVelloch(dw::Engine& engine, dw::PlainPrefs& plainPrefs, VellochSettings settings) {
  // Attaching first lets the hook find a run.
  Velloch::attach(engine, plainPrefs, std::move(settings));
  dw::addStartupHook(engine, [](dw::Engine& started) { Velloch::AfterSceneLoad(started); });
}

}  // namespace Quorvane
