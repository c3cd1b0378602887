// Broken files, one per kind of fault: the error names the file, the JSON pointer and what was expected
// and found, and the scene is left as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/scene/scene.h"
#include "tests/engine/scenefile/scenefile_test_support.h"

namespace dw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A scene whose first root is good, so a fault found later must undo it. `objects` follow it.
std::string sceneWith(const std::string& objects) {
  // Lamp takes index 0, so the first object passed in is /objects/1. The text may hold several
  // objects separated by commas, but not be empty, since a comma already precedes it.
  return R"({"scene": "S", "objects": [{"name": "Lamp", "components": [{"type": "Beacon", "fields": {"label": "lamp"}}]},
    )" + objects + "]}";
}

// Has one child, Head, and no components, which the override cases depend on: "Hat" finds no
// child, and a Beacon override on "Head" finds no component.
constexpr const char* goodPrefab = R"({"prefab": "Pin", "object": {"name": "Pin", "children": [{"name": "Head"}]}})";

// One broken input with the error it must give. The C string members do not own their text, so
// whatever they point at must outlive the case.
struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // written besides prefabs/pin.json
  const char* load;                          // the scene file loaded
  // Differs from load when the fault lies in a prefab that the scene includes.
  const char* file;                          // the file the error names
  const char* pointer;                       // "" when the fault is not at one value
  // Each must occur somewhere in the message; their order is not checked.
  std::vector<std::string> words;
};

// An object `levels` children deep, and the pointer of the level the loader refuses.
std::pair<std::string, std::string> nested(int levels, int refusedAt, std::string pointer = "/objects/1") {
  // Built with loops, since recursion here could itself run out of stack at 50000 levels.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < levels; ++i) text += "]}";
  for (int i = 0; i < refusedAt; ++i) pointer += "/children/0";
  return {text, pointer};
}

