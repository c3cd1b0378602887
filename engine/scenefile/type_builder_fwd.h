#pragma once
// Lets a component header declare `static void describe(dw::TypeBuilder<Self>&)` without pulling in the
// JSON library; the component's .cpp includes engine/scenefile/type_builder.h.

namespace dw {

template <class T>
class TypeBuilder;

}  // namespace dw
