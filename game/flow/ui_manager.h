#pragma once
// The in-game interface's manager. For now only the two settings gates the progression and the clear
// read, and the skip-stage button; the screens and their handlers come later.

#include "engine/scene/component.h"
#include "engine/scene/shared_instance.h"
#include "engine/scenefile/type_builder_fwd.h"

class UIManager : public dw::Component, public dw::SharedInstance<UIManager> {
 public:
  /// On while sound is on ("CodeAudioListen" 0), read when created.
  bool isFlag = true;
  /// 0 while vibration is on ("CodeVibrat"), read on the first frame.
  int VibratOnOff = 0;

  /// Shows the skip-stage button; here it only counts the calls until the fail screen exists.
  void OnSkipRVBtn() { ++skipButtonShown_; }
  int skipButtonShown() const { return skipButtonShown_; }

  static void describe(dw::TypeBuilder<UIManager>& t);

 protected:
  void onCreated() override;
  void onFirstFrame() override;

 private:
  int skipButtonShown_ = 0;
};
