#pragma once
// The tweens one component started, so it can end them all at once (in its disabled handler, say).

#include <cstddef>
#include <vector>

#include "engine/tween/tween.h"

namespace dw {

/// A component field that remembers the tweens it was given. It does not own them (the tween system
/// does) but it ends them: killAll() kills every one, and so does its destructor for those still running.
/// A copy (a copied component) starts empty: the copy has not started anything.
class TweenQueue {
 public:
  TweenQueue() = default;
  TweenQueue(const TweenQueue&) {}
  TweenQueue& operator=(const TweenQueue&) = delete;
  /// Kills the tweens still running.
  ~TweenQueue();

  /// Remembers `tween` (dropping handles of tweens that have ended) and hands it back for chaining.
  TweenHandle add(TweenHandle tween);
  /// Takes the tweens out one by one, in the order they were added, and kills each; none completes.
  void killAll();
  /// Tweens remembered that are still running.
  std::size_t activeCount() const;

 private:
  std::vector<TweenHandle> tweens_;
};

}  // namespace dw
