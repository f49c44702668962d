#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "SceneDriver.h"
#include "games/house/HouseGame.h"
#include "games/house/ObjectToFind.h"
#include "games/house/Room.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "services/PlayerPrefsManager.h"

// The House game on its real scene, driven like a child would: taps on the screen where things
// are drawn, drags, and the clock running on.
class HouseDriver : public SceneDriver {
public:
    struct Options {
        int width = 1280;
        int height = 800;
        bool moveTutorialDone = true;
        bool openTutorialDone = true;
    };

    explicit HouseDriver(const Options& options) : SceneDriver(options.width, options.height) {
        services::PlayerPrefsManager::SetTutorialDoneHouseMoveObject(options.moveTutorialDone);
        services::PlayerPrefsManager::SetTutorialDoneHouseOpenDoors(options.openTutorialDone);
        engine.startScene("HouseGame");
        frames(1);
    }
    HouseDriver() : HouseDriver(Options{}) {}

    house::HouseGame& game() { return *house::HouseGame::find(engine); }
    house::HouseGameState state() { return game().HouseGameCurrentState; }

    // Frames of 1/60 s until the game reaches `target` (false if it never does).
    bool until(house::HouseGameState target, int limit = 1200) {
        for (int i = 0; i < limit && state() != target; ++i) {
            frames(1);
        }
        return state() == target;
    }
    // Long frames (0.1 s of game time each) for waits whose details do not matter.
    void fastForward(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            engine.step(0.1f);
        }
    }
    bool fastUntil(house::HouseGameState target, float limitSeconds = 30.0f) {
        for (float t = 0.0f; t < limitSeconds && state() != target; t += 0.1f) {
            engine.step(0.1f);
        }
        return state() == target;
    }

    platform::Vec2 middle() const {
        return {static_cast<float>(engine.screenWidth()) * 0.5f,
                static_cast<float>(engine.screenHeight()) * 0.5f};
    }
    platform::Vec2 screenOf(platform::Vec3 world) {
        const platform::Vec3 at = platform::Camera::main(engine)->worldToScreenPoint(world);
        return {at.x, at.y};
    }
    platform::Vec2 screenOf(const platform::Collider2D& collider) {
        const auto box = collider.bounds();
        return screenOf(
            platform::Vec3{(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, 0.0f});
    }
    void tapWorld(platform::Vec3 world) { tapAt(screenOf(world)); }

    // Through the opening to the search: the icons line up, a tap sends them to the bar, the
    // hero counts and the things are hidden.
    void toSearch() {
        ASSERT_TRUE(fastUntil(house::HouseGameState::PregameItemsStage2));
        tapAt(middle());
        ASSERT_TRUE(fastUntil(house::HouseGameState::FindObjects));
        fastForward(0.5f);
    }

    // Replaces the level's things and hiding places before the opening shows them: each thing
    // hides at the place whose animation name is given.
    void hideOnly(const std::vector<std::pair<house::HouseItem, std::string>>& places) {
        house::HouseGame& g = game();
        g.ObjectsToFind.clear();
        for (const auto& [type, room] : g.RoomsInstantiated) {
            room->ItemsToSpawn.clear();
            room->locationsTaken.clear();
        }
        for (const auto& [item, name] : places) {
            g.ObjectsToFind.push_back(item);
            house::ObjectToFind* found = nullptr;
            house::Room* where = nullptr;
            for (const auto& [type, room] : g.RoomsInstantiated) {
                for (const auto& group : room->ObjectsToFind) {
                    for (const auto& candidate : group.Objects) {
                        if (candidate && candidate->animationName == name) {
                            found = candidate.get();
                            where = room.get();
                        }
                    }
                }
            }
            ASSERT_NE(found, nullptr) << name;
            where->ItemsToSpawn.emplace_back(*found);
            where->locationsTaken.push_back(found->LocationInRoom);
        }
    }
    // Starts a level of this difficulty now (the scene's own first level is dropped).
    void level(int difficulty) {
        game().Difficulty = difficulty;
        game().Init();
    }

    // The thing made for a hiding place in this level, or null.
    house::ObjectToFind* thing(const std::string& name) {
        for (const auto& [type, room] : game().RoomsInstantiated) {
            for (const auto& spawned : room->AnimatedObjectsSpawned) {
                if (spawned && spawned->animationName == name) {
                    return spawned.get();
                }
            }
        }
        return nullptr;
    }
    house::Room& room(house::HouseRoom type) { return *game().roomOf(type); }
    platform::SceneObject& inRoom(house::HouseRoom type, std::string_view name) {
        platform::SceneObject* found = room(type).object().findDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void show(house::HouseRoom type) {
        for (int i = 0; i < 6 && game().CurrentRoomScript.get() != game().roomOf(type); ++i) {
            game().OnArrowClicked(false);
        }
        frames(2);
    }
    // Taps a thing once it may be tapped (after its first peek).
    void tapThing(const std::string& name, float waitSeconds = 2.5f) {
        house::ObjectToFind* t = thing(name);
        ASSERT_NE(t, nullptr) << name;
        for (float waited = 0.0f; waited < waitSeconds && !(t->collider && t->collider->enabled());
             waited += 1.0f / 60.0f) {
            frames(1);
        }
        ASSERT_TRUE(t->collider && t->collider->enabled()) << name << " never became tappable";
        tapAt(screenOf(*t->collider));
    }
    // A finger put down at `from` and moved by `by` pixels in steps, then lifted.
    void drag(platform::Vec2 from, platform::Vec2 by, int steps = 12) {
        engine.input().queue({platform::PointerPhase::Down, 0, from});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            engine.input().queue(
                {platform::PointerPhase::Move, 0, {from.x + by.x * k, from.y + by.y * k}});
            frames(1);
        }
        engine.input().queue({platform::PointerPhase::Up, 0, {from.x + by.x, from.y + by.y}});
        frames(1);
    }
    std::size_t errors() const { return platform::Log::count(platform::LogLevel::Error); }
};
