#pragma once

namespace book {

// The hero's state in the Book game; "Left"/"Right" is the way the animation faces or moves.
// The numbers are part of the design: the rules group states by their ranges.
enum class FlyingbookState {
    None = 0,
    RunLeft = 1,
    RunRight = 2,
    TurnLeft = 3,
    TurnRight = 4,
    JumpingLeft = 5,
    JumpingRight = 6,
    CatchLeft = 7,
    CatchRight = 8,
    WaitLeft = 9,
    WaitRight = 10,
    Wait = 11,
    WaitTurnLeft = 12,
    WaitTurnRight = 13,
    ScratchLeft = 14,
    ScratchRight = 15,
    Scratch = 16,
    ScratchTurnLeft = 17,
    ScratchTurnRight = 18,
    BalanceLeft = 19,
    BalanceRight = 20,
    Balance = 21,
    ChairWatch = 22,
    ChairJump = 23,
    ChairJumpBook = 24,
    FallLeft = 25,
    FallRight = 26,
    StandUpLeft = 27,
    StandUpRight = 28,
    BrushOff = 29,
    BallTurnLeft = 30,
    BallTurnRight = 31,
    BallTrippedLeft = 32,
    BallTrippedRight = 33,
    BasketTrippedLeft = 34,
    BasketTrippedRight = 35,
    BasketTrippedFinal = 36,
    ProwlingRight = 37,
    ProwlingLeft = 38,
};

}  // namespace book
