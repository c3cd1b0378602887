// Field values as files write them: every built-in kind read right, and values of the wrong shape
// refused with the place of the bad value.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/engine/scenefile/scenefile_test_support.h"

namespace dw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FieldValues : public SceneFileTest {
 protected:
  // Loads a prefab holding one Sampler with `fields` and returns it.
  Sampler& sampler(const std::string& fields) {
    // The fields text is spliced in as raw JSON, so a caller must pass a complete object, braces
    // included.
    write("prefabs/s.json", R"({"prefab": "S", "object": {"name": "S", "components": [{"type": "Sampler", "fields": )" +
                                fields + "}]}}");
    // The fixture owns the loaded tree, so the reference returned below lasts only until the next
    // call replaces it or the test ends.
    tree = loader.loadPrefab("prefabs/s.json");
    return *tree->getComponent<Sampler>();
  }
  std::unique_ptr<Object> tree;
};

TEST_F(FieldValues, EveryBuiltInKindReadsFromItsJsonForm) {
  // Several values sit on an edge: count is the smallest 32-bit int, speed is a whole number going
  // into a float, and steps is unsorted so that a change of order would show.
  Sampler& s = sampler(R"({
    "flag": true, "count": -2147483648, "speed": 2, "weight": 0.125, "label": "drift",
    "v2": [1, 2], "v3": [1, 2.5, -3], "v4": [1, 2, 3, 4], "turn": [0, 90, 0],
    "tint": "#FF800040", "mood": "Stormy",
    "steps": [3, 1, 2], "switches": [true, false, true], "points": [[0, 0, 1], [1, 0, 0]]})");
  EXPECT_TRUE(s.flag);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int constant.
  EXPECT_EQ(s.count, -2147483647 - 1);
  EXPECT_EQ(s.speed, 2.0f);
  EXPECT_EQ(s.weight, 0.125);
  EXPECT_EQ(s.label, "drift");
  EXPECT_EQ(s.v2, Vec2(1, 2));
  EXPECT_EQ(s.v3, Vec3(1, 2.5f, -3));
  EXPECT_EQ(s.v4, Vec4(1, 2, 3, 4));
  EXPECT_EQ(s.turn, quatFromEuler(Vec3(0, 90, 0)));
  // The digits run red, green, blue, alpha: FF is 1, 80 is 128/255, 00 is 0 and 40 is 64/255.
  EXPECT_EQ(s.tint, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  EXPECT_EQ(s.mood, Mood::Stormy);
  EXPECT_THAT(s.steps, ElementsAre(3, 1, 2));
  EXPECT_THAT(s.switches, ElementsAre(true, false, true));
  EXPECT_THAT(s.points, ElementsAre(Vec3(0, 0, 1), Vec3(1, 0, 0)));
}

TEST_F(FieldValues, ColoursReadFromHexOrChannelArrays) {
  struct Case {
    const char* json;
    Color want;
  };
  // Alpha is 1 when six digits or three channels leave it out, and hex digits may be of either
  // case.
  const Case cases[] = {
      {R"("#336699")", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
      {R"("#aBcDeF80")", {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 0x80 / 255.0f}},
      {"[0.25, 0.5, 1]", {0.25f, 0.5f, 1, 1}},
      {"[0, 0, 0, 0.5]", {0, 0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each turn rewrites the same prefab file and loads it again. The comparison uses the colour's
    // own equality, with no tolerance given here, so hex channels must come out as the same floats
    // as a division by 255.
    EXPECT_EQ(sampler(std::string(R"({"tint": )") + c.json + "}").tint, c.want);
  }
}

TEST_F(FieldValues, ValuesOfTheWrongShapeNameTheirPlaceAndWhatWasFound) {
  struct Case {
    const char* fields;
    const char* pointer;  // below /objects/0/components/0/fields
    const char* words;
  };
  // A wrong length is reported at the array itself, as /v3, but a bad element at its own index, as
  // /v2/1. The numeric cases sit just past the limits: 2147483648 and -2147483649 are one beyond
  // the int range, while 1e300 is a valid double too large for a float.
  const Case cases[] = {
      {R"({"speed": "fast"})", "/speed", R"(expected a number, found a string ("fast"))"},
      {R"({"speed": 1e300})", "/speed", "expected a number within float range"},
      {R"({"count": 2.5})", "/count", "expected an integer, found a number (2.5)"},
      {R"({"count": 2147483648})", "/count", "integer out of range"},
      {R"({"count": -2147483649})", "/count", "integer out of range"},
      {R"({"flag": 1})", "/flag", "expected true or false, found a number (1)"},
      {R"({"label": null})", "/label", "expected a string, found null"},
      {R"({"v3": [1, 2]})", "/v3", "expected an array of 3 numbers, found an array of 2"},
      {R"({"v2": [1, "2"]})", "/v2/1", "expected a number, found a string"},
      {R"({"turn": [0, 90]})", "/turn", "expected an array of 3 Euler angles in degrees"},
      {R"({"tint": "#12345"})", "/tint", "expected a colour"},
      {R"({"tint": "#12345G"})", "/tint", "expected a colour"},
      {R"({"tint": [1.5, 0, 0]})", "/tint/0", "expected a channel from 0 to 1"},
      {R"({"mood": "Windy"})", "/mood", R"(expected one of Calm, Restless, Stormy, found a string ("Windy"))"},
      {R"({"steps": [1, "two"]})", "/steps/1", "expected an integer, found a string"},
      {R"({"points": [[0, 0, 0], [0, 0]]})", "/points/1", "expected an array of 3 numbers"},
      {R"({"steps": {"a": 1}})", "/steps", "expected an array, found an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // The bad fields go in the first component of the first object, which is why each expected
    // place starts with the same prefix.
    write("scenes/s.json", std::string(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Sampler", "fields": )") +
                               c.fields + "}]}]}");
    const std::string error = loadError("scenes/s.json");
    // The closing colon pins the end of the pointer: an error at /v2/1 would not satisfy a case
    // that expects /v2.
    EXPECT_THAT(error, HasSubstr(std::string("scenes/s.json at /objects/0/components/0/fields") + c.pointer + ": "));
    EXPECT_THAT(error, HasSubstr(c.words));
  }
  // The scene is not emptied between cases, so one root left behind by any of the failed loads
  // shows up here.
  EXPECT_EQ(scene.rootCount(), 0u);
}

}  // namespace
}  // namespace dw::test
