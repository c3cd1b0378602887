// The handler rules of components: order across a tree, re-activation, self-disabling, first frame,
// routines and deactivation, and changes to the scene made by handlers while the engine walks it.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/scene/probe.h"
#include "tests/support/case_name.h"

namespace dw::test {
namespace {


class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().setToStderr(false); }
  void TearDown() override { engine.log().setToStderr(true); }

  // A tree built detached: A(a1, a2) -> [B(b), C(c) -> [D(d)]].
  std::unique_ptr<Object> makeTree() {
    // No handler runs while the tree is detached, so a test can set hooks or switch parts off
    // before adopt brings everything live. Capitals name objects, small letters the probes on
    // them.
    auto a = Object::create("A");
    a->addComponent<Probe>(j, "a1");
    a->addComponent<Probe>(j, "a2");
    Object& b = a->createChild("B");
    b.addComponent<Probe>(j, "b");
    Object& c = a->createChild("C");
    c.addComponent<Probe>(j, "c");
    c.createChild("D").addComponent<Probe>(j, "d");
    return a;
  }
  // Gives the first Probe of the object, so a1 for A; the object must have one, as the pointer is
  // not checked.
  Probe& probe(Object& o) { return *o.getComponent<Probe>(); }

  Journal j;  // before the engine: the scene's teardown still writes to it
  Engine engine;
  Scene& scene = engine.scene();
};

TEST_F(Lifecycle, ActivationRunsCreatedThenEnabledPerComponentDepthFirst) {
  scene.adopt(makeTree());
  // Each component gets both handlers before the next one gets any, and an object's own components
  // come before its children.
  EXPECT_EQ(j, (Journal{"a1.created", "a1.enabled", "a2.created", "a2.enabled", "b.created", "b.enabled",
                        "c.created", "c.enabled", "d.created", "d.enabled"}));
}

TEST_F(Lifecycle, ReactivationRunsDisabledThenEnabledButNeverCreatedAgain) {
  Object& a = scene.adopt(makeTree());
  j.clear();
  a.setActive(false);
  a.setActive(false);  // already off: nothing
  // Disabling walks the tree in the same top-down order as enabling, not in reverse.
  EXPECT_EQ(j, (Journal{"a1.disabled", "a2.disabled", "b.disabled", "c.disabled", "d.disabled"}));
  j.clear();
  a.setActive(true);
  EXPECT_EQ(j, (Journal{"a1.enabled", "a2.enabled", "b.enabled", "c.enabled", "d.enabled"}));
}

TEST_F(Lifecycle, ObjectsThatStartInactiveAreCreatedAtFirstActivation) {
  auto tree = makeTree();
  Object& c = *tree->child(1);
  c.setActive(false);
  scene.adopt(std::move(tree));
  // C was switched off before adoption, so neither c nor d below it has been created yet.
  EXPECT_EQ(only(j, "created"), (Journal{"a1.created", "a2.created", "b.created"}));
  j.clear();
  c.child(0)->setActive(false);  // D: its parent is already off, nothing happens
  EXPECT_TRUE(j.empty());
  // This sets only D's own flag; with C still off nothing runs until the next line, which then
  // brings both c and d to life for the first time.
  c.child(0)->setActive(true);
  c.setActive(true);
  EXPECT_EQ(j, (Journal{"c.created", "c.enabled", "d.created", "d.enabled"}));
}

TEST_F(Lifecycle, EnabledFlagDecidesWhetherAComponentIsLive) {
  auto tree = makeTree();
  probe(*tree->child(0)).setEnabled(false);
  Object& a = scene.adopt(std::move(tree));
  Probe& b = probe(*a.child(0));
  // The created handler depends on the object being active, not on the component's flag, so a
  // switched-off probe is still created but not enabled.
  EXPECT_EQ(only(j, "b.created").size(), 1u);
  EXPECT_TRUE(only(j, "b.enabled").empty());
  EXPECT_FALSE(b.isLive());
  j.clear();
  b.setEnabled(true);
  b.setEnabled(true);  // already live: nothing
  EXPECT_EQ(j, (Journal{"b.enabled"}));
  EXPECT_TRUE(b.isLive());
  a.setActive(false);
  j.clear();
  b.setEnabled(false);  // flag off under an inactive object: no handler
  b.setEnabled(true);
  EXPECT_TRUE(j.empty());
}

