/*
 * Duplicates an object tree in two passes. The first walks it depth first, building each object
 * and component, copying registered field values and recording which copy stands for which
 * original. The second lets fields that hold references swap originals for copies, which has to
 * wait because a reference may point to a part of the tree not yet built.
 */
#include "engine/scene/object_copy.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/object.h"

namespace dw {
namespace {

std::unique_ptr<Object> copyNode(const Object& src, const ComponentRegistry& types, Log& log, RefRemap& remap,
                                 std::vector<std::pair<Component*, const ComponentType*>>& made) {
  std::unique_ptr<Object> dst = Object::create(src.name());
  dst->setTag(src.tag());
  dst->setLayer(src.layer());
  dst->setActive(src.activeSelf());
  dst->transform().setLocalPosition(src.transform().localPosition());
  dst->transform().setLocalRotation(src.transform().localRotation());
  dst->transform().setLocalScale(src.transform().localScale());
  remap.objects[&src] = dst.get();
  for (auto& c : src.components()) {
    const ComponentType* type = types.find(typeid(*c));
    assert(type && "copied components must be registered");
    if (!type) {
      log.write("Copy of \"" + src.name() + "\" leaves out a component of an unregistered type");
      continue;
    }
    std::unique_ptr<Component> copy = type->create();
    for (auto& f : type->fields) f.copy(*copy, *c);
    copy->setEnabled(c->enabled());
    remap.components[c.get()] = copy.get();
    // The raw pointer is taken before ownership moves to the object, and stays valid because
    // moving the unique_ptr leaves the component where it is.
    made.emplace_back(copy.get(), type);
    dst->attachComponent(std::move(copy));
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) dst->adoptChild(copyNode(*src.child(i), types, log, remap, made));
  return dst;
}

}  // namespace

std::unique_ptr<Object> copyObject(const Object& original, const ComponentRegistry& types, Log& log) {
  RefRemap remap;
  std::vector<std::pair<Component*, const ComponentType*>> made;
  std::unique_ptr<Object> root = copyNode(original, types, log, remap, made);
  // Fields without a remap function keep the value copied in the first pass.
  for (auto& [c, type] : made)
    for (auto& f : type->fields)
      if (f.remap) f.remap(*c, remap);
  return root;
}

}  // namespace dw
