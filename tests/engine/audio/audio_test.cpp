// Sound sources play, loop and end on the engine's real time, on a machine without a sound device.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "tests/support/wav_file.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "tests/support/case_name.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

using dw::test::writeWav;

class Sound : public ::testing::Test {
 protected:
  // SDL picks its audio driver from this variable when audio is opened, so it is set before the
  // fixture first asks for the device. The dummy driver accepts sound without any hardware.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine.log().setToStderr(false);
    dir = fs::temp_directory_path() / ("dw-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    writeWav(dir / "sounds" / "half.wav", 0.5);
    AudioDevice::of(engine).setContentDir(dir);
  }
  void TearDown() override {
    engine.log().setToStderr(true);
    fs::remove_all(dir);
  }
  // A clip is named without folder or extension: "half" stands for sounds/half.wav under the
  // content folder.
  AudioSource& source(const std::string& clip) {
    auto& s = engine.scene().createObject("S").addComponent<AudioSource>();
    s.clip = clip;
    return s;
  }
  fs::path dir;
  Engine engine;
};

struct LengthCase {
  float pitch;
  // The clip's 0.5 s divided by the pitch, times 60: pitch 2 gives 0.25 s, or 15 frames, and pitch
  // 0.5 gives 1 s, or 60 frames.
  int framesPlaying;  // at 60 fps: the frame count after which it has ended
};

class ClipLength : public Sound, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ClipLength, EndsWhenThePitchedClipIsOver) {
  AudioSource& s = source("half");
  s.pitch = GetParam().pitch;
  s.play();
  ASSERT_TRUE(s.isPlaying());
  // Stops one frame short, so the two checks together pin the end to a single frame.
  engine.runFrames(GetParam().framesPlaying - 1);
  EXPECT_TRUE(s.isPlaying());
  engine.runFrames(1);
  EXPECT_FALSE(s.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, ClipLength,
                         ::testing::Values(LengthCase{1, 30}, LengthCase{2, 15}, LengthCase{0.5f, 60}),
                         [](const auto& info) { return "Pitch" + numberName(info.param.pitch); });

TEST_F(Sound, LoopingPlaysOnUntilStoppedAndSwitchingOffStops) {
  AudioSource& s = source("half");
  s.loop = true;
  s.play();
  // Two seconds is four times the clip's length, so the position has wrapped back to the start.
  engine.runFor(2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.position(), 0, 1e-6) << "four whole loops";
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  s.play();
  // Switching off the object that holds the source must stop it too, without a call to stop.
  s.object().setActive(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Sound, OnlyALiveListenerLetsSoundBeHeard) {
  AudioDevice& device = AudioDevice::of(engine);
  EXPECT_FALSE(device.heard());
  auto& listener = engine.scene().createObject("Ears").addComponent<AudioListener>();
  EXPECT_TRUE(device.heard());
  // The device has to follow the listener's state now, not just note that one was added.
  listener.setEnabled(false);
  EXPECT_FALSE(device.heard());
}

TEST_F(Sound, AMissingClipOrASwitchedOffSourceLogsAndDoesNotPlay) {
  std::vector<std::string> lines;
  // The callback writes into a local vector, while the engine belongs to the fixture and outlives
  // it. It is removed again before the vector goes away.
  int id = engine.log().addListener([&](std::string_view l) { lines.emplace_back(l); });
  AudioSource& missing = source("nothing-here");
  missing.play();
  missing.play();  // the failure is remembered: one line
  AudioSource& off = source("half");
  off.setEnabled(false);
  off.play();
  engine.log().removeListener(id);
  EXPECT_FALSE(missing.isPlaying());
  EXPECT_FALSE(off.isPlaying());
  // One line for the missing clip, whose second play stays silent, and one for the source that is
  // switched off.
  EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace dw::test
