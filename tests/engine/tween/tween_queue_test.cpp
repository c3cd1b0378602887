// Tween queues: a component ends every tween it started, at once and without callbacks.

#include "tests/engine/tween/tween_fixture.h"

namespace dw::test {
namespace {

/// Bobs up and down while it is live, as a pickup would.
class Bobber : public Component {
 public:
  TweenHandle bob;
  TweenQueue queue;

 protected:
  void onEnabled() override {
    // An endless tween does not finish by itself, so each enabling must be paired with the kill in
    // onDisabled, or a second bob would run beside the first.
    bob = queue.add(tweens(engine()).moveLocal(object(), {0, 1, 0}, 0.5f).loops(TweenHandle::endless, Loop::Yoyo));
  }
  void onDisabled() override { queue.killAll(); }
};

TEST_F(TweenTest, KillAllEndsEveryTweenItWasGivenWithoutCallbacks) {
  Object& a = make("a");
  Object& b = make("b");
  TweenQueue queue;
  int completed = 0;
  TweenHandle finished = queue.add(tw.moveLocal(a, {1, 0, 0}, 0.1f));
  // Ten frames outlast the 0.1 s move, so the queue now holds a handle that has already ended and
  // must not count below.
  frames(10);
  EXPECT_FALSE(finished.isActive());
  TweenHandle move = queue.add(tw.moveLocal(a, {2, 0, 0}, 1).onComplete([&] { ++completed; }));
  Sequence seq = tw.sequence().onComplete([&] { ++completed; });
  TweenHandle part = seq.scaleLocal(b, 2, 1).onComplete([&] { ++completed; });
  queue.add(seq);
  // The move and the sequence: a sequence counts as one, whatever parts it has.
  EXPECT_EQ(queue.activeCount(), 2u);
  frames(10);
  queue.killAll();
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(seq.isActive());
  EXPECT_FALSE(part.isActive());
  EXPECT_EQ(queue.activeCount(), 0u);
  frames(120);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, AComponentKillsItsTweensWhenItIsDisabled) {
  Object& o = make("pickup");
  Bobber& bobber = o.addComponent<Bobber>();
  frames(20);
  // A copy, since enabling the component again overwrites bob with the new tween's handle.
  TweenHandle first = bobber.bob;
  EXPECT_TRUE(first.isActive());
  o.setActive(false);
  // Checked without running a frame: the kill has to take effect inside setActive.
  EXPECT_FALSE(first.isActive());
  const float stood = o.transform().localPosition().y;
  frames(20);
  EXPECT_EQ(o.transform().localPosition().y, stood);
  o.setActive(true);
  EXPECT_TRUE(bobber.bob.isActive());
  EXPECT_EQ(tw.activeCount(), 1u) << "only the new bob runs";
}

}  // namespace
}  // namespace dw::test
