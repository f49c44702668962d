/*
 * Gives each object, copies included, the next number and its own lifeline, which the destructor
 * nulls for references that outlive it.
 */
#include "platform/Object.h"

namespace platform {
namespace {

int nextInstanceId() {
    static int counter = 0;
    return ++counter;
}

}  // namespace

Object::Object() : instanceId_(nextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {
    lifeline_->target = this;
}

Object::Object(const Object& /*other*/) : Object() {}

Object::~Object() {
    lifeline_->target = nullptr;
}

}  // namespace platform
