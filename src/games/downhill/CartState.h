#pragma once

namespace downhill {

// What the cart and its rider are doing (DownhillCart's state machine).
enum class CartState : int {
    None = -1,                  // declared, never entered
    Entering = 0,               // after a reset: crouched low, then standing up
    DriveFF = 1,                // the calm first stance (level 0, after a bump)
    DriveFC = 2,                // the eager second stance (after catches, after a ramp)
    JumpFF = 3,                 // a hop from DriveFF
    JumpFC = 4,                 // a hop from DriveFC
    DoubleJumpFF = 5,           // the second, higher hop during JumpFF
    DoubleJumpFC = 6,           // the second hop during JumpFC or JumpOver
    OnRamp = 7,                 // rolling up the ramp, free to tilt
    FallingFromRamp = 8,        // rolled off the ramp without jumping
    JumpSpecial = 9,            // launched off the ramp, pushed upward
    SpecialWait = 10,           // hovering while the special object comes
    SpecialWaitToCollect = 11,  // hovering with the box open
    SpecialFall = 12,           // coming back down after the special object
    JumpOver = 13,              // a hop over an obstacle
    FallFF = 14,                // thrown out of the cart
};

}  // namespace downhill
