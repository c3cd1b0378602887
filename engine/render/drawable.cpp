/*
 * Defaults for drawables: sort by the object's position, decline the liquid pass.
 */
#include "engine/render/drawable.h"

#include "engine/scene/object.h"

namespace dw {

Vec3 Drawable::sortPoint() const { return object().transform().position(); }

bool Drawable::gatherLiquid(View&) { return false; }

}  // namespace dw
