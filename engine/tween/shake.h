#pragma once
// How a position shake moves: the settings of TweenMaker::shakePosition.

namespace dw {

/// Settings of a position shake. The shake jumps between points around the start position, each roughly
/// the other way from the one before, and ends exactly on the start position.
struct ShakeOptions {
  /// Points jumped to per second of the shake (at least one point per shake); 10 by default.
  float vibrato = 10;
  /// Degrees by which each point may turn away from straight back through the start, 0 to 180; 90 by default.
  /// 0 shakes back and forth along one line.
  float randomness = 90;
  /// Moves by whole units only, never beyond the strength; off by default.
  bool snapping = false;
  /// Each point lies closer to the start than the one before, down to nothing at the end; on by default.
  bool fadeOut = true;
};

}  // namespace dw
