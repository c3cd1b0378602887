// The window's events as the program gets them: SDL's events turned into the engine's own, on SDL's
// dummy video driver (a window that is never shown).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/display.h"

namespace dw::test {
namespace {

TEST(WindowEvents, PointerFocusVisibilityAndCloseArriveInOrder) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  Log log;
  log.setToStderr(false);
  DisplayOptions options;
  options.software = true;
  options.vsync = false;
  std::unique_ptr<Display> display = Display::open(log, options);
  log.setToStderr(true);
  if (!display || display->headless()) GTEST_SKIP() << "no window on this machine's dummy driver";

  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;  // not the primary button: not the pointer
  e.button.button = SDL_BUTTON_RIGHT;
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 30;
  e.motion.y = 40;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 31;
  e.button.y = 41;
  push(e);
  for (Uint8 w : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED), Uint8(SDL_WINDOWEVENT_RESTORED),
                  Uint8(SDL_WINDOWEVENT_FOCUS_GAINED)}) {
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = w;
    push(e);
  }
  e = {};
  e.type = SDL_QUIT;
  push(e);

  using K = WindowEvent::Kind;
  std::vector<WindowEvent> got;
  const bool open = display->pumpEvents([&](const WindowEvent& w) { got.push_back(w); });
  EXPECT_FALSE(open) << "a quit closes the window";
  // The window's own start-up events may come first: look at what follows our first press.
  auto first = std::find_if(got.begin(), got.end(), [](const WindowEvent& w) { return w.kind == K::PointerDown; });
  ASSERT_NE(first, got.end());
  std::vector<K> kinds;
  for (auto it = first; it != got.end(); ++it) kinds.push_back(it->kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::PointerDown, K::PointerMove, K::PointerUp, K::FocusLost, K::Hidden, K::Shown,
                                   K::FocusGained, K::Closed}));
  EXPECT_EQ(first->position, Vec2(10, 20));
  EXPECT_EQ((first + 2)->position, Vec2(31, 41));
}

}  // namespace
}  // namespace dw::test
