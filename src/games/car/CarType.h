#pragma once

#include <array>
#include <string_view>

namespace car {

// The five cars, in the order of their levels and of their stickers.
enum class CarType : int { Van = 0, Car = 1, Jeep = 2, Cabrio = 3, RacingCar = 4 };

constexpr std::array<CarType, 5> kCarTypes{CarType::Van, CarType::Car, CarType::Jeep,
                                           CarType::Cabrio, CarType::RacingCar};

constexpr std::string_view carTypeName(CarType type) {
    switch (type) {
        case CarType::Van:
            return "Van";
        case CarType::Car:
            return "Car";
        case CarType::Jeep:
            return "Jeep";
        case CarType::Cabrio:
            return "Cabrio";
        case CarType::RacingCar:
            return "RacingCar";
    }
    return "Car";
}

}  // namespace car
