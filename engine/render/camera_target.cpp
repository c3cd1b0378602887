#include "engine/render/camera_target.h"

#include "engine/render/texture.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

CameraTarget::CameraTarget() = default;
CameraTarget::~CameraTarget() = default;

void CameraTarget::describe(TypeBuilder<CameraTarget>& t) {
  t.field("size", &CameraTarget::size);
  t.field("sky", &CameraTarget::sky);
  t.field("background", &CameraTarget::background);
}

}  // namespace dw