TEST_F(Lifecycle, AComponentSwitchingItselfOffInEnabledIsDisabledAtOnceAndStaysOff) {
  auto tree = Object::create("O");
  Probe& p = tree->addComponent<Probe>(j, "p");
  // The hook stays in place, so each later enabling switches the probe off again; that is why
  // setEnabled(true) further down gives "p.enabled" and then "p.disabled".
  p.onEnabledDo = [](Probe& self) { self.setEnabled(false); };
  Object& o = scene.adopt(std::move(tree));
  EXPECT_EQ(j, (Journal{"p.created", "p.enabled", "p.disabled"}));
  EXPECT_FALSE(p.enabled());
  EXPECT_FALSE(p.isLive());
  j.clear();
  o.setActive(false);
  o.setActive(true);
  EXPECT_TRUE(j.empty()) << "it stays off across re-activation";
  p.setEnabled(true);
  EXPECT_EQ(j, (Journal{"p.enabled", "p.disabled"}));
}

TEST_F(Lifecycle, FirstFrameRunsOnceBeforeTheFirstEveryFrameStep) {
  Object& a = scene.adopt(makeTree());
  Probe& a1 = probe(a);
  Probe* late = nullptr;
  // Made live during frame 1's every-frame step: first frame at the start of frame 2, then every frame.
  a1.onFrameDo = [&](Probe& self) {
    // a1 steps every frame, so without the null check a further probe would be added on each one.
    if (!late) late = &self.object().addComponent<Probe>(j, "late");
  };
  j.clear();
  engine.frame(1.0 / 60);
  EXPECT_EQ(only(j, "first"), (Journal{"a1.first", "a2.first", "b.first", "c.first", "d.first"}));
  // The new probe went live while the frame's steps were under way, so it has to wait for the next
  // frame for its first step.
  EXPECT_EQ(only(j, "late.frame").size(), 0u);
  j.clear();
  engine.frame(1.0 / 60);
  ASSERT_FALSE(j.empty());
  // First-frame handlers run ahead of all every-frame steps, even those of probes that have been
  // live for longer.
  EXPECT_EQ(j.front(), "late.first");
  EXPECT_EQ(only(j, "late.frame").size(), 1u);
  a.setActive(false);
  a.setActive(true);
  j.clear();
  engine.frame(1.0 / 60);
  // Switching off and on again does not make a component new: its first-frame handler is not
  // repeated.
  EXPECT_TRUE(only(j, "first").empty());
}

TEST_F(Lifecycle, EveryFrameRunsForLiveComponentsOnly) {
  Object& a = scene.adopt(makeTree());
  probe(*a.child(0)).setEnabled(false);
  a.child(1)->setActive(false);
  engine.runFrames(3);
  EXPECT_EQ(probe(a).frames, 3);
  // Three ways of not being live: b has its own flag off, c sits on an inactive object, and d sits
  // below one.
  EXPECT_EQ(probe(*a.child(0)).frames, 0);
  EXPECT_EQ(probe(*a.child(1)).frames, 0);
  EXPECT_EQ(probe(*a.child(1)->child(0)).frames, 0);
}

// A routine that counts frames until stopped.
class Ticker : public Component {
 public:
  int ticks = 0;
  // The loop has no end of its own, so ticks grows by one per frame until something stops the
  // routine.
  Routine Tick() {
    for (;;) {
      co_await nextFrame();
      ++ticks;
    }
  }
};

TEST_F(Lifecycle, DeactivationStopsRoutinesButSwitchingOffDoesNot) {
  Object& parent = scene.createObject("P");
  Object& o = scene.createObject("O", &parent);
  Ticker& t = o.addComponent<Ticker>();
  t.startRoutine(&Ticker::Tick);
  engine.runFrames(2);
  EXPECT_EQ(t.ticks, 2);

  t.setEnabled(false);
  engine.runFrames(2);
  EXPECT_EQ(t.ticks, 4) << "a switched-off component keeps its routines";

  parent.setActive(false);  // through an ancestor
  // The routines are gone as soon as setActive returns, without a frame in between, even though
  // O's own flag was not touched.
  EXPECT_EQ(t.routineCount(), 0);
  parent.setActive(true);
  engine.runFrames(2);
  EXPECT_EQ(t.ticks, 4) << "routines do not come back with the object";
}

// Handlers that change the scene while the engine walks it: each row names a change made inside a
// handler and the journal that must result. No handler may run twice or be skipped.
struct WalkCase {
  const char* name;
  std::function<void(Object& a, Journal& j)> arrange;  // runs on the tree before it is adopted
  Journal expected;
};

