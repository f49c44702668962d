#pragma once

#include <string>

#include "platform/Component.h"

namespace services {

// Stops the animation of the animator beside it while its object is dragged, and plays it again
// from its start (without callback) once the object is let go.
class SpriteAnimationController : public platform::Component {
public:
    const std::string& lastAnimation() const { return lastAnimation_; }

protected:
    void onTick() override;

private:
    std::string lastAnimation_;
};

}  // namespace services
