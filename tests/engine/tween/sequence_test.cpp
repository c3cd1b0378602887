// Sequences: parts one after another with their own delays and callbacks, kills, and parts that fail.

#include <functional>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

namespace dw::test {
namespace {

// Builds sequences out of moves and fades, steps the engine in frames of 1/60 s, and compares
// positions, alphas and handles with hand-worked values. Callbacks write to the fixture's journal,
// and those made by note() add the clock time, so one comparison checks both order and moment. The
// cases cover timing across parts, killing, a part that fails, and appending from inside a
// callback.
class SequenceTest : public TweenTest {
 protected:
  // Journals `what` with the game time it happened at, in milliseconds.
  std::function<void()> note(std::string what) {
    // Copies the label, because the callback runs long after the parameter is gone. Rounding keeps
    // a clock sum just under 0.75 s from reading as 749.
    return [this, what] {
      journal.push_back(what + "@" + std::to_string(std::lround(engine.clock().time() * 1000)));
    };
  }
};

TEST_F(SequenceTest, TheSplashFadesInHoldsAndFadesOutPartByPart) {
  Object& logo = make("logo");
  Swatch& s = logo.addComponent<Swatch>();
  s.color.a = 0;
  Sequence splash = tw.sequence().delay(0.25f).onComplete(note("splash"));
  splash.fade(s, 1, 0.5f).ease(Ease::Linear).onComplete(note("in"));
  splash.fade(s, 0, 0.5f).ease(Ease::Linear).delay(1).onComplete(note("out"));

  // In frames: delay until 15, fade in until 45, hold until 105, fade out until 135. Hence 45 / 60
  // s gives "in@750" and 135 / 60 s gives "out@2250".
  frames(15);
  EXPECT_EQ(s.color.a, 0) << "the sequence's own delay";
  frames(30);
  EXPECT_EQ(s.color.a, 1);
  frames(60);
  EXPECT_EQ(s.color.a, 1) << "the second part's delay holds it";
  frames(15);
  EXPECT_NEAR(s.color.a, 0.5f, 1e-4) << "fading out from where the first part left it";
  frames(14);
  EXPECT_TRUE(splash.isActive());
  frames(1);
  EXPECT_EQ(s.color.a, 0);
  EXPECT_FALSE(splash.isActive());
  EXPECT_EQ(journal, (std::vector<std::string>{"in@750", "out@2250", "splash@2250"}));
}

TEST_F(SequenceTest, TimeLeftOverByOnePartRunsTheNext) {
  Object& o = make("o");
  Sequence seq = tw.sequence();
  // 0.11 s ends 0.0067 s into the seventh frame; that remainder belongs to the second part.
  seq.moveLocal(o, {1, 0, 0}, 0.11f).ease(Ease::Linear);
  seq.moveLocal(o, {2, 0, 0}, 0.11f).ease(Ease::Linear);
  frames(7);
  // Seven frames are 0.1167 s, so 0.0067 s of the second part has run: about 0.06 of its way from
  // 1 to 2.
  EXPECT_NEAR(x(o), 1 + (7.0 / 60 - 0.11) / 0.11, 1e-4);
  frames(7);
  EXPECT_EQ(x(o), 2);
  EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, KillingItEndsEveryPartWithoutAnyCallback) {
  Object& o = make("o");
  Sequence seq = tw.sequence().onComplete(note("seq"));
  TweenHandle first = seq.moveLocal(o, {1, 0, 0}, 0.5f).onComplete(note("first"));
  TweenHandle second = seq.moveLocal(o, {2, 0, 0}, 0.5f).onComplete(note("second"));
  frames(10);
  seq.kill();
  // The second part has not begun yet, but its handle must end along with the first.
  EXPECT_FALSE(first.isActive());
  EXPECT_FALSE(second.isActive());
  const float stood = x(o);
  frames(120);
  EXPECT_EQ(x(o), stood);
  EXPECT_TRUE(journal.empty());
  // Appending to a sequence that has ended does nothing.
  EXPECT_FALSE(seq.moveLocal(o, {5, 0, 0}, 0.1f).isActive());
}

TEST_F(SequenceTest, APartThatDoesNotCompleteEndsTheSequenceQuietly) {
  struct Case {
    const char* name;
    std::function<void(TweenHandle part, Object& target)> spoil;
  };
  const Case cases[] = {
      {"the running part is killed", [](TweenHandle part, Object&) { part.kill(); }},
      {"the running part's target is destroyed", [](TweenHandle, Object& target) { target.destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Object& a = make("a");
    Object& b = make("b");
    // In the second case the object is gone by the time of the cleanup, so the plain reference may
    // not be used there without asking this one first.
    const Ref<Object> aLives = a.ref();
    Sequence seq = tw.sequence().onComplete(note("seq"));
    TweenHandle first = seq.moveLocal(a, {1, 0, 0}, 0.5f).onComplete(note("first"));
    TweenHandle second = seq.moveLocal(b, {1, 0, 0}, 0.5f).onComplete(note("second"));
    frames(10);
    c.spoil(first, a);
    frames(60);
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(second.isActive());
    EXPECT_EQ(x(b), 0) << "the later part never ran";
    EXPECT_TRUE(journal.empty());
    b.destroy();
    if (aLives) aLives->destroy();
    frames(1);
  }
}

TEST_F(SequenceTest, ACallbackMayAppendToItsOwnSequence) {
  Object& o = make("o");
  Sequence seq = tw.sequence().onComplete(note("seq"));
  // The appended part must be taken up before the sequence decides that it is finished; otherwise
  // "seq" would be journalled at 250 ms, ahead of "appended".
  seq.moveLocal(o, {1, 0, 0}, 0.25f).onComplete([&] {
    journal.push_back("first");
    seq.moveLocal(o, {3, 0, 0}, 0.25f).onComplete(note("appended"));
  });
  frames(30);
  EXPECT_EQ(x(o), 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "appended@500", "seq@500"}));
}

}  // namespace
}  // namespace dw::test
