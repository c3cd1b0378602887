#pragma once
// The names scene files use for the values of an enumeration. Kept free of the JSON library so that
// enumeration headers can include it.

#include <string_view>
#include <type_traits>

namespace dw {

/// One value of an enumeration and the name files write for it.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

/// Define this for an enumeration, next to it, to make it usable as a component field:
///
///   namespace dw {
///   template <> struct EnumNames<PinState> {
///     static constexpr EnumName<PinState> values[] = {{"Idle", PinState::Idle}, {"Moving", PinState::Moving}};
///   };
///   }
template <class E>
struct EnumNames;

/// Enumerations that have their names listed through EnumNames.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

}  // namespace dw