// Builds the table anew on each call, while the nested texts are made once and kept. Besides the
// message, the cases settle where a fault is placed: an unknown field or key is named by its own
// pointer, a missing name by the object that lacks it, and a cycle by the prefab entry that closes
// it.
std::vector<Case> cases() {
  // Static because the cases below keep c_str() pointers into these pairs after the function has
  // returned; locals would leave them dangling. Here the object 257 children below /objects/1 is
  // the one refused.
  static const auto deep = nested(300, 257);
  // Far past what a recursive walk of the file survives: the loader must refuse it, not crash.
  static const auto abyss = nested(50000, 257);
  // The refusal comes one child earlier than in a scene file, 256 below /object instead of 257
  // below /objects/1, which fits the include itself taking up one level.
  static const auto abyssPrefab = nested(50000, 256, "/object");
  // Most pointers begin at /objects/1, the first object after Lamp. The duplicate path case adds
  // two objects and its fault is in the second, hence /objects/2; the index case reports 2 root
  // objects, Lamp and A. The self-including prefab spells its own path with "./", so the cycle is
  // only found if paths are normalised before they are compared.
  return {
      {"missing file", {}, "scenes/none.json", "scenes/none.json", "", {"cannot read file", "found none"}},
      {"missing prefab file",
       {{"scenes/s.json", sceneWith(R"({"prefab": "prefabs/nope.json"})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/prefab",
       {"cannot read file \"prefabs/nope.json\"", "found none"}},
      {"syntax error",
       {{"scenes/s.json", "{\"scene\": \"S\", \"objects\": [\n  {\"name\": \"A\",}\n]}"}},
       "scenes/s.json", "scenes/s.json", "",
       {"invalid JSON", "line 2, column"}},
      {"unknown component type",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Beakon"}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/type",
       {"unknown component type", "found \"Beakon\""}},
      {"unknown field",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Beacon", "fields": {"lable": "x"}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/lable",
       {"unknown field", "of Beacon (label)", "found \"lable\""}},
      {"wrong type of value",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Sampler", "fields": {"speed": "2"}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/speed",
       {"expected a number, found a string"}},
      {"integer out of range",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Sampler", "fields": {"count": 5000000000}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/count",
       {"integer out of range", "found 5000000000"}},
      {"unknown enumeration name",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Sampler", "fields": {"mood": "Windy"}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/mood",
       {"expected one of Calm, Restless, Stormy", "\"Windy\""}},
      {"reference to nothing",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Linker", "fields": {"target": {"ref": "Lamp/Wick"}}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/target",
       {"reference to nothing", "\"Lamp/Wick\"", "no child \"Wick\" under \"Lamp\""}},
      {"child index out of range",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Linker", "fields": {"stops": [null, {"ref": "#7"}]}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/stops/1",
       {"reference to nothing", "found 2 root objects"}},
      {"duplicate path",
       {{"scenes/s.json", sceneWith(R"({"name": "Drops", "children": [{"name": "Drop"}, {"name": "Drop"}]},
          {"name": "A", "components": [{"type": "Linker", "fields": {"target": {"ref": "Drops/Drop"}}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/2/components/0/fields/target",
       {"duplicate path", "found 2 named \"Drop\" under \"Drops\"", "#N"}},
      {"component reference to an object without one",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Linker", "fields": {"beacon": {"ref": "A"}}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/beacon",
       {"expected a Beacon component on \"A\", found none"}},
      {"unknown handler",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "components": [{"type": "Linker", "fields":
           {"onPress": {"ref": "Lamp", "component": "Beacon", "handler": "OnPush"}}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/components/0/fields/onPress/handler",
       {"unknown handler", "of Beacon (OnPress)", "found \"OnPush\""}},
      {"prefab cycle through another file",
       {{"prefabs/a.json", R"({"prefab": "A", "object": {"name": "A", "children": [{"prefab": "prefabs/b.json"}]}})"},
        {"prefabs/b.json", R"({"prefab": "B", "object": {"prefab": "prefabs/a.json"}})"},
        {"scenes/s.json", sceneWith(R"({"prefab": "prefabs/a.json"})")}},
       "scenes/s.json", "prefabs/b.json", "/object/prefab",
       {"prefab cycle", "prefabs/a.json -> prefabs/b.json -> prefabs/a.json",
        "included from prefabs/a.json at /object/children/0, from scenes/s.json at /objects/1"}},
      {"prefab that includes itself",
       {{"prefabs/c.json", R"({"prefab": "C", "object": {"name": "C", "children": [{"prefab": "prefabs/./c.json"}]}})"},
        {"scenes/s.json", sceneWith(R"({"prefab": "prefabs/c.json"})")}},
       "scenes/s.json", "prefabs/c.json", "/object/children/0/prefab",
       {"prefab cycle", "prefabs/c.json -> prefabs/c.json"}},
      {"missing name",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "children": [{"name": "B"}, {"tag": "Pin"}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/children/1",
       {"missing name", "expected a \"name\" key, found none"}},
      {"unknown key",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "colour": "#FFFFFF"})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/colour",
       {"unknown key", "found \"colour\""}},
      {"layer out of range",
       {{"scenes/s.json", sceneWith(R"({"name": "A", "layer": 40})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/layer",
       {"expected a layer from 0 to 31, found 40"}},
      {"override path to nothing",
       {{"scenes/s.json", sceneWith(R"({"prefab": "prefabs/pin.json", "overrides": [{"path": "Hat", "active": false}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/overrides/0/path",
       {"reference to nothing", "no child \"Hat\" under the prefab root"}},
      {"override of a component the object lacks",
       {{"scenes/s.json", sceneWith(R"({"prefab": "prefabs/pin.json",
           "overrides": [{"path": "Head", "component": "Beacon", "fields": {"label": "x"}}]})")}},
       "scenes/s.json", "scenes/s.json", "/objects/1/overrides/0/component",
       {"expected a Beacon component on \"Head\", found none"}},
      {"fault inside an included prefab",
       {{"prefabs/bad.json", R"({"prefab": "Bad", "object": {"name": "Bad",
           "components": [{"type": "Sampler", "fields": {"speed": "fast"}}]}})"},
        {"scenes/s.json", sceneWith(R"({"prefab": "prefabs/bad.json"})")}},
       "scenes/s.json", "prefabs/bad.json", "/object/components/0/fields/speed",
       {"expected a number, found a string", "(included from scenes/s.json at /objects/1)"}},
      {"nesting deeper than any stage",
       {{"scenes/s.json", sceneWith(deep.first)}},
       "scenes/s.json", "scenes/s.json", deep.second.c_str(),
       {"expected at most 256 levels of nested objects"}},
      {"nesting deeper than the stack",
       {{"scenes/s.json", sceneWith(abyss.first)}},
       "scenes/s.json", "scenes/s.json", abyss.second.c_str(),
       {"expected at most 256 levels of nested objects"}},
      {"included stage nested deeper than the stack",
       {{"stages/deep.json", R"({"prefab": "Deep", "object": )" + abyssPrefab.first + "}"},
        {"scenes/s.json", sceneWith(R"({"prefab": "stages/deep.json"})")}},
       "scenes/s.json", "stages/deep.json", abyssPrefab.second.c_str(),
       {"expected at most 256 levels of nested objects", "(included from scenes/s.json at /objects/1)"}},
      {"prefab file loaded as a scene",
       {}, "prefabs/pin.json", "prefabs/pin.json", "",
       {"expected a scene file", "found a prefab file"}},
  };
}

class LoadErrors : public SceneFileTest {};

TEST_F(LoadErrors, EachFaultGivesOneLineNamingFilePlaceAndWhatWasFoundAndLeavesTheSceneAlone) {
  // A root that no case creates, so the test can tell a scene left alone from one that was
  // emptied.
  scene.createObject("Already here");
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Clears out the files of the case before, so that a leftover prefab cannot satisfy a
    // reference meant to fail. This removes the content folder itself too; write makes it again.
    std::filesystem::remove_all(dir);
    write("prefabs/pin.json", goodPrefab);
    // Written after pin.json, so a case may replace that prefab by listing the same name.
    for (auto& [name, text] : c.files) write(name, text);
    // Emptied for each case, so an entry found afterwards comes from this load.
    createdJournal().clear();

    std::string what;
    try {
      loader.loadScene(scene, c.load);
      // Records the failure and carries on; what then stays empty, so the check of the prefix
      // fails too.
      ADD_FAILURE() << "loaded without an error";
    } catch (const SceneLoadError& e) {
      // Copied into a string because the exception, and the text it owns, is gone after the catch
      // block.
      what = e.what();
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.pointer(), c.pointer);
    }
    // Gives "scenes/s.json at /objects/1/layer: " for a fault at one value, and "scenes/none.json:
    // " when the pointer is empty.
    const std::string where = std::string(c.file) + (*c.pointer ? std::string(" at ") + c.pointer : "") + ": ";
    EXPECT_THAT(what, ::testing::StartsWith(where));
    for (auto& w : c.words) EXPECT_THAT(what, HasSubstr(w));
    // The file with the syntax error has line breaks of its own, so quoting its text unescaped
    // would break this rule.
    EXPECT_THAT(what, Not(HasSubstr("\n")));
    // The scene is shared by the whole run, so a root left by one case makes each later case fail
    // as well; the first failing trace is the one to look at.
    EXPECT_EQ(scene.rootCount(), 1u);
    // Lamp is valid and carries a Beacon, which would journal "lamp" if created handlers ran
    // before the whole file had been accepted.
    EXPECT_TRUE(createdJournal().empty());
  }
}

}  // namespace
}  // namespace dw::test
