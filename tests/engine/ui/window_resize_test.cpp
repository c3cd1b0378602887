// A window that is resized keeps the game's aspect: the frame is drawn at the largest size that fits,
// between bars, the interface is laid out again at that size, and the pointer's window pixels reach the
// engine in the frame's pixels, so a button is pressed where it is drawn. Window events are pushed into
// SDL's queue on its dummy video driver and go through the same path as the program's window loop.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/window_input.h"
#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_components.h"
#include "tests/engine/ui/ui_test_support.h"

namespace dw::test {
namespace {

class WindowResize : public UiFixture {
 protected:
  WindowResize() : UiFixture(true) {}

  void SetUp() override {
    ASSERT_FALSE(display->headless());
    Object& root = addRoot();
    // The clear screen's "Next": bottom centre, 240 x 90 reference pixels, 60 above the bottom.
    Object& next = addBox(root, "Next", {0.5f, 1}, {0, -60}, {240, 90});
    next.addComponent<ui::Image>().color = rgb(0x6CC18A);
    next.addComponent<ui::Button>().addListener([this] { ++clicks; });
    engine.frame(1.0 / 60);
  }

  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  void resize(int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    push(e);
  }
  void button(Uint32 type, const Vec2& windowPixel) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(windowPixel.x);
    e.button.y = int(windowPixel.y);
    push(e);
  }
  // A click at a window pixel: down in one frame, up in the next, each pumped as the window loop does.
  void click(const Vec2& windowPixel) {
    button(SDL_MOUSEBUTTONDOWN, windowPixel);
    ASSERT_TRUE(input.pump());
    engine.frame(1.0 / 60);
    button(SDL_MOUSEBUTTONUP, windowPixel);
    ASSERT_TRUE(input.pump());
    engine.frame(1.0 / 60);
  }
  // Where "Next" is drawn in a frame of `frame` pixels (the interface scales its 540 x 960 reference).
  static Vec2 nextCentre(const Vec2& frame) { return {frame.x / 2, frame.y - (60 + 45) * frame.y / 960}; }

  WindowInput input{engine, *display};
  int clicks = 0;
};

TEST_F(WindowResize, ALargerWindowDrawsALargerFrameWhereClicksLandOnTheButtonsAsDrawn) {
  resize(720, 1280);
  ASSERT_TRUE(input.pump());
  EXPECT_EQ(display->size(), Vec2(720, 1280)) << "the frame follows before the next frame runs";
  engine.frame(1.0 / 60);
  EXPECT_EQ(ui->screenSize(), Vec2(720, 1280));
  EXPECT_EQ(display->readFrame().width(), 720) << "drawn at the new size, not stretched";

  click(nextCentre({720, 1280}) - Vec2(0, 50));  // inside "Next" at 720 x 1280, below it at 540 x 960
  EXPECT_EQ(clicks, 1);
  click({270, 855});  // where "Next" was before the resize
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowResize, AWindowOfAnotherShapeKeepsTheAspectBetweenBarsAndMapsThePointerIntoTheFrame) {
  struct Case {
    int w, h;
    Letterbox box;  // where the frame sits
  };
  for (const Case& c : {Case{1000, 960, {230, 0, 540, 960}}, Case{540, 1200, {0, 120, 540, 960}},
                        Case{1080, 1000, {258, 0, 563, 1000}}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    resize(c.w, c.h);
    ASSERT_TRUE(input.pump());
    const Letterbox box = display->letterbox();
    EXPECT_EQ(std::tie(box.x, box.y, box.width, box.height), std::tie(c.box.x, c.box.y, c.box.width, c.box.height));
    EXPECT_EQ(display->size(), Vec2(c.box.width, c.box.height));
    engine.frame(1.0 / 60);

    const int before = clicks;
    const Vec2 frame = display->size(), inWindow = nextCentre(frame) + Vec2(c.box.x, c.box.y);
    click(inWindow);
    EXPECT_EQ(clicks, before + 1) << "the button, through the bars' offset";
    EXPECT_NEAR(Pointer::of(engine).position().x, nextCentre(frame).x, 1.0f);
    EXPECT_NEAR(Pointer::of(engine).position().y, nextCentre(frame).y, 1.0f);

    if (c.box.x > 0) {
      // A press on a bar is on nothing of the game's: the pointer never goes down.
      button(SDL_MOUSEBUTTONDOWN, {float(c.box.x / 2), 500});
      ASSERT_TRUE(input.pump());
      engine.frame(1.0 / 60);
      EXPECT_FALSE(Pointer::of(engine).held());
      button(SDL_MOUSEBUTTONUP, {float(c.box.x / 2), 500});
      ASSERT_TRUE(input.pump());
      engine.frame(1.0 / 60);
      EXPECT_FALSE(Pointer::of(engine).wentUp());
    }
  }
}

}  // namespace
}  // namespace dw::test
