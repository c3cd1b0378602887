/*
 * Connects the object's HingeJoint to targetRB at each enable and clears the connection at
 * disable, through the reference kept in hg.
 */
#include "game/pieces/hinge_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void HingeController::describe(dw::TypeBuilder<HingeController>& t) {
  t.field("targetRB", &HingeController::targetRB);
}

void HingeController::onEnabled() {
  dw::HingeJoint* joint = object().getComponent<dw::HingeJoint>();
  // Emptied when no joint is found, so onDisabled cannot act on one remembered from an earlier
  // enable.
  hg = joint ? joint->ref<dw::HingeJoint>() : dw::Ref<dw::HingeJoint>();
  if (!joint) {
    if (!reportedNoHinge_) log().write("HingeController on \"" + object().name() + "\": no HingeJoint on the object");
    reportedNoHinge_ = true;
    return;
  }
  joint->setConnectedBody(targetRB);
}

void HingeController::onDisabled() {
  if (dw::HingeJoint* joint = hg.get()) joint->setConnectedBody({});
}

}  // namespace dw::game
