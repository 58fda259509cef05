/*
 * Numbers objects from 1 upward as they are constructed and clears the lifeline flag in the
 * destructor, for everyone sharing it.
 */
#include "platform/engine/Object.h"

namespace platform {
namespace {
int NextInstanceId() {
    static int next = 1;
    return next++;
}
}  // namespace

Object::Object() : lifeline_(std::make_shared<Lifeline>()), instanceId_(NextInstanceId()) {}
Object::Object(std::shared_ptr<Lifeline> sharedLifeline)
    : lifeline_(std::move(sharedLifeline)), instanceId_(NextInstanceId()) {}
Object::~Object() { lifeline_->alive = false; }

}  // namespace platform
