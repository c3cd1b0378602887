#pragma once
// A filled rectangle or a picture: panels, buttons, stars, the level label's backing.

#include <string>

#include "engine/scenefile/type_builder_fwd.h"
#include "engine/ui/graphic.h"

namespace dw::ui {

/// Fills its rectangle with `color`, or shows the picture `sprite` stretched over it and multiplied by
/// `color`. A sprite that cannot be loaded leaves the flat colour (the image cache logs it once).
class Image : public Graphic {
 public:
  std::string sprite;   ///< picture by name from content/images ("star" or "star.png"); empty: flat colour
  float roundness = 0;  ///< corner radius as a share of the height: 0.12 for panels and buttons, 0.5 a pill
  bool shadow = false;  ///< a soft paper shadow falling to the lower right

  static void describe(TypeBuilder<Image>& t);

 protected:
  void draw(const DrawContext& ctx) override;
};

}  // namespace dw::ui
