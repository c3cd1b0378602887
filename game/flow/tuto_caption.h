#pragma once
// The tutorial panel's one line naming the piece its demonstration shows.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/ui/text_choices.h"

namespace dw::game {

class TutoObjTween;

/// Every frame while shown, sets the Text of its object to `captions[n]`, n being the number of the
/// tutorial that `tutorial` started last; a number without a caption leaves the text empty. The captions
/// are its text choices, rendered before the panel first shows.
class TutoCaption : public dw::Component, public dw::ui::TextChoices {
 public:
  dw::Ref<TutoObjTween> tutorial;
  /// By tutorial number; slot 0 is never started.
  std::vector<std::string> captions;

  std::vector<std::string> textChoices() const override { return captions; }

  static void describe(dw::TypeBuilder<TutoCaption>& t);

 protected:
  void onFrame() override;
};

}  // namespace dw::game
