#pragma once
// An anchor line: a four-point line drawn through four anchor objects, following them every frame.

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

class LineTest : public dw::Component {
 public:
  /// Points of the line, one per anchor.
  static constexpr std::size_t anchorCount = 4;
  /// How far each point sits in front of its anchor along world z, world units.
  static constexpr float depthOffset = 2.0f;

  /// This object's own line renderer; looked up on the first frame.
  dw::Ref<dw::LineRenderer> lr;
  /// The four anchors, in line order; the stage fills every slot.
  std::vector<dw::Ref<dw::Object>> targetPos = std::vector<dw::Ref<dw::Object>>(anchorCount);

  static void describe(dw::TypeBuilder<LineTest>& t);

 protected:
  void onFirstFrame() override;
  void onFrame() override;

 private:
  bool reportedAnchors_ = false;  // a short or empty anchor list is said once, not every frame
};

}  // namespace dw::game
