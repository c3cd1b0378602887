#pragma once
// The fail screen's tip: one line on what went wrong.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/ui/text_choices.h"

namespace dw::game {

/// Each time its object is shown, sets the Text of its object to the line for the stage's last failure
/// (StageManager::failCause): a fire ball, rocks, or another fail line. Without a cause the text stays.
/// The three lines are its text choices, rendered before the fail screen first shows.
class FailTip : public dw::Component, public dw::ui::TextChoices {
 public:
  std::string fireText, rocksText, lineText;

  std::vector<std::string> textChoices() const override { return {fireText, rocksText, lineText}; }

  static void describe(dw::TypeBuilder<FailTip>& t);

 protected:
  void onEnabled() override;
};

}  // namespace dw::game
