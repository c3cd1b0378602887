#pragma once
// The trace's "framing" lines: whether a stage shows what the player needs where the player can see and
// reach it, for the stage tools' checks.

namespace dw {

class Engine;

/// From now on, for each stage switched on, the trace gets
/// {"kind": "framing", "index": stage index, "what": "start", "faults": [...]} once play can start (at
/// once, or after a tall stage's pan): the boat, every piece a player touches (pins, water switches, bar
/// carriers) and the home flag must lie on the screen, under the HUD and above the banner, on a 9:16 and
/// on a 9:19.5 screen, each with the banner showing. And {"what": "landing", ...} when the clear screen
/// opens: the jetty and the passengers must stand in the lower middle of the view the landing's camera
/// move left. Each fault is a line naming the object and the screen.
void recordFramingOfEachStage(Engine& engine);

}  // namespace dw
