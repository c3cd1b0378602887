#pragma once
// How each field type is read from a scene file, and how fields that hold references follow a copy of
// their object tree. The codec of a type T is a FieldCodec<T> with
//
//   static void read(T& out, const nlohmann::json& value, FieldReader& reader);   // throws FieldError
//   static void remap(T& value, const RefRemap& remap);                           // only if T holds references
//
// Built in: bool, int, float, double, std::string, Vec2/3/4, Quat, Color, enumerations with EnumNames,
// std::vector of any of these, Ref<Object>, Ref<T> for component types T, and HandlerBinding. The JSON
// forms are described in docs/scene-format.md. Game code may add codecs for its own small value types.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/handler_binding.h"
#include "engine/scene/object.h"
#include "engine/scenefile/enum_names.h"
#include "engine/scenefile/field_reader.h"

namespace dw {

/// One per field type; the general template stays undefined so that unsupported types fail to compile.
template <class T>
struct FieldCodec;

/// Types a scene file can set.
template <class T>
concept HasFieldCodec = requires(T& out, const nlohmann::json& value, FieldReader& reader) {
  FieldCodec<T>::read(out, value, reader);
};

/// Types whose values hold references that must follow a copy.
template <class T>
concept RemapsRefs = requires(T& value, const RefRemap& remap) { FieldCodec<T>::remap(value, remap); };

template <>
struct FieldCodec<bool> {
  /// A JSON boolean.
  static void read(bool& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<int> {
  /// A JSON integer within 32 bits; 2.0 is a float and is refused.
  static void read(int& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<float> {
  /// Any JSON number within float range.
  static void read(float& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<double> {
  /// Any JSON number.
  static void read(double& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<std::string> {
  /// A JSON string.
  static void read(std::string& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<Vec2> {
  /// [x, y].
  static void read(Vec2& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<Vec3> {
  /// [x, y, z].
  static void read(Vec3& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<Vec4> {
  /// [x, y, z, w].
  static void read(Vec4& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<Quat> {
  /// Euler angles in degrees [x, y, z], turned into a rotation by quatFromEuler.
  static void read(Quat& out, const nlohmann::json& value, FieldReader& reader);
};

template <>
struct FieldCodec<Color> {
  /// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels 0..1; alpha defaults to 1.
  static void read(Color& out, const nlohmann::json& value, FieldReader& reader);
};

/// An enumeration value by one of the names its EnumNames lists.
template <NamedEnum E>
struct FieldCodec<E> {
  static void read(E& out, const nlohmann::json& value, FieldReader& reader) {
    if (value.is_string()) {
      const std::string& name = value.get_ref<const std::string&>();
      for (const auto& v : EnumNames<E>::values)
        if (v.name == name) {
          out = v.value;
          return;
        }
    }
    std::string names;
    for (const auto& v : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(v.name);
    reader.fail("one of " + names, value);
  }
};

/// A JSON array of element values.
template <HasFieldCodec T>
struct FieldCodec<std::vector<T>> {
  static void read(std::vector<T>& out, const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_array()) reader.fail("an array", value);
    // Sized up front and read in place: deferred references point into the elements.
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      reader.atIndex(i, [&] {
        if constexpr (std::is_same_v<T, bool>) {  // std::vector<bool> hands out proxies, not bool&
          bool b = false;
          FieldCodec<bool>::read(b, value[i], reader);
          out[i] = b;
        } else {
          FieldCodec<T>::read(out[i], value[i], reader);
        }
      });
    }
  }
  static void remap(std::vector<T>& values, const RefRemap& remap)
    requires RemapsRefs<T>
  {
    for (auto& v : values) FieldCodec<T>::remap(v, remap);
  }
};

namespace scenefile_detail {
/// The path of a {"ref": "path"} value, or null for JSON null; anything else fails.
const std::string* readRefPath(const nlohmann::json& value, FieldReader& reader);
/// The copy of `original` in `remap`, or null when it was not copied.
Component* remappedComponent(const Component* original, const RefRemap& remap);
/// "expected a <type> component on \"path\", found none".
std::string missingComponent(const ComponentRegistry& types, std::type_index type, const std::string& path);
}  // namespace scenefile_detail

template <>
struct FieldCodec<Ref<Object>> {
  /// {"ref": "path"} or null.
  static void read(Ref<Object>& out, const nlohmann::json& value, FieldReader& reader);
  static void remap(Ref<Object>& value, const RefRemap& remap);
};

/// {"ref": "path"} or null: the first component of type T on the object at that path.
template <class T>
  requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  static void read(Ref<T>& out, const nlohmann::json& value, FieldReader& reader) {
    out = nullptr;
    const std::string* path = scenefile_detail::readRefPath(value, reader);
    if (!path) return;
    reader.defer(*path, [&out, p = *path, types = &reader.types()](Object& target) {
      T* c = target.getComponent<T>();
      if (!c) throw FieldError(scenefile_detail::missingComponent(*types, typeid(T), p));
      out = c->template ref<T>();
    });
  }
  static void remap(Ref<T>& value, const RefRemap& remap) {
    // The copy is made by the same type's create(), so it has the original's dynamic type.
    if (Component* copy = scenefile_detail::remappedComponent(value.get(), remap))
      value = static_cast<T*>(copy)->template ref<T>();
  }
};

template <>
struct FieldCodec<HandlerBinding> {
  /// {"ref": "path", "component": "StageManager", "handler": "OnNextBtn"} or null (an empty binding).
  static void read(HandlerBinding& out, const nlohmann::json& value, FieldReader& reader);
  static void remap(HandlerBinding& value, const RefRemap& remap);
};

}  // namespace dw
