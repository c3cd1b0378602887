#pragma once

namespace dw::game {

// A part of a demonstration set that can be put back to how its stage began (the tutorials' ice water).
// Declared here so the tutorial player can reset parts whose components live in libraries built on top of it.

/// Mixed into a component class; the tutorial player finds it with Object::getComponents.
class StageResettable {
 public:
  virtual ~StageResettable() = default;
  /// Puts the part back as its stage showed it at the start, ready to play the demonstration again.
  virtual void ResetStage() = 0;
};

}  // namespace dw::game
