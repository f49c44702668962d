#pragma once

namespace chase {

// What a toy on the ground is. Only `Car` and `Bucket` trip the hero in their own way; the
// others are labels.
enum class GroundObjectType {
    Unknown = 0,
    Basket = 1,
    BasketBall = 2,
    Bowls = 3,
    Box = 4,
    Bucket = 5,
    Car = 6,
    Firewood = 7,
    Football = 8,
    NormalBall = 9,
    PaintBucket = 10,
    Skates = 11,
    Bricks = 12,
};

}  // namespace chase