// The parameter is an index into walkCases(), so the rows with their functions need not be passed
// through GoogleTest themselves.
class WalkChanges : public Lifecycle, public ::testing::WithParamInterface<int> {};

std::vector<WalkCase> walkCases() {
  auto pr = [](Object& o) -> Probe& { return *o.getComponent<Probe>(); };
  return {
      {"a1 deactivates the unvisited B on creation",
       [pr](Object& a, Journal&) { pr(a).onCreatedDo = [&a](Probe&) { a.child(0)->setActive(false); }; },
       {"a1.created", "a1.enabled", "a2.created", "a2.enabled", "c.created", "c.enabled", "d.created", "d.enabled"}},
      {"a2 deactivates the whole tree in its enabled handler",
       [](Object& a, Journal&) {
         // Index 1 is a2. By then a1 and a2 are enabled, so both get disabled, while B, C and D
         // were not reached yet and so log nothing at all.
         a.getComponents<Probe>()[1]->onEnabledDo = [&a](Probe&) { a.setActive(false); };
       },
       {"a1.created", "a1.enabled", "a2.created", "a2.enabled", "a1.disabled", "a2.disabled"}},
      {"b moves C under B before C is visited",
       [pr](Object& a, Journal&) {
         // C could now be met twice, as a child of B and as the former second child of A; the row
         // demands c and d exactly once.
         pr(*a.child(0)).onEnabledDo = [&a](Probe&) { a.child(1)->setParent(a.child(0)); };
       },
       {"a1.created", "a1.enabled", "a2.created", "a2.enabled", "b.created", "b.enabled", "c.created", "c.enabled",
        "d.created", "d.enabled"}},
      {"b moves C under an inactive holder before C is visited",
       [pr](Object& a, Journal&) {
         Object& holder = a.createChild("Holder");
         holder.setActive(false);
         // Holder was added last, so child(1) is still C. Under an inactive parent C does not go
         // live, so c and d must stay out of the journal.
         pr(*a.child(0)).onEnabledDo = [&a, &holder](Probe&) { a.child(1)->setParent(&holder); };
       },
       {"a1.created", "a1.enabled", "a2.created", "a2.enabled", "b.created", "b.enabled"}},
      {"a1 adds a new child with a probe while created",
       [pr](Object& a, Journal& j) {
         // A is already active, so e gets its handlers at once, inside a1's created handler and
         // thus before "a1.enabled"; the walk over A's children must not run them again later.
         pr(a).onCreatedDo = [&a, &j](Probe&) { a.createChild("E").addComponent<Probe>(j, "e"); };
       },
       {"a1.created", "e.created", "e.enabled", "a1.enabled", "a2.created", "a2.enabled", "b.created", "b.enabled",
        "c.created", "c.enabled", "d.created", "d.enabled"}},
      {"c re-activates its own parent-to-be-visited D twice",
       [pr](Object& a, Journal&) {
         pr(*a.child(1)).onEnabledDo = [&a](Probe&) {
           Object* d = a.child(1)->child(0);
           // D has not been live yet, so switching it off logs no "d.disabled"; switching it on
           // again must not lead to a second creation when the walk arrives.
           d->setActive(false);
           d->setActive(true);
         };
       },
       {"a1.created", "a1.enabled", "a2.created", "a2.enabled", "b.created", "b.enabled", "c.created", "c.enabled",
        "d.created", "d.enabled"}},
      {"d looks up A by name and finds it active",
       [pr](Object& a, Journal& j) {
         pr(*a.child(1)->child(0)).onCreatedDo = [&j](Probe& self) {
           // A probe journals its handler before it runs the hook, so "found A" lands between
           // "d.created" and "d.enabled".
           j.push_back(self.scene().find("A") ? "found A" : "no A");
         };
       },
       {"a1.created", "a1.enabled", "a2.created", "a2.enabled", "b.created", "b.enabled", "c.created", "c.enabled",
        "d.created", "found A", "d.enabled"}},
  };
}

TEST_P(WalkChanges, NoHandlerRunsTwiceOrIsSkipped) {
  // Copied, because the vector returned by walkCases() is destroyed at the end of this statement.
  const WalkCase wc = walkCases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(wc.name);
  auto tree = makeTree();
  wc.arrange(*tree, j);
  // Moving the unique_ptr leaves the Object where it is, so the references captured by the row's
  // hooks stay valid.
  scene.adopt(std::move(tree));
  EXPECT_EQ(j, wc.expected);
}

