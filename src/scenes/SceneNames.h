#pragma once

#include <array>
#include <string_view>

namespace scenes {

// The names scenes are loaded by; except the video scene they are also the history entries and
// the screen names of the analytics log.
struct SceneNames {
    static constexpr std::string_view StartUp = "StartUp";
    static constexpr std::string_view MainMenu = "MainMenu";
    static constexpr std::string_view GameSelectionMenu = "GameSelectionMenu";
    static constexpr std::string_view SettingsMenu = "SettingsMenu";
    static constexpr std::string_view CreditsMenu = "CreditsMenu";
    static constexpr std::string_view Album = "Album";
    static constexpr std::string_view VideoPlaybackScene = "VideoPlaybackScene";
    static constexpr std::string_view HouseGame = "HouseGame";
    static constexpr std::string_view RoadDrawingGame = "RoadDrawingGame";
    static constexpr std::string_view FlyingBookGame = "FlyingBookGame";
    static constexpr std::string_view DownhillDrivingGame = "DownhillDrivingGame";
    static constexpr std::string_view ChasingFlyingObjectsGame = "ChasingFlyingObjectsGame";

    // A minigame: its scene, the intro video that leads into it, its music and its name.
    struct Game {
        std::string_view scene;
        std::string_view introVideo;
        std::string_view music;
        std::string_view label;
    };
    static constexpr std::array<Game, 5> Games{{
        {HouseGame, "video-house", "house-music", "House"},
        {RoadDrawingGame, "video-car", "car-music", "Car"},
        {FlyingBookGame, "video-flyingbook", "book-music", "Book"},
        {DownhillDrivingGame, "video-downhill", "downhill-music", "Downhill"},
        {ChasingFlyingObjectsGame, "video-chase", "chase-music", "Chase"},
    }};
};

}  // namespace scenes
