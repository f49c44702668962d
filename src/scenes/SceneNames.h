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

    // A minigame: its scene, the intro video that leads into it, its music, its card label and
    // the sticker whose picture shows the game to children who cannot read the label.
    struct Game {
        std::string_view scene;
        std::string_view introVideo;
        std::string_view music;
        std::string_view label;
        std::string_view picture;
    };
    static constexpr std::array<Game, 5> Games{{
        {HouseGame, "video-house", "house-music", "House", "house-ghost"},
        {RoadDrawingGame, "video-car", "car-music", "Car", "car-car"},
        {FlyingBookGame, "video-flyingbook", "book-music", "Book", "book-star"},
        {DownhillDrivingGame, "video-downhill", "downhill-music", "Downhill",
         "downhill-basketball"},
        {ChasingFlyingObjectsGame, "video-chase", "chase-music", "Chase", "chase-helicopter"},
    }};
};

}  // namespace scenes