// The upper bound comes from the table and is exclusive, so an added row is picked up without a
// change here.
INSTANTIATE_TEST_SUITE_P(Cases, WalkChanges, ::testing::Range(0, static_cast<int>(walkCases().size())),
                         [](const auto& info) { return caseName(walkCases()[static_cast<std::size_t>(info.param)].name); });

TEST_F(Lifecycle, AFrameWalkSurvivesHandlersThatReshapeTheScene) {
  Object& a = scene.adopt(makeTree());
  Object& b = *a.child(0);
  Object& c = *a.child(1);
  // During every-frame steps: b switches C off and back on, and moves D to the root; c (live again) must
  // still get exactly one step this frame; d keeps its own.
  engine.frame(1.0 / 60);
  // Set only after a plain frame, so that the first-frame handlers are done and the reshaping
  // meets probes that are already being stepped.
  probe(b).onFrameDo = [&](Probe& self) {
    c.setActive(false);
    c.setActive(true);
    c.child(0)->setParent(nullptr);
    self.onFrameDo = nullptr;
  };
  j.clear();
  engine.frame(1.0 / 60);
  // Switching C off and on and moving D also leaves other entries in the journal; the filter keeps
  // just the steps, which must come once per probe.
  EXPECT_EQ(only(j, "frame"), (Journal{"a1.frame", "a2.frame", "b.frame", "c.frame", "d.frame"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndDisablesFirst) {
  Object& a = scene.adopt(makeTree());
  // A Ref turns false once its object is gone, so it can be tested after the frame, where a plain
  // reference to C would dangle.
  Ref<Object> c = a.child(1)->ref();
  probe(*c).onFrameDo = [](Probe& self) { self.object().destroy(); };
  j.clear();
  engine.frame(1.0 / 60);
  EXPECT_FALSE(c) << "gone after the frame";
  EXPECT_EQ(a.childCount(), 1u);
  // The last two entries are the disabling of c and d, so the destroy asked for in c's step took
  // effect after all the steps of that frame.
  Journal tail(j.end() - 2, j.end());
  EXPECT_EQ(tail, (Journal{"c.disabled", "d.disabled"}));
  engine.frame(1.0 / 60);  // nothing dangles in the live lists
  // What remains live is a1, a2 and b.
  EXPECT_EQ(scene.liveCount(), 3u);
}

TEST_F(Lifecycle, SceneChangeKeepsSurvivorsLiveWithoutRunningTheirHandlersAgain) {
  Object& keep = scene.createObject("Keep");
  keep.addComponent<Probe>(j, "keep");
  keep.markSurvivesSceneChange();
  scene.createObject("Drop").addComponent<Probe>(j, "drop");
  engine.frame(1.0 / 60);
  j.clear();
  engine.changeScene("Next", [this](Scene& s) { s.createObject("New").addComponent<Probe>(j, "new"); });
  // "keep" has no entry because it moves over without being disabled or enabled; the old scene's
  // "drop" is disabled before the new scene is filled.
  EXPECT_EQ(j, (Journal{"drop.disabled", "new.created", "new.enabled"}));
  // Asked from the engine again, since the fixture's scene reference was bound before the change.
  EXPECT_EQ(engine.scene().name(), "Next");
  ASSERT_NE(engine.scene().find("Keep"), nullptr);
  j.clear();
  engine.frame(1.0 / 60);
  // keep had its first frame before the change, so only the new probe gets one now.
  EXPECT_EQ(only(j, "first"), (Journal{"new.first"}));
  EXPECT_EQ(only(j, "frame"), (Journal{"keep.frame", "new.frame"}));
}

TEST_F(Lifecycle, QuitFocusAndPauseReachLiveComponents) {
  j.clear();
  struct App : Component {
    Journal* j;
    explicit App(Journal& jr) : j(&jr) {}
    void onFocusChanged(bool f) override { j->push_back(f ? "focus" : "blur"); }
    void onPaused() override { j->push_back("pause"); }
    void onResumed() override { j->push_back("resume"); }
    void onQuit() override { j->push_back("quit"); }
  };
  scene.createObject("A").addComponent<App>(j);
  // Switched off, so this one must hear nothing; otherwise each entry below would appear twice.
  scene.createObject("B").addComponent<App>(j).setEnabled(false);
  engine.focusChanged(false);
  engine.pauseChanged(true);
  engine.pauseChanged(false);
  engine.quit();
  engine.quit();
  // The second quit() call adds nothing, so components see onQuit once.
  EXPECT_EQ(j, (Journal{"blur", "pause", "resume", "quit"}));
}

}  // namespace
}  // namespace dw::test
