#pragma once
// The engine's demo scene: a spinning object and a reporter that shows the frame loop, routines and
// the lifecycle working end to end. Opened by the program until the game scene exists.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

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

 protected:
  void onEnabled() override;
  void onQuit() override;

 private:
  Routine Report();
  int lines_ = 0;
};

/// Registers the demo components with the component registry.
void registerDemoComponents();

}  // namespace dw
