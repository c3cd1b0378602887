#pragma once
// The fail screen's tip: one line on what went wrong.

#include <string>

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

/// Each time its object is shown, sets the Text of its object to the line for the stage's last failure
/// (StageManager::failCause): a fire ball, rocks, or another fail line. Without a cause the text stays.
class FailTip : public dw::Component {
 public:
  std::string fireText, rocksText, lineText;

  static void describe(dw::TypeBuilder<FailTip>& t);

 protected:
  void onEnabled() override;
};
