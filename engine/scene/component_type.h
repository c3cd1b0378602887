#pragma once
// What the engine knows of a component class by name: how to make one, its fields and bindable handlers.
// Scene files and object copies work through it.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace dw {

class Component;
class Object;
class FieldReader;

/// Maps originals to their copies while an object tree is copied, so references inside it follow.
struct RefRemap {
  std::unordered_map<const Object*, Object*> objects;
  std::unordered_map<const Component*, Component*> components;
};

/// One field a scene file can set and a copy carries over.
struct FieldInfo {
  std::string name;
  /// Sets the field from a JSON value; throws FieldError on a value of the wrong shape.
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
  /// Copies the field from `src` to `dst` (both of the owning type).
  std::function<void(Component& dst, const Component& src)> copy;
  /// Points references at copies; empty for fields that hold no reference.
  std::function<void(Component&, const RefRemap&)> remap;
};

/// A public handler without arguments that scene files bind to buttons by name.
struct HandlerInfo {
  std::string name;
  std::function<void(Component&)> call;
};

/// The description of one component class.
struct ComponentType {
  std::string name;                                  ///< the name scene files use, e.g. "StageManager"
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;

  const FieldInfo* field(std::string_view fieldName) const;
  const HandlerInfo* handler(std::string_view handlerName) const;
};

/// Every registered component class of one engine (Engine::components()). Classes are added once, at
/// start-up, by registerComponent<T> (engine/scenefile/type_builder.h); look-ups are by name or by C++ type.
class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  /// Adds a type, or returns the one already added under that name.
  ComponentType& add(std::string name, std::type_index type);
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  /// Names of every registered type, sorted; for error messages.
  std::vector<std::string> names() const;

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace dw
