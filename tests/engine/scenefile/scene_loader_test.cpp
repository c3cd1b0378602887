// Good files: prefab instances with overrides and extra children, stage includes, references of every
// kind (forward, component, handler, prefab-relative), the order handlers run in, and copies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/engine/scenefile/scenefile_test_support.h"

namespace dw::test {
namespace {

using ::testing::ElementsAre;

// A pin points at its own head; a stage holds two pins and a clear point; the game scene includes the
// stage and has a manager, listed first, that points forward into it.
constexpr const char* pinPrefab = R"({"prefab": "Pin", "object": {
  "name": "Pin", "tag": "Pin",
  "components": [{"type": "Linker", "fields": {"label": "pin", "target": {"ref": "Head"}}}],
  "children": [{"name": "Head", "position": [0, 1, 0],
                "components": [{"type": "Beacon", "fields": {"label": "head"}}]}]
}})";

constexpr const char* stagePrefab = R"({"prefab": "Stage 1", "object": {"name": "Stage", "children": [
  {"prefab": "prefabs/pin.json", "name": "Pin 1", "position": [1, 0, 0], "children": [{"name": "Flag"}]},
  {"prefab": "prefabs/pin.json", "name": "Pin 2", "position": [2, 0, 0], "layer": 4,
   "overrides": [{"path": "", "component": "Linker", "fields": {"label": "pin 2"}},
                 {"path": "Head", "active": false}]},
  {"name": "ClearPoint", "components": [{"type": "Beacon", "fields": {"label": "clear"}}]}
]}})";

constexpr const char* gameScene = R"({"scene": "Game", "objects": [
  {"name": "Manager", "components": [{"type": "Linker", "fields": {
    "label": "manager",
    "target": {"ref": "Stages/Stage 1/ClearPoint"},
    "beacon": {"ref": "Stages/Stage 1/Pin 1/Head"},
    "onPress": {"ref": "Stages/Stage 1/ClearPoint", "component": "Beacon", "handler": "OnPress"},
    "stops": [{"ref": "Stages/Stage 1/#1"}, null, {"ref": "Stages"}]}}]},
  {"name": "Stages", "children": [{"prefab": "stages/stage1.json", "name": "Stage 1"}]}
]})";

class SceneLoading : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    write("prefabs/pin.json", pinPrefab);
    write("stages/stage1.json", stagePrefab);
    write("scenes/game.json", gameScene);
  }
  Linker& linker(Object& o) { return *o.getComponent<Linker>(); }
  Beacon& beacon(Object& o) { return *o.getComponent<Beacon>(); }
};

TEST_F(SceneLoading, AnotherEngineKnowsOnlyTheComponentClassesRegisteredWithIt) {
  Engine other;
  SceneLoader otherLoader(other.components(), dir);
  try {
    otherLoader.loadScene(other.scene(), "scenes/game.json");
    ADD_FAILURE() << "a class registered with one engine was found by another";
  } catch (const SceneLoadError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("unknown component type"));
  }
  EXPECT_EQ(other.scene().rootCount(), 0u);
  registerTestComponents(other.components());
  otherLoader.loadScene(other.scene(), "scenes/game.json");
  Object& pin = at(*other.scene().root(1), "Stage 1/Pin 1");
  Object& copy = other.scene().instantiate(pin, {}, {});
  EXPECT_EQ(linker(copy).target.get(), copy.child(0)) << "the copy is made from the other engine's classes";
}

TEST_F(SceneLoading, BuildsPrefabInstancesWithTheirOverridesAndExtraChildren) {
  loader.loadScene(scene, "scenes/game.json");
  ASSERT_EQ(scene.rootCount(), 2u);
  EXPECT_EQ(scene.root(0)->name(), "Manager");
  Object& stage = at(*scene.root(1), "Stage 1");
  ASSERT_EQ(stage.childCount(), 3u);
  EXPECT_EQ(stage.child(0)->name(), "Pin 1");
  EXPECT_EQ(stage.child(1)->name(), "Pin 2");
  EXPECT_EQ(stage.child(2)->name(), "ClearPoint");

  Object& pin1 = *stage.child(0);
  Object& pin2 = *stage.child(1);
  // Extra children come after the prefab's own.
  ASSERT_EQ(pin1.childCount(), 2u);
  EXPECT_EQ(pin1.child(0)->name(), "Head");
  EXPECT_EQ(pin1.child(1)->name(), "Flag");
  // The instance's values win over the prefab root's; the rest stays the prefab's.
  EXPECT_EQ(pin2.transform().localPosition(), Vec3(2, 0, 0));
  EXPECT_EQ(pin2.layer(), 4);
  EXPECT_EQ(pin2.tag(), "Pin");
  EXPECT_EQ(at(pin2, "Head").transform().localPosition(), Vec3(0, 1, 0));
  // Overrides touch only their own instance.
  EXPECT_EQ(linker(pin2).label, "pin 2");
  EXPECT_EQ(linker(pin1).label, "pin");
  EXPECT_FALSE(at(pin2, "Head").activeSelf());
  EXPECT_TRUE(at(pin1, "Head").activeSelf());
}

