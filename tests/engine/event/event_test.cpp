// Stage events: order of adding, removal, handlers that change the list while it is raised, and who is
// told of a raise.

#include "engine/event/event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "tests/support/case_name.h"

namespace dw::test {
namespace {

// Writes its name each time it is called. All listeners of a test share one log, which therefore
// shows the order across them.
struct Listener {
  std::string name;
  std::vector<std::string>* log;
  // Runs after the name is logged, so whatever it does to the event shows up behind this
  // listener's own entry.
  std::function<void()> also;
  void OnEvent() {
    log->push_back(name);
    if (also) also();
  }
  void OnOther() { log->push_back(name + "*"); }
};

class Events : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Listener a{"a", &log, {}}, b{"b", &log, {}}, c{"c", &log, {}};
  Event event;
};

TEST_F(Events, HandlersRunInTheOrderOfAddingAndRemoveTakesTheLastMatch) {
  event.add(&a, &Listener::OnEvent);
  event.add(&b, &Listener::OnEvent);
  event.add(&a, &Listener::OnOther);
  event.add(&a, &Listener::OnEvent);
  event.raise();
  // The same handler may be in the list twice and then runs twice, each time at its own place.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a*", "a"}));
  log.clear();
  // Only the last entry that matches both object and method goes. Of the entries a, b, a*, a that
  // is the fourth; the a* entry has another method and stays.
  event.remove(&a, &Listener::OnEvent);
  event.remove(&c, &Listener::OnEvent);  // never added: nothing
  event.raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a*"}));
  EXPECT_EQ(event.size(), 3u);
}

// What a handler does to the list during a raise, and what that raise and the next one call.
struct ChangeCase {
  const char* name;
  // Called from inside a's handler, while the event is still going through its list.
  std::function<void(Events&, Event&, Listener&, Listener&, Listener&)> during;  // done by a
  std::vector<std::string> thisRaise, nextRaise;
};

class ChangesDuringRaise : public Events, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangesDuringRaise, NoCrashAndNoneSkippedThatShouldRun) {
  const ChangeCase& cc = GetParam();
  event.add(&a, &Listener::OnEvent);
  event.add(&b, &Listener::OnEvent);
  // Lets the change happen only once. Without it the case that raises again would call itself
  // without end, and the second raise would change the list again instead of showing what the
  // first one left.
  bool once = true;
  a.also = [&] {
    if (!once) return;
    once = false;
    cc.during(*this, event, a, b, c);
  };
  event.raise();
  EXPECT_EQ(log, cc.thisRaise);
  log.clear();
  event.raise();
  EXPECT_EQ(log, cc.nextRaise);
}

// The rule behind the cases: a raise runs the handlers that were in the list when it began, less
// those removed before their turn. In the nested case a logs, the inner raise logs a and b, and
// then the outer one goes on to b, which gives a, a, b, b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangesDuringRaise,
    ::testing::Values(
        ChangeCase{"adds c: runs from the next raise",
                   [](auto&, Event& e, auto&, auto&, Listener& c) { e.add(&c, &Listener::OnEvent); },
                   {"a", "b"}, {"a", "b", "c"}},
        ChangeCase{"removes b before it ran: b does not run",
                   [](auto&, Event& e, auto&, Listener& b, auto&) { e.remove(&b, &Listener::OnEvent); },
                   {"a"}, {"a"}},
        ChangeCase{"removes itself: the rest still run",
                   [](auto&, Event& e, Listener& a, auto&, auto&) { e.remove(&a, &Listener::OnEvent); },
                   {"a", "b"}, {"b"}},
        ChangeCase{"removes b and adds it again: b runs next time only",
                   [](auto&, Event& e, auto&, Listener& b, auto&) {
                     // The entry put back counts as a new one, so this raise skips it although b
                     // was in the list when the raise began.
                     e.remove(&b, &Listener::OnEvent);
                     e.add(&b, &Listener::OnEvent);
                   },
                   {"a"}, {"a", "b"}},
        ChangeCase{"raises again: the nested raise runs the whole list first",
                   [](auto&, Event& e, auto&, auto&, auto&) { e.raise(); }, {"a", "a", "b", "b"}, {"a", "b"}},
        ChangeCase{"clears the list", [](auto&, Event& e, auto&, auto&, auto&) { e.clear(); }, {"a"}, {}}),
    [](const auto& info) { return caseName(info.param.name); });

// A component with an event of its own, as the stage manager has.
class Announcer : public Component {
 public:
  Event Reset{this, "Reset"};
};

TEST(EventObserver, HearsTheRaisesOfItsOwnEnginesEventsOnly) {
  Engine engine;
  Engine other;
  Announcer& mine = engine.scene().createObject("Mine").addComponent<Announcer>();
  Announcer& theirs = other.scene().createObject("Theirs").addComponent<Announcer>();
  // Has a name but no owner, so it belongs to no engine and no observer can be told of it.
  Event ownerless("Reset");
  std::vector<std::string> log;
  // The observer is kept per engine. All three events have the same name, so the name cannot be
  // what tells them apart.
  Event::setRaiseObserver(engine, [&](const Event& e) { log.push_back("told " + e.name()); });
  Listener l{"l", &log, {}};
  mine.Reset.add(&l, &Listener::OnEvent);
  theirs.Reset.add(&l, &Listener::OnEvent);
  mine.Reset.raise();
  theirs.Reset.raise();
  ownerless.raise();
  // The first raise gives "told Reset" and then "l"; the one in the other engine gives only "l";
  // the ownerless one has no handler and gives nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"told Reset", "l", "l"})) << "told before the handlers, of its engine only";
  // An empty function takes the observer away; handlers run as before.
  Event::setRaiseObserver(engine, {});
  log.clear();
  mine.Reset.raise();
  EXPECT_EQ(log, std::vector<std::string>{"l"});
}

}  // namespace
}  // namespace dw::test
