#pragma once
// Registers a component class with the engine: how scene files make it, which fields they set and which
// handlers buttons may bind. A component describes itself next to its class:
//
//   void PinMove::describe(dw::TypeBuilder<PinMove>& t) {
//     t.field("speed", &PinMove::speed);
//     t.field("target", &PinMove::target);
//     t.handler("OnNextBtn", &PinMove::OnNextBtn);
//   }
//
// and each layer's list function calls registerComponent<PinMove>(types, "PinMove") at start-up, with the
// engine's registry (Engine::components()).

#include <cassert>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scenefile/field_codec.h"
#include "engine/scenefile/field_reader.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

/// Fills the ComponentType of T. Only registerComponent makes one; it lives for the describe call.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(&type) {}

  /// A field that files set by `name` and copies carry over. Its type needs a FieldCodec
  /// (engine/scenefile/field_codec.h); fields that hold references also follow copies of their tree.
  /// `member` may belong to a base class of T.
  template <class F, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(HasFieldCodec<F>, "this field type has no FieldCodec (see engine/scenefile/field_codec.h)");
    assert(!type_->field(name) && "a field registered twice");
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& value, FieldReader& reader) {
      FieldCodec<F>::read(static_cast<T&>(c).*member, value, reader);
    };
    f.copy = [member](Component& dst, const Component& src) {
      static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
    };
    if constexpr (RemapsRefs<F>)
      f.remap = [member](Component& c, const RefRemap& remap) { FieldCodec<F>::remap(static_cast<T&>(c).*member, remap); };
    type_->fields.push_back(std::move(f));
    return *this;
  }

  /// A public handler without arguments that files may bind by `name` (HandlerBinding).
  template <class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& handler(std::string name, void (C::*fn)()) {
    assert(!type_->handler(name) && "a handler registered twice");
    type_->handlers.push_back(HandlerInfo{std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

  /// The type being filled.
  ComponentType& type() { return *type_; }

 private:
  ComponentType* type_;
};

/// Adds T to `registry` under `name`, once: later calls return the same entry. Files make T with its
/// default constructor. When T has a public `static void describe(TypeBuilder<T>&)` it is called to list
/// fields and handlers. The entry lives as long as the registry.
template <class T>
ComponentType& registerComponent(ComponentRegistry& registry, std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
  static_assert(std::is_default_constructible_v<T>, "scene files make components with their default constructor");
  [[maybe_unused]] const ComponentType* known = registry.find(std::type_index(typeid(T)));
  assert((!known || known->name == name) && "one component class registered under two names");
  ComponentType& type = registry.add(std::move(name), typeid(T));
  assert(type.type == std::type_index(typeid(T)) && "two component classes registered under one name");
  if (type.create) return type;
  type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  if constexpr (requires(TypeBuilder<T>& builder) { T::describe(builder); }) {
    TypeBuilder<T> builder(type);
    T::describe(builder);
  }
  return type;
}

}  // namespace dw
