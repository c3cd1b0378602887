#pragma once
// The program's frame loop: headless in fixed steps, or a window's events and paced frames, until the game
// quits, a stop signal comes or the run reaches its bound.

namespace dw {

class Display;
class Engine;

/// From now on SIGINT and SIGTERM end the loop as a quit would, so the quit handlers save progress.
void catchStopSignals();

/// Headless: fixed steps of 1/fps as fast as the machine allows, or paced to the clock when `realtime`,
/// until the game quits, a stop signal, or `seconds` of game time (none when negative).
void runHeadless(Engine& engine, double seconds, bool realtime);

/// A window: its events feed the pointer and the app's focus and pause; frames take the real time they
/// took, paced to the target frame rate; ends as runHeadless does, or when the window closes.
void runWindow(Engine& engine, Display& display, double seconds);

}  // namespace dw
