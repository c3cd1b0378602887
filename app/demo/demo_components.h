#pragma once
// The engine's demo scene: a spinning object and a reporter that shows the frame loop, routines and
// the lifecycle working end to end. Opened by the program until the game scene exists.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

template <class T>
class TypeBuilder;

/// Turns its object about the z axis.
class DemoSpinner : public Component {
 public:
  float degreesPerSecond = 90;  ///< degrees of game time per second, counter-clockwise

  static void describe(TypeBuilder<DemoSpinner>& t);

 protected:
  void onFrame() override;
};

/// Logs one line a second with the spinner's angle, and a summary when the program quits.
class DemoReport : public Component {
 public:
  Ref<DemoSpinner> spinner;  ///< the spinner to report on
  float interval = 1;        ///< seconds of game time between lines

  static void describe(TypeBuilder<DemoReport>& t);
  /// Bound to the demo's button: logs that it was pressed and reverses the spinner.
  void OnDemoButton();

 protected:
  void onEnabled() override;
  void onQuit() override;

 private:
  Routine Report();
  int lines_ = 0;
};

/// Pours copies of a template object (a water drop, say) under its own object when created: `count`
/// copies in rows of `columns`, from `origin` (local), `spacing` apart, every other row shifted by half.
class DemoPour : public Component {
 public:
  Ref<Object> drop;  ///< the template; usually inactive, so only its copies take part
  int count = 300;
  int columns = 15;
  float spacing = 0.52f;  ///< world units between neighbours
  Vec3 origin{-3.7f, 0.3f, 0};

  static void describe(TypeBuilder<DemoPour>& t);

 protected:
  void onCreated() override;
};

/// Registers the demo components with the component registry.
void registerDemoComponents(dw::ComponentRegistry& types);

}  // namespace dw
