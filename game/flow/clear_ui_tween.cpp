/*
 * Plays the entrance animation that uiName selects. Each enable clears earlier tweens, applies the
 * hidden look and starts the entrance from there; each disable stops the pulse and puts the hidden
 * look back. Two entrances go on through completion callbacks: the star offer button starts
 * pulsing, and a star shows its child and may play its sound.
 */
#include "game/flow/clear_ui_tween.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_manager.h"

namespace dw::game {

namespace {

// Both colours are white, so a fade between them changes only the alpha.
constexpr dw::Color opaqueWhite{1, 1, 1, 1};
constexpr dw::Color clearWhite{1, 1, 1, 0};

}  // namespace

void ClearUITween::describe(dw::TypeBuilder<ClearUITween>& t) {
  t.field("uiName", &ClearUITween::uiName);
  t.field("starDelayTime", &ClearUITween::starDelayTime);
}

// The match is exact and case-sensitive; an empty or misspelt name ends up as None.
ClearUITween::Kind ClearUITween::kindOf(const std::string& name) {
  if (name == "ClearText") return Kind::ClearText;
  if (name == "Wonderful") return Kind::Wonderful;
  if (name == "StarRVBtn") return Kind::StarRVBtn;
  if (name == "StarBG") return Kind::StarBG;
  if (name == "Star") return Kind::Star;
  if (name == "NoThanks") return Kind::NoThanks;
  if (name == "TapText") return Kind::TapText;
  if (name == "PaperMan") return Kind::PaperMan;
  return Kind::None;
}

dw::ui::Graphic* ClearUITween::graphic() const { return object().getComponent<dw::ui::Graphic>(); }

void ClearUITween::onCreated() {
  // Scene data mistakes show as an element that never animates; say so once, naming the element.
  const std::string where = "ClearUITween on \"" + object().name() + "\"";
  const Kind kind = kindOf(uiName);
  if (kind == Kind::None) {
    log().write(where + ": unknown uiName \"" + uiName + "\", it plays no entrance");
    return;
  }
  // These checks only log. The element still plays the parts it can, and a star lacking all three
  // things writes three lines.
  if ((kind == Kind::StarBG || kind == Kind::Star) && !graphic())
    log().write(where + ": no image or text to fade in");
  if (kind == Kind::Star && object().childCount() == 0) log().write(where + ": no child to show when the star lands");
  if (kind == Kind::Star && !object().getComponent<dw::AudioSource>())
    log().write(where + ": no sound source, the star lands silently");
}

void ClearUITween::onEnabled() {
  const Kind kind = kindOf(uiName);
  if (kind == Kind::None) return;
  // Whatever the last showing left running (an entrance that went on behind the hide, a pulse it
  // started) would fight this one; end it and start from the hidden look, so the whole entrance replays.
  for (const dw::TweenHandle& h : entrance_) h.kill();
  entrance_.clear();
  temp.kill();
  applyHiddenLook(kind);
  startEntrance(kind);
}

void ClearUITween::onDisabled() {
  // Only the pulse is stopped. An entrance still running can change the look again after this, or
  // start a new pulse when it completes, which is why onEnabled kills both and applies the hidden
  // look once more.
  temp.kill();
  applyHiddenLook(kindOf(uiName));
}

void ClearUITween::applyHiddenLook(Kind kind) {
  dw::Transform& t = object().transform();
  switch (kind) {
    case Kind::ClearText:
    case Kind::Wonderful:
    case Kind::StarRVBtn:
    case Kind::NoThanks:
    case Kind::TapText:
    case Kind::PaperMan:
      // The entrances name only the scale they end at, so this zero is where they grow from.
      t.setLocalScale(dw::Vec3(0));
      break;
    case Kind::StarBG:
      if (dw::ui::Graphic* g = graphic()) g->setTint(clearWhite);
      break;
    case Kind::Star:
      // Starts large so that the entrance shrinks the star to its normal size, as if it fell onto
      // the screen.
      t.setLocalScale(dw::Vec3(starHiddenScale));
      if (dw::ui::Graphic* g = graphic()) g->setTint(clearWhite);
      if (object().childCount() > 0) object().child(0)->setActive(false);
      break;
    case Kind::None:
      break;
  }
}

void ClearUITween::startEntrance(Kind kind) {
  dw::TweenSystem& tw = dw::tweens(engine());
  dw::Object& self = object();
  // The callbacks hold this reference rather than a bare pointer, because the component may be
  // gone when a tween completes; get() then gives null and the step is skipped.
  const dw::Ref<ClearUITween> me = ref<ClearUITween>();
  switch (kind) {
    case Kind::ClearText:
      // Settles 1.9 s after the showing: a wait of 0.4 s, then 1.5 s of bounce.
      entrance_.push_back(tw.scaleLocal(self, 1.0f, 1.5f).ease(dw::Ease::OutBounce).delay(0.4f));
      break;
    case Kind::Wonderful:
      entrance_.push_back(tw.scaleLocal(self, 1.0f, 1.5f).ease(dw::Ease::OutBounce));
      break;
    case Kind::StarRVBtn:
      // The pulse waits for this tween to finish, since both drive the same scale.
      entrance_.push_back(tw.scaleLocal(self, 1.0f, 4.0f).ease(dw::Ease::OutBounce).onComplete([me] {
        if (ClearUITween* c = me.get()) c->startPulse();
      }));
      break;
    case Kind::StarBG:
      // The tween layer's own easing, as the other fades of the screens use.
      if (dw::ui::Graphic* g = graphic()) entrance_.push_back(tw.tint(*g, opaqueWhite, 1.0f));
      break;
    case Kind::Star:
      // The scale and the tint share length, easing and delay, so the star shrinks from 5 to 1
      // exactly as it fades in. With a starDelayTime of 0.5 it lands after 1.25 s. Landing hangs
      // on the scale tween, so a star without a graphic still lands.
      entrance_.push_back(tw.scaleLocal(self, 1.0f, 0.75f).ease(dw::Ease::InSine).delay(starDelayTime).onComplete([me] {
        if (ClearUITween* c = me.get()) c->landStar();
      }));
      if (dw::ui::Graphic* g = graphic())
        entrance_.push_back(tw.tint(*g, opaqueWhite, 0.75f).ease(dw::Ease::InSine).delay(starDelayTime));
      break;
    case Kind::NoThanks:
      // Appears only after 4 s, the time the star offer button takes to settle when both are shown
      // together.
      entrance_.push_back(tw.scaleLocal(self, 1.0f, 0.1f).ease(dw::Ease::Linear).delay(4.0f));
      break;
    case Kind::TapText:
      entrance_.push_back(tw.scaleLocal(self, 1.0f, 1.0f).ease(dw::Ease::OutBack));
      break;
    case Kind::PaperMan:
      entrance_.push_back(tw.scaleLocal(self, 1.0f, 0.25f).ease(dw::Ease::OutBack).delay(2.0f));
      break;
    case Kind::None:
      break;
  }
}

void ClearUITween::startPulse() {
  // Six half cycles of 1.5 s last 9 s. The number of loops must stay even for the yoyo to end back
  // at the scale it started from.
  temp = dw::tweens(engine())
             .scaleLocal(object(), pulseScale, pulseSeconds)
             .ease(dw::Ease::Linear)
             .loops(pulseLoops, dw::Loop::Yoyo);
}

void ClearUITween::landStar() {
  if (object().childCount() > 0) object().child(0)->setActive(true);
  const UIManager* ui = UIManager::instance(engine());
  // The child is shown in any case; the sound also needs a UIManager with isFlag set.
  if (!ui || !ui->isFlag) return;
  if (dw::AudioSource* sound = object().getComponent<dw::AudioSource>()) {
    // A star that landed behind a hide rings nowhere: a switched-off source would only log.
    if (sound->isLive()) sound->play();
  }
}

}  // namespace dw::game
