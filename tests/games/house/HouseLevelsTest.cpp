// Levels: how many rooms and things each one has, where the things hide, the arrows between
// rooms, and what each level leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "HouseDriver.h"
#include "games/house/HouseGame.h"
#include "games/house/HouseSoundPreloader.h"
#include "games/house/ObjectToFind.h"
#include "games/house/Room.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "ui/TutorialHand.h"

using house::HouseGameState;
using house::HouseItem;
using house::HouseRoom;

namespace {

class HouseLevelsTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers
};

std::vector<HouseRoom> roomOrder(const house::HouseGame& game) {
    std::vector<HouseRoom> order;
    for (const auto& [type, room] : game.RoomsInstantiated) {
        order.push_back(type);
    }
    return order;
}

TEST_F(HouseLevelsTest, AFirstVisitHidesTheBookInTheFireplaceRoomAndShowsTheMoveHand) {
    HouseDriver house({.moveTutorialDone = false, .openTutorialDone = false});
    house::HouseGame& game = house.game();
    EXPECT_EQ(game.Difficulty, 0);
    EXPECT_EQ(game.ObjectsToFind, std::vector<HouseItem>{HouseItem::Book});
    EXPECT_EQ(roomOrder(game), std::vector<HouseRoom>{HouseRoom::Fireplace});
    // The book is behind the cushion or on the doorstep, where the two hands point.
    const house::Room& fireplace = house.room(HouseRoom::Fireplace);
    ASSERT_EQ(fireplace.ItemsToSpawn.size(), 1u);
    const std::string place = fireplace.ItemsToSpawn[0]->animationName;
    EXPECT_TRUE(place == "fireplace-1-book" || place == "fireplace-4-book") << place;

    // The first level's icons come after half a second.
    house.frames(25);
    EXPECT_TRUE(game.pregameSpawnedObjects.empty());
    house.frames(10);
    EXPECT_EQ(game.pregameSpawnedObjects.size(), 1u);

    house.toSearch();
    EXPECT_FALSE(game.ArrowsContainer->activeSelf()) << "one room: no arrows";
    ASSERT_TRUE(game.tutorialHand);
    auto* hand = game.tutorialHand->getComponentInChildren<ui::TutorialHand>(true);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->gameMode, ui::TutorialHand::GameMode::HouseMoveObject);
    EXPECT_TRUE(hand->object().activeInHierarchy());
    EXPECT_EQ(house.errors(), 0u);
}

TEST_F(HouseLevelsTest, EachLevelAddsARoomAndAThingUpToAllOfThem) {
    const struct {
        int difficulty;
        std::size_t rooms;
        std::size_t things;
    } levels[] = {{0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 5, 4}, {7, 5, 7}, {9, 5, 7}};
    HouseDriver house;
    house::HouseGame& game = house.game();
    for (const auto& level : levels) {
        SCOPED_TRACE(level.difficulty);
        house.level(level.difficulty);
        EXPECT_EQ(game.RoomsInstantiated.size(), level.rooms);
        EXPECT_EQ(game.RoomsAvailable.front(), HouseRoom::Fireplace);
        EXPECT_TRUE(std::is_sorted(game.RoomsInstantiated.begin(), game.RoomsInstantiated.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; }));
        EXPECT_EQ(game.CurrentRoomContainer->childCount(), level.rooms)
            << "the last level's rooms are gone at once";
        ASSERT_EQ(game.ObjectsToFind.size(), level.things);
        const std::set<HouseItem> kinds(game.ObjectsToFind.begin(), game.ObjectsToFind.end());
        EXPECT_EQ(kinds.size(), level.things) << "no thing twice";
        EXPECT_EQ(kinds.count(HouseItem::None), 0u);
        EXPECT_EQ(game.CurrentRoomScript.get(), game.roomOf(HouseRoom::Fireplace));
    }
    // The open-doors tutorial done, a first level hides any one of the seven.
    std::set<HouseItem> firsts;
    for (int i = 0; i < 12; ++i) {
        house.frames(7);  // the things' own draw follows the clock
        house.level(0);
        firsts.insert(game.ObjectsToFind.at(0));
    }
    EXPECT_GT(firsts.size(), 2u);
    EXPECT_EQ(house.errors(), 0u);
}

