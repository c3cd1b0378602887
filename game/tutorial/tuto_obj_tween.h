#pragma once
// The new-object tutorial player. For now only its start routine, which remembers the tutorial asked
// for; the looping demonstrations come later.

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

class TutoObjTween : public dw::Component {
 public:
  /// Plays tutorial `num` (a tutorial number, not a stage index).
  dw::Routine StartTween(int num) {
    started_.push_back(num);
    co_return;
  }
  const std::vector<int>& started() const { return started_; }

 private:
  std::vector<int> started_;
};
