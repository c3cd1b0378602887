#pragma once
// Copies of object trees with their components and field values.

#include <memory>

namespace dw {

class ComponentRegistry;
class Log;
class Object;

/// A detached copy of `original` and its subtree: names, tags, layers, active flags, local poses, and
/// components with the values of their registered fields and their enabled flags. References that point
/// inside the copied tree are pointed at the copies; the rest keep their targets.
/// Every component must be of a type registered in `types` (a programming error otherwise; release builds
/// leave such a component out with a line to `log`).
std::unique_ptr<Object> copyObject(const Object& original, const ComponentRegistry& types, Log& log);

}  // namespace dw
