#pragma once
// Component types with fields of every kind, and a fixture that writes small content files into a
// temporary folder for the loader to read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/handler_binding.h"
#include "engine/scene/object.h"
#include "engine/scenefile/enum_names.h"
#include "engine/scenefile/scene_loader.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::test {

enum class Mood { Calm, Restless, Stormy };

}  // namespace dw::test

namespace dw {
template <>
struct EnumNames<test::Mood> {
  static constexpr EnumName<test::Mood> values[] = {
      {"Calm", test::Mood::Calm}, {"Restless", test::Mood::Restless}, {"Stormy", test::Mood::Stormy}};
};
}  // namespace dw

namespace dw::test {

/// What created handlers saw, in the order they ran; cleared by the fixture.
std::vector<std::string>& createdJournal();

/// Plain value fields of every built-in kind.
class Sampler : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  double weight = 0;
  std::string label;
  Vec2 v2{0};
  Vec3 v3{0};
  Vec4 v4{0};
  Quat turn = identityRotation();
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> steps;
  std::vector<bool> switches;
  std::vector<Vec3> points;

  static void describe(TypeBuilder<Sampler>& t);
};

/// A target for component references and handler bindings; journals "<label>" when created.
class Beacon : public Component {
 public:
  std::string label;
  int presses = 0;
  void OnPress() { ++presses; }

  static void describe(TypeBuilder<Beacon>& t);

 protected:
  void onCreated() override { createdJournal().push_back(label); }
};

/// Reference fields of every kind; journals "<label> target=<name>" when created, so tests see whether
/// references were bound before handlers ran.
class Linker : public Component {
 public:
  std::string label;
  Ref<Object> target;
  Ref<Beacon> beacon;
  std::vector<Ref<Object>> stops;
  HandlerBinding onPress;

  static void describe(TypeBuilder<Linker>& t);

 protected:
  void onCreated() override;
};

/// Registers the test types once per program.
void registerTestComponents(ComponentRegistry& types);

/// Each test gets its own content folder and an engine whose scene the loader fills.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes `text` to `name` under the content folder, making folders as needed.
  void write(const std::string& name, std::string_view text);
  /// The text of the SceneLoadError that loading `file` into the scene throws; fails the test if none.
  std::string loadError(const std::string& file);

  std::filesystem::path dir;
  Engine engine;
  SceneLoader loader{engine.components(), ""};
  Scene& scene = engine.scene();
};

/// The object at a child-name path below `root` ("Stage 1/Pin 2/Head"); fails the test when missing.
Object& at(Object& root, std::string_view path);

}  // namespace dw::test
