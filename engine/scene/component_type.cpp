/*
 * Looks up component types, and the fields and handlers within one, by walking short lists from
 * the front. The first match wins, and a miss gives null.
 */
#include "engine/scene/component_type.h"

#include <algorithm>

namespace dw {

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const HandlerInfo* ComponentType::handler(std::string_view handlerName) const {
  for (auto& h : handlers)
    if (h.name == handlerName) return &h;
  return nullptr;
}

// A name already present returns its existing entry with the C++ type unchanged; `type` is then
// ignored. Entries are held by pointer, so references returned earlier stay valid while the list
// grows.
ComponentType& ComponentRegistry::add(std::string name, std::type_index type) {
  for (auto& t : types_)
    if (t->name == name) return *t;
  auto t = std::make_unique<ComponentType>();
  t->name = std::move(name);
  t->type = type;
  types_.push_back(std::move(t));
  return *types_.back();
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  for (auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& t : types_) out.push_back(t->name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dw
