/*
 * Names the goal's object at Start through the virtual GoalName, whose default uses the object's
 * dynamic type.
 */
#include "game/meta/Goal.h"

#include <typeinfo>

#include "common/framework/TypeName.h"
#include "platform/engine/GameObject.h"

std::string Goal::GoalName() const {
    return Quillon::Common::DemangledTypeName(typeid(*this));
}

void Goal::Start() {
    gameObject().SetName(GoalName());
}
