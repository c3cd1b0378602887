#pragma once
// Puts another stage in a stage list's place, for playing one stage file inside the game scene (the
// program's --stage-file, and the tests of the fixture stages).

#include <cstddef>
#include <memory>

namespace dw {
class Object;
class Scene;
}  // namespace dw

namespace dw::game {

/// Puts `stage` where `list`'s child `index` was: the old one is destroyed and the later ones are moved
/// behind the new one, so child indices (the stage index) stay as the scene file had them. `index` must
/// name a child of `list`.
dw::Object& replaceStage(dw::Scene& scene, dw::Object& list, std::size_t index, std::unique_ptr<dw::Object> stage);

}  // namespace dw::game