TEST_F(SceneLoading, BindsForwardComponentIndexAndHandlerReferences) {
  loader.loadScene(scene, "scenes/game.json");
  Object& stage = at(*scene.root(1), "Stage 1");
  Linker& manager = linker(*scene.root(0));

  EXPECT_EQ(manager.target.get(), &at(stage, "ClearPoint"));
  EXPECT_EQ(manager.beacon.get(), &beacon(at(stage, "Pin 1/Head")));
  EXPECT_THAT(manager.stops, ElementsAre(at(stage, "Pin 2").ref(), Ref<Object>(), scene.root(1)->ref()));

  // Paths inside the prefab start at each instance's own root.
  EXPECT_EQ(linker(at(stage, "Pin 1")).target.get(), &at(stage, "Pin 1/Head"));
  EXPECT_EQ(linker(at(stage, "Pin 2")).target.get(), &at(stage, "Pin 2/Head"));

  Beacon& clear = beacon(at(stage, "ClearPoint"));
  ASSERT_TRUE(manager.onPress);
  manager.onPress.invoke();
  EXPECT_EQ(clear.presses, 1);

  // A binding whose target is gone stays harmless.
  at(stage, "ClearPoint").destroy();
  engine.runFrames(1);
  EXPECT_FALSE(manager.onPress);
  manager.onPress.invoke();
}

TEST_F(SceneLoading, CreatedHandlersRunInFileOrderWithReferencesAlreadyBound) {
  loader.loadScene(scene, "scenes/game.json");
  // Pin 2's head is inactive, so its beacon is not created yet.
  EXPECT_THAT(createdJournal(), ElementsAre("manager target=ClearPoint", "pin target=Head", "head",
                                            "pin 2 target=Head", "clear"));
}

TEST_F(SceneLoading, LoadPrefabGivesADetachedTreeWithItsReferencesBound) {
  std::unique_ptr<Object> pin = loader.loadPrefab("prefabs/pin.json");
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->scene(), nullptr);
  EXPECT_EQ(linker(*pin).target.get(), pin->child(0));
  EXPECT_TRUE(createdJournal().empty());
}

TEST_F(SceneLoading, OverridingAReferenceFieldBindsOnlyTheOverridingValue) {
  // The prefab's own values are read first and then replaced. Binding what they queued would put the
  // old targets back where the override wrote null (and write into the replaced vector's storage).
  write("prefabs/hook.json", R"({"prefab": "Hook", "object": {"name": "Hook",
    "components": [{"type": "Linker", "fields": {"target": {"ref": "Eye"},
                    "stops": [{"ref": "Eye"}, {"ref": ""}, {"ref": "Eye"}]}}],
    "children": [{"name": "Eye"}]}})");
  write("scenes/s.json", R"({"scene": "S", "objects": [
    {"prefab": "prefabs/hook.json",
     "overrides": [{"path": "", "component": "Linker", "fields": {"target": null, "stops": [null, {"ref": "Lamp"}]}}]},
    {"name": "Lamp"}]})");
  loader.loadScene(scene, "scenes/s.json");
  Linker& hook = linker(*scene.root(0));
  EXPECT_FALSE(hook.target);
  EXPECT_THAT(hook.stops, ElementsAre(Ref<Object>(), scene.root(1)->ref()));
}

TEST_F(SceneLoading, IndexSegmentsPickAmongSiblingsThatShareAName) {
  write("scenes/s.json", R"({"scene": "S", "objects": [
    {"name": "Drops", "children": [{"name": "Drop"}, {"name": "Drop"}, {"name": "Drop", "tag": "Last"}]},
    {"name": "Tap", "components": [{"type": "Linker", "fields": {"target": {"ref": "Drops/#2"}}}]}]})");
  loader.loadScene(scene, "scenes/s.json");
  EXPECT_EQ(linker(*scene.root(1)).target.get(), scene.root(0)->child(2));
}

TEST_F(SceneLoading, InstantiatedCopiesPointInnerReferencesAtTheCopiesAndKeepOuterOnes) {
  write("scenes/s.json", R"({"scene": "S", "objects": [
    {"name": "Lamp", "components": [{"type": "Beacon", "fields": {"label": "lamp"}}]},
    {"prefab": "prefabs/pin.json", "overrides": [{"path": "", "component": "Linker", "fields": {
      "beacon": {"ref": "Lamp"},
      "onPress": {"ref": "Pin/Head", "component": "Beacon", "handler": "OnPress"},
      "stops": [{"ref": "Pin/Head"}, {"ref": "Lamp"}]}}]}]})");
  loader.loadScene(scene, "scenes/s.json");
  Object& lamp = *scene.root(0);
  Object& original = *scene.root(1);

  Object& copy = scene.instantiate(original, Vec3(5, 0, 0), identityRotation());
  Linker& c = linker(copy);
  Object& copyHead = *copy.child(0);
  EXPECT_EQ(c.target.get(), &copyHead);
  EXPECT_EQ(c.beacon.get(), &beacon(lamp));
  EXPECT_THAT(c.stops, ElementsAre(copyHead.ref(), lamp.ref()));
  c.onPress.invoke();
  EXPECT_EQ(beacon(copyHead).presses, 1);
  EXPECT_EQ(beacon(*original.child(0)).presses, 0);
  // The original is untouched by the copy.
  EXPECT_EQ(linker(original).target.get(), original.child(0));
}

}  // namespace
}  // namespace dw::test
