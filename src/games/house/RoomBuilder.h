#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "games/house/HouseItem.h"
#include "games/house/HouseRoom.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace platform {
class SceneObject;
}

namespace house {

class MovableObject;
class ObjectToFind;
class ObjectToOpen;
class ObjectToPush;
class ObjectToToggle;
class Room;

// Builds one room template in world units about the room's middle: the walls and floor, the
// furniture, the doors, drawers, switches and sliding things, and the hiding places, each made
// of one candidate per kind of thing with the template the thing is built from.
class RoomBuilder {
public:
    // How a thing shows itself in its place.
    enum class Motion {
        Peek,  // up from behind something: `at` is that thing's top edge
        Hop,   // sitting in the open (a shelf, a sill): `at` is where it sits
    };
    struct Place {
        int location = 0;
        platform::Vec2 at{};
        Motion motion = Motion::Hop;
        int order = 0;   // drawing order of the thing
        float z = 0.1f;  // local depth: lower is nearer for taps
        float scale = 1.0f;
        float initialDelay = 2.0f;  // seconds before its first peek
        bool activeAtStart = true;
        // Kinds that may hide here; empty: every kind but the ghost.
        std::vector<HouseItem> kinds{};
    };
    struct Backdrop {
        platform::Color wall{};
        std::string pattern{};  // "wall-..." of house-common
        platform::Color patternTint{};
        std::string floor{};   // "floor-..." of house-common
        float floorY = -1.6f;  // where the wall meets the floor
    };
    struct Door {
        std::string name{};
        std::string atlas{};  // the opening, frame by frame
        platform::Vec2 hinge{};
        float width = 1.2f;  // the panel, world units
        float height = 1.3f;
        bool hingeOnRight = false;  // drawn mirrored, swinging the other way
        int order = 10;
        std::vector<platform::Ref<ObjectToFind>> shows{};
        bool disableOnlyColliders = false;
        std::string_view soundOpen{};
        std::string_view soundClose{};
        bool tutorial = false;
        bool switchOrder = false;
        int openedOrder = 10;
    };
    struct Drawer {
        std::string name{};
        std::string front{};  // "drawer-front-..." of house-common
        platform::Vec2 at{};  // the middle of its closed front
        platform::Vec2 scale{1.0f, 1.0f};
        int order = 10;      // the inside; the front is drawn at order + 2
        float depth = 0.3f;  // the upper of two drawers that overlap when open lies nearer
        std::vector<platform::Ref<ObjectToFind>> shows{};
        std::string_view soundOpen{};
        std::string_view soundClose{};
    };
    // A generic lifting or swinging thing driven by its atlas's frames (a curtain, a lid).
    struct Cover {
        std::string name{};
        std::string atlas{};
        platform::Vec2 at{};          // the frames' pivot
        platform::Vec2 closedSize{};  // tappable area while closed, centred on closedOffset
        platform::Vec2 closedOffset{};
        platform::Vec2 openedSize{};
        platform::Vec2 openedOffset{};
        int order = 10;
        std::vector<platform::Ref<ObjectToFind>> shows{};
        bool disableOnlyColliders = false;
        std::string_view soundOpen{};
        std::string_view soundClose{};
        bool switchOrder = false;
        int openedOrder = 10;
    };

    static constexpr int kGhostLocation = 99;  // never shared with another thing

    RoomBuilder(platform::SceneObject& root, HouseRoom type, std::string roomAtlas);

    Room& room() const { return *room_; }

    void backdrop(const Backdrop& look);
    // A picture of the room's atlas (or of house-common).
    platform::SceneObject& decor(std::string_view sprite, platform::Vec2 at, int order,
                                 float scale = 1.0f, std::string_view atlas = {});

    // A looping frame animation (a fire).
    platform::SceneObject& animated(std::string_view atlas, platform::Vec2 at, int order,
                                    float fps);

    // The candidates of one hiding place, one per kind (the room's groups gain them).
    std::vector<platform::Ref<ObjectToFind>> place(const Place& piece);
    // The ghost's hiding place: it drifts between the room's spawn points.
    void ghost(platform::Vec2 home, std::vector<platform::Vec2> spawns,
               std::vector<platform::Vec2> drifts, float curvy);

    ObjectToOpen& door(const Door& piece);
    ObjectToOpen& drawer(const Drawer& piece);
    // A curtain, a tablecloth, a lid.
    ObjectToOpen& cover(const Cover& piece);
    MovableObject& movable(std::string_view name, std::string_view sprite, platform::Vec2 at,
                           int order, float left, float right, int incline, bool tutorial,
                           std::string_view atlas = {});
    // A switch that starts on: the running water (a looping animation) stops when it is tapped,
    // and the listed things show.
    ObjectToToggle& toggle(std::string_view name, platform::Vec2 at, platform::Vec2 size,
                           std::string_view waterAtlas, platform::Vec2 waterAt,
                           platform::Vec2 waterScale, int waterOrder,
                           std::vector<platform::Ref<ObjectToFind>> shows, std::string_view loop);
    ObjectToPush& push(std::string_view name, std::string_view sprite, platform::Vec2 at, int order,
                       std::string_view effectAtlas, platform::Vec2 effectAt,
                       std::string_view loop);

    // Every candidate of a hiding place as the doors list them.
    static void append(std::vector<platform::Ref<ObjectToFind>>& to,
                       const std::vector<platform::Ref<ObjectToFind>>& from);

private:
    platform::SceneObject& child(platform::SceneObject& parent, std::string name, platform::Vec2 at,
                                 float z = 0.0f);
    void addCandidate(HouseItem kind, ObjectToFind& candidate);
    std::string placeName(int location, HouseItem kind) const;

    platform::SceneObject* root_;
    Room* room_;
    HouseRoom type_;
    std::string atlas_;
    platform::SceneObject* decorRoot_;
    platform::SceneObject* candidates_;
    platform::SceneObject* interactables_;
    platform::SceneObject* ghostSpawns_;
};

}  // namespace house
