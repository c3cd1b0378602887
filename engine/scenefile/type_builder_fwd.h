#pragma once
// Lets a component header declare `static void describe(dw::TypeBuilder<Self>&)`, and a layer its
// register function taking a dw::ComponentRegistry&, without pulling in the JSON library; the .cpp includes
// engine/scenefile/type_builder.h.

namespace dw {

class ComponentRegistry;

template <class T>
class TypeBuilder;

}  // namespace dw
