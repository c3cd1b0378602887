#pragma once
// One run of the game, as a window a person plays or headless, scripted or autoplayed: the data folder and
// log, the display, the engine and everything the program wires into it, the scene, then the loop.

#include "app/command_line.h"

namespace dw {

/// Runs the game as `options` ask until it quits or reaches its bound. Returns the program's exit code:
/// 0, 1 when the run stopped on an error or a scripted action was not done, 2 for bad input (a scene,
/// stage file, script or screenshot path that cannot be used).
int runGame(PlayOptions options);

}  // namespace dw
