/*
 * Keeps one owner per coroutine frame: assignment destroys the old frame, and an emptied routine
 * destroys nothing.
 */
#include "engine/routine/routine.h"

namespace dw {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace dw