// Every thing of every level gets a place of its own: no level needs the fallback that shares
// a place, or leaves a thing nowhere (which would make it unwinnable).
TEST_F(HouseLevelsTest, TheShippedRoomsHaveAPlaceForEveryThingOfEveryLevel) {
    HouseDriver house;
    house::HouseGame& game = house.game();
    for (int round = 0; round < 40; ++round) {
        platform::Random::shared().seed(static_cast<std::uint64_t>(round) * 7919u + 11u);
        house.level(round % 9);
        std::multiset<HouseItem> reserved;
        for (const auto& [type, room] : game.RoomsInstantiated) {
            std::set<int> places;
            for (const auto& candidate : room->ItemsToSpawn) {
                reserved.insert(candidate->ItemType);
                EXPECT_TRUE(places.insert(candidate->LocationInRoom).second)
                    << "two things share place " << candidate->LocationInRoom << " of "
                    << house::houseRoomName(type);
            }
        }
        EXPECT_EQ(reserved,
                  std::multiset<HouseItem>(game.ObjectsToFind.begin(), game.ObjectsToFind.end()));
    }
    EXPECT_FALSE(platform::Log::contains(platform::LogLevel::Error, "Got stuck in a while loop"));
    EXPECT_EQ(house.errors(), 0u);
}

TEST_F(HouseLevelsTest, TheArrowsCycleThroughTheRoomsAndWrapAround) {
    HouseDriver house;
    house.level(4);
    house.toSearch();
    house::HouseGame& game = house.game();
    ASSERT_TRUE(game.ArrowsContainer->activeSelf());
    const std::vector<HouseRoom> order = roomOrder(game);
    ASSERT_EQ(order.size(), 5u);
    auto current = [&game] {
        for (const auto& [type, room] : game.RoomsInstantiated) {
            if (room == game.CurrentRoomScript) {
                return type;
            }
        }
        return HouseRoom::Fireplace;
    };
    auto onlyCurrentShows = [&game] {
        int shown = 0;
        for (const auto& [type, room] : game.RoomsInstantiated) {
            shown += room->object().activeSelf() ? 1 : 0;
        }
        return shown == 1 && game.CurrentRoomScript->object().activeSelf();
    };
    // Pressed on the screen: left from the first room goes to the last, right from the last
    // comes back to the first.
    EXPECT_EQ(current(), HouseRoom::Fireplace);
    house.tap("ArrowLeft");
    EXPECT_EQ(current(), order.back());
    EXPECT_TRUE(onlyCurrentShows());
    house.tap("ArrowRight");
    EXPECT_EQ(current(), order.front());
    for (std::size_t i = 1; i < order.size(); ++i) {
        house.tap("ArrowRight");
        EXPECT_EQ(current(), order[i]);
        EXPECT_TRUE(onlyCurrentShows());
    }
    house.tap("ArrowRight");
    EXPECT_EQ(current(), order.front());
    EXPECT_EQ(house.errors(), 0u);
}

// The rooms' loops and the switches' loops live on the sound manager, which outlives every
// level: each goes with its room, so ten levels leave as many sources as one.
TEST_F(HouseLevelsTest, SoundSourcesStayFlatOverTenLevels) {
    HouseDriver house;
    auto sources = [] {
        return services::SoundManager::Instance()
            .object()
            .getComponents<platform::AudioSource>()
            .size();
    };
    house.level(4);
    house.frames(2);
    const std::size_t withFiveRooms = sources();
    for (int i = 0; i < 10; ++i) {
        house.level(4 + i % 3);
        house.frames(2);
    }
    EXPECT_EQ(sources(), withFiveRooms);
    // Only the room on screen sounds.
    std::size_t playing = 0;
    for (const auto& [type, room] : house.game().RoomsInstantiated) {
        for (const auto& loop : room->backgroundLoopSounds) {
            playing += loop && loop->isPlaying() ? 1 : 0;
        }
    }
    EXPECT_EQ(playing, 2u) << "the fireplace room's clock and fire";
}

// The sounds of doors, loops and finds are decoded during the opening, one a frame, so no level
// start or first tap waits on a decode; the preloader goes once it is through.
TEST_F(HouseLevelsTest, TheOpeningDecodesEveryHouseSoundBeforeTheSearch) {
    HouseDriver house;
    auto& audio = platform::AudioSystem::of(house.engine);
    using Names = services::SoundEffectNames;
    std::vector<std::string_view> wanted{Names::DownhillCartCollect, Names::PwinHandsup};
    for (std::string_view name : Names::All) {
        if (name.starts_with("house-")) {
            wanted.push_back(name);
        }
    }
    EXPECT_FALSE(audio.isLoaded(platform::AssetKind::Sound, Names::HouseKettleLoop))
        << "nothing in the first frame uses the kettle";
    house.toSearch();
    for (std::string_view name : wanted) {
        EXPECT_TRUE(audio.isLoaded(platform::AssetKind::Sound, name)) << name;
    }
    EXPECT_EQ(house.engine.findObjectsOfType<house::HouseSoundPreloader>().size(), 0u);
    EXPECT_EQ(house.errors(), 0u);
}

}  // namespace
