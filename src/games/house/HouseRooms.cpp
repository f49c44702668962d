/*
 * Builds the five rooms of the house as templates: a table maps each room kind to a function that
 * fills a scene root with scenery, hiding places and the furniture that conceals them. Inside such
 * a function the order of calls matters, since a hiding place is made first and the references it
 * returns are then handed to the door, drawer, cover or toggle in front of it. Draw orders do the
 * layering, higher in front, so their numbers have to be read against the neighbouring pieces. The
 * rooms share no mutable state, just an atlas name, a list of kinds and two small helpers. The
 * atlas list at the end goes with the names used in the rooms and has to grow with them.
 */
#include "games/house/HouseRooms.h"

#include <array>

#include "games/house/ObjectToFind.h"
#include "games/house/ObjectToOpen.h"
#include "games/house/RoomBuilder.h"
#include "services/SoundEffectNames.h"

namespace house {

using platform::Color;
using platform::Ref;
using platform::SceneObject;
using services::SoundEffectNames;
using Motion = RoomBuilder::Motion;
using Places = std::vector<Ref<ObjectToFind>>;

namespace {

// Holds pieces that several rooms reuse, such as the window and the lamps. A piece from it has to
// name it, because each builder is given its own room's atlas at construction. The same text must
// stay in the list that atlases() returns.
constexpr std::string_view kCommonAtlas = "house-common";
// Leaves out Ghost as well as Book, so the values allowed are 2, 3, 5, 6 and 7; the ghost is added
// by a call of its own in each room. The vector is filled during static initialization, so a room
// must not be built from another file's static initializer, where the list could still be empty.
const std::vector<HouseItem> kAllButBook = {HouseItem::Butterfly, HouseItem::Frog, HouseItem::Scarf,
                                            HouseItem::Scissors, HouseItem::Socks};

// Assigns whole lists, so whatever either objectsToClose held before is dropped: three drawers
// that exclude one another need lists of two, not a second call with one of this pair. Both
// objects must exist already, which is why callers make the two drawers first and link them
// afterwards.
void closeEachOther(ObjectToOpen& a, ObjectToOpen& b) {
    a.objectsToClose = {Ref<ObjectToOpen>(b)};
    b.objectsToClose = {Ref<ObjectToOpen>(a)};
}

// The pair of curtains hung over a window, hiding what stands on its sill.
void curtains(RoomBuilder& b, platform::Vec2 at, int order, const Places& sill) {
    // The closed and opened areas are equal, so opening does not shrink or move them, unlike the
    // tablecloth or the bathroom curtain. The caller picks the draw order, which must be above the
    // 2 used for things on a sill. The sill's hiding places must be made before this call, as they
    // are passed on as what the curtains show.
    b.cover({.name = "Curtains",
             .atlas = "house-curtain",
             .at = at,
             .closedSize = {2.8f, 2.6f},
             .closedOffset = {0.0f, -1.35f},
             .openedSize = {2.8f, 2.6f},
             .openedOffset = {0.0f, -1.35f},
             .order = order,
             .shows = sill,
             .soundOpen = SoundEffectNames::HouseOpenCurtain,
             .soundClose = SoundEffectNames::HouseCloseCurtain});
}

// The living room: the front door onto the garden, the fireplace, the sofa under the window.
// The first visit's book hides behind the cushion or out on the doorstep, where the two
// tutorial hands point.
void fireplaceRoom(SceneObject& root) {
    // Locations 1 and 4 are the two made without a list of kinds; the other three pass
    // kAllButBook. That is what confines the book to the cushion and the doorstep, so a new hiding
    // place in this room needs the list too. Location numbers are unique within a room, but they
    // do not follow the order of creation.
    RoomBuilder b(root, HouseRoom::Fireplace, "house-fireplace");
    b.backdrop(
        {Color::fromBytes(255, 227, 200), "wall-diamonds", {1, 1, 1, 0.55f}, "floor-planks"});
    b.decor("rug", {3.0f, -2.75f}, -50);
    // The scale of 1.0 is spelled out just to reach the atlas argument behind it. Without the
    // atlas the picture would be looked for under the room's own one.
    b.decor("picture-cat", {-5.9f, 1.7f}, -40, 1.0f, kCommonAtlas);
    b.decor("picture-boat", {6.0f, 1.9f}, -40, 1.0f, kCommonAtlas);
    b.decor("floor-lamp", {5.9f, -1.05f}, 1);
    b.decor("plant", {-6.1f, -1.9f}, 1, 1.0f, kCommonAtlas);
    b.decor("lamp-hanging", {1.1f, 5.2f}, -30, 1.0f, kCommonAtlas);
    b.decor("book-shelf", {-6.0f, 0.3f}, -40, 1.0f, kCommonAtlas);

    // The front door.
    b.decor("entrance", {-3.9f, 0.15f}, 1);
    // The doorstep thing has order 2, between the entrance picture at 1 and the closed door at 3.
    // Giving it 3 or more would let it compete with the door or show in front of it.
    const Places doorstep =
        b.place({.location = 4, .at = {-3.9f, -1.45f}, .order = 2, .initialDelay = 0.4f});
    // From the hinge at x -4.83 a door 1.8 wide reaches to -3.03, so its middle is -3.93, close to
    // the entrance picture at -3.9. Moving the entrance means moving the hinge, the picture and
    // the doorstep place together. This is the one door in the five rooms with the tutorial flag
    // set.
    b.door({.name = "EntranceDoor",
            .atlas = "house-entrance-door",
            .hinge = {-4.83f, 0.1f},
            .width = 1.8f,
            .height = 3.4f,
            .order = 3,
            .shows = doorstep,
            .soundOpen = SoundEffectNames::HouseEntranceDoorOpen,
            .soundClose = SoundEffectNames::HouseEntranceDoorClose,
            .tutorial = true});

    // The fireplace, its clock and the glass cabinet over it.
    b.decor("fireplace", {-1.0f, -0.9f}, 0);
    b.animated("house-fire", {-1.0f, -2.2f}, 1, 10.0f);
    b.decor("mantel-clock", {0.15f, 0.88f}, 2);
    b.decor("wall-cabinet", {-1.3f, 1.75f}, 1);
    const Places cabinet = b.place({.location = 3,
                                    .at = {-1.3f, 1.16f},
                                    .order = 2,
                                    .scale = 0.85f,
                                    .initialDelay = 0.6f,
                                    .kinds = kAllButBook});
    // A glass door leaves its contents in view, so disableOnlyColliders is set: the thing stays
    // visible while shut in but cannot be picked until the door opens. All the doors with the
    // glass atlas set it, and the places behind them use an initial delay of 0.6, longer than the
    // 0.3 or 0.4 behind solid doors and cloth.
    b.door({.name = "GlassCabinet",
            .atlas = "house-door-glass",
            .hinge = {-1.92f, 1.77f},
            .order = 3,
            .shows = cabinet,
            .disableOnlyColliders = true,
            .soundOpen = SoundEffectNames::HouseOpenGlassdoor,
            .soundClose = SoundEffectNames::HouseCloseGlassdoor});

    // The log basket by the hearth.
    b.decor("basket-back", {-2.1f, -1.95f}, 6);
    // Nothing has to be opened here, so the returned references are dropped. The thing has order
    // 7, between the basket's back at 6 and its front at 8, and so looks out from inside. The peek
    // motion is used for such open containers: this basket, the tub and the sink.
    b.place({.location = 5,
             .at = {-2.1f, -1.97f},
             .motion = Motion::Peek,
             .order = 7,
             .scale = 0.85f,
             .kinds = kAllButBook});
    b.decor("basket-front", {-2.1f, -2.3f}, 8);

    // The window with its curtains, over the sofa.
    b.decor("window", {3.0f, 1.7f}, 1, 1.0f, kCommonAtlas);
    // Window, sill place and curtains form a set placed by hand: the curtains hang 1.25 above the
    // window's position (2.95 against 1.7) and the thing stands 0.88 below it (0.82). Shift all
    // three together, or the thing will float off the sill.
    const Places sill = b.place({.location = 2,
                                 .at = {3.0f, 0.82f},
                                 .order = 2,
                                 .scale = 0.85f,
                                 .initialDelay = 0.4f,
                                 .kinds = kAllButBook});
    // The curtains take 4 so that the sofa, at 5, still draws over whatever part of them hangs
    // down behind it.
    curtains(b, {3.0f, 2.95f}, 4, sill);

    // The sofa and the cushion that slides aside.
    b.decor("sofa", {3.0f, -1.55f}, 5);
    // Layers here are sofa 5, thing 6, cushion 7, so the cushion covers the thing until it is
    // moved. No opener receives the references, since sliding the cushion away is what reveals it.
    // Each place behind a movable piece is made this way, with z at 0.2.
    b.place({.location = 1, .at = {2.2f, -1.45f}, .order = 6, .z = 0.2f, .scale = 0.8f});
    // The trailing true is passed for this movable alone; the plant, pillow, laundry basket and
    // board pass false. It pairs with the tutorial flag on the front door, the book's other hiding
    // place.
    b.movable("Cushion", "cushion", {2.2f, -1.15f}, 7, 0.2f, 1.5f, 0, true);

    // Ghosts are not put in ordinary hiding places: each room ends with this call, giving three
    // positions and three further pairs. When adding or removing a position, keep the two lists at
    // the same length, as they are in all five rooms.
    b.ghost({0.0f, 0.5f}, {{-0.6f, 2.4f}, {4.6f, 0.2f}, {0.8f, -0.2f}},
            {{0.3f, -0.15f}, {-0.35f, 0.1f}, {-0.2f, 0.25f}}, 0.35f);
}

// The dining room: a sideboard, the laid table, a chest of drawers with a plant on it.
void diningRoom(SceneObject& root) {
    // No place in this room or in the next three passes a list of kinds, so the restriction that
    // steers the book applies in the living room alone.
    RoomBuilder b(root, HouseRoom::DiningRoom, "house-dining");
    b.backdrop({Color::fromBytes(211, 249, 216), "wall-stripes", {1, 1, 1, 0.45f}, "floor-planks"});
    b.decor("wall-clock", {-3.0f, 1.5f}, 1);
    b.decor("picture-boat", {-5.8f, 1.6f}, -40, 1.0f, kCommonAtlas);
    b.decor("chair", {-5.7f, -1.45f}, 1);
    b.decor("picture-sun", {6.0f, 1.8f}, -40, 1.0f, kCommonAtlas);
    b.decor("lamp-hanging-green", {-1.1f, 5.2f}, -30, 1.0f, kCommonAtlas);

    b.decor("sideboard", {-3.0f, -1.45f}, 0);
    // The things stand 0.62 in from the hinges, in the middle of each door: -4.40 + 0.62 = -3.78
    // on the left and -1.60 - 0.62 = -2.22 on the right. The same offset holds for the wardrobe,
    // the kitchen cupboards and their glass doors, so a moved hinge needs its place moved by the
    // same amount.
    const Places left = b.place(
        {.location = 1, .at = {-3.78f, -1.97f}, .order = 1, .scale = 0.85f, .initialDelay = 0.3f});
    const Places right = b.place(
        {.location = 2, .at = {-2.22f, -1.97f}, .order = 1, .scale = 0.85f, .initialDelay = 0.3f});
    b.door({.name = "SideboardLeft",
            .atlas = "house-door-wood",
            .hinge = {-4.40f, -1.42f},
            .order = 2,
            .shows = left,
            .soundOpen = SoundEffectNames::HouseOpenDoor,
            .soundClose = SoundEffectNames::HouseCloseDoor});
    b.door({.name = "SideboardRight",
            .atlas = "house-door-wood",
            .hinge = {-1.60f, -1.42f},
            .hingeOnRight = true,
            .order = 2,
            .shows = right,
            .soundOpen = SoundEffectNames::HouseOpenDoor,
            .soundClose = SoundEffectNames::HouseCloseDoor});

    // The table: under its cloth there is room to hide.
    b.decor("under-table", {0.9f, -2.45f}, 0);
    const Places underTable = b.place(
        {.location = 5, .at = {0.9f, -2.4f}, .order = 2, .scale = 0.9f, .initialDelay = 0.4f});
    // Opening lifts the cloth instead of sliding it: the height of its area drops from 1.7 to 0.6
    // and the offset rises from -0.85 to -0.25, which leaves the thing at y -2.4 uncovered. The
    // cloth has order 3, over the thing at 2 and below the table top at 4, so its upper edge is
    // tucked under the top.
    b.cover({.name = "Tablecloth",
             .atlas = "house-tablecloth",
             .at = {0.9f, -0.75f},
             .closedSize = {3.3f, 1.7f},
             .closedOffset = {0.0f, -0.85f},
             .openedSize = {3.3f, 0.6f},
             .openedOffset = {0.0f, -0.25f},
             .order = 3,
             .shows = underTable,
             .soundOpen = SoundEffectNames::HouseOpenCurtain,
             .soundClose = SoundEffectNames::HouseCloseCurtain});
    b.decor("table-top", {0.9f, -0.75f}, 4);

    // The chest: opening one drawer shuts the other, they would bump.
    b.decor("chest", {4.2f, -1.2f}, 0);
    // A drawer's thing sits 0.42 below its front: -0.67 - 0.42 = -1.09 above, -1.47 - 0.42 = -1.89
    // below. Each thing draws just over its own front, 4 over 3 and 7 over 6, while the lower
    // front at 6 covers what reaches down from the upper drawer at 4.
    const Places top = b.place(
        {.location = 3, .at = {4.2f, -1.09f}, .order = 4, .scale = 0.7f, .initialDelay = 0.3f});
    const Places bottom = b.place(
        {.location = 4, .at = {4.2f, -1.89f}, .order = 7, .scale = 0.7f, .initialDelay = 0.3f});
    ObjectToOpen& upper = b.drawer({.name = "DrawerTop",
                                    .front = "drawer-front-mint",
                                    .at = {4.2f, -0.67f},
                                    .scale = {0.85f, 1.0f},
                                    .order = 3,
                                    .depth = 0.25f,
                                    .shows = top,
                                    .soundOpen = SoundEffectNames::HouseOpenDrawer,
                                    .soundClose = SoundEffectNames::HouseCloseDrawer});
    ObjectToOpen& lower = b.drawer({.name = "DrawerBottom",
                                    .front = "drawer-front-mint",
                                    .at = {4.2f, -1.47f},
                                    .scale = {0.85f, 1.0f},
                                    .order = 6,
                                    .shows = bottom,
                                    .soundOpen = SoundEffectNames::HouseOpenDrawer,
                                    .soundClose = SoundEffectNames::HouseCloseDrawer});
    closeEachOther(upper, lower);
    // The thing draws over the chest and both drawers at 9, and the plant hides it at 10. Any new
    // piece on the chest has to respect that pair.
    b.place({.location = 7, .at = {4.2f, 0.08f}, .order = 9, .z = 0.2f, .scale = 0.75f});
    b.movable("Plant", "plant", {4.2f, 0.82f}, 10, 1.1f, 0.3f, 0, false, kCommonAtlas);

    b.decor("window", {0.9f, 1.75f}, 1, 1.0f, kCommonAtlas);
    const Places sill = b.place(
        {.location = 6, .at = {0.9f, 0.87f}, .order = 2, .scale = 0.85f, .initialDelay = 0.4f});
    curtains(b, {0.9f, 3.0f}, 3, sill);

    b.ghost({-0.5f, 0.5f}, {{-3.0f, 0.6f}, {2.5f, 2.2f}, {1.5f, 0.3f}},
            {{0.3f, 0.1f}, {-0.3f, -0.15f}, {0.25f, 0.2f}}, 0.3f);
}

// The bedroom: a wardrobe, the bed with its pillow, a bedside table and a toy box.
void bedroom(SceneObject& root) {
    // Draw orders in this room run from -50 for the rug up to 12 for the opened wardrobe doors.
    // The toy box takes 8 to 11 because it stands in front of the bed at 2 and the pillow at 5.
    RoomBuilder b(root, HouseRoom::Bedroom, "house-bedroom");
    b.backdrop({Color::fromBytes(229, 219, 255), "wall-stars", {1, 1, 1, 0.6f}, "floor-carpet"});
    b.decor("rug-round", {1.5f, -2.9f}, -50);
    b.decor("picture-cat", {-0.5f, 1.7f}, -40, 1.0f, kCommonAtlas);
    b.decor("plant", {6.0f, -1.9f}, 1, 1.0f, kCommonAtlas);
    b.decor("bunting", {-1.0f, 3.55f}, -40, 1.0f, kCommonAtlas);

    // The wardrobe: its doors swing out in front of everything once open.
    b.decor("wardrobe", {-3.5f, 0.0f}, 0);
    const Places left = b.place(
        {.location = 1, .at = {-4.14f, -1.39f}, .order = 1, .scale = 0.95f, .initialDelay = 0.3f});
    const Places right = b.place(
        {.location = 2, .at = {-2.86f, -1.39f}, .order = 1, .scale = 0.95f, .initialDelay = 0.3f});
    // Closed, the door needs only 3 to cover its thing at 1. Once open it swings over the
    // neighbouring furniture, so switchOrder raises it to 12, one above the toy box lid at 11, the
    // highest fixed order here. A piece added at 12 or more would cut into the open door.
    b.door({.name = "WardrobeLeft",
            .atlas = "house-wardrobe-door",
            .hinge = {-4.76f, 0.13f},
            .height = 3.3f,
            .order = 3,
            .shows = left,
            .soundOpen = SoundEffectNames::HouseOpenDoor,
            .soundClose = SoundEffectNames::HouseCloseDoor,
            .switchOrder = true,
            .openedOrder = 12});
    b.door({.name = "WardrobeRight",
            .atlas = "house-wardrobe-door",
            .hinge = {-2.24f, 0.13f},
            .height = 3.3f,
            .hingeOnRight = true,
            .order = 3,
            .shows = right,
            .soundOpen = SoundEffectNames::HouseOpenDoor,
            .soundClose = SoundEffectNames::HouseCloseDoor,
            .switchOrder = true,
            .openedOrder = 12});

    // The bedside table's little drawer, and a teddy on top.
    b.decor("bedside", {-1.2f, -1.55f}, 1);
    b.decor("teddy", {-1.2f, -0.24f}, 2);
    // The front is scaled to 0.8 in height, so the usual drop of 0.42 shrinks with it: 0.42 x 0.8
    // is about 0.34, and -1.35 - 0.34 gives -1.69.
    const Places drawer = b.place(
        {.location = 3, .at = {-1.2f, -1.69f}, .order = 4, .scale = 0.6f, .initialDelay = 0.3f});
    b.drawer({.name = "BedsideDrawer",
              .front = "drawer-front-wood",
              .at = {-1.2f, -1.35f},
              .scale = {0.58f, 0.8f},
              .order = 3,
              .shows = drawer,
              .soundOpen = SoundEffectNames::HouseOpenSmalldrawer,
              .soundClose = SoundEffectNames::HouseCloseSmalldrawer});

    // The bed and the pillow that slides down it.
    b.decor("bed", {2.2f, -1.35f}, 2);
    // The bed is 2, the thing 4 and the pillow 5. The thing is scaled down to 0.65 to stay behind
    // the pillow, so a larger scale may let it stick out.
    b.place({.location = 4, .at = {0.9f, -1.35f}, .order = 4, .z = 0.2f, .scale = 0.65f});
    b.movable("Pillow", "pillow", {0.9f, -0.98f}, 5, 0.2f, 1.6f, 8, false);

    // The toy box at the foot of the bed: its lid stands up behind the toys once open.
    b.decor("toybox-inside", {3.6f, -1.52f}, 8);
    const Places toys = b.place(
        {.location = 5, .at = {3.6f, -1.8f}, .order = 9, .scale = 0.8f, .initialDelay = 0.3f});
    b.decor("toybox", {3.6f, -2.05f}, 10);
    // Opening moves the lid's area from 0.3 below its position to 0.8 above it, from y -1.9 to y
    // -0.8, clear of the toys at -1.8. Its order falls from 11 to 7 at the same time, below the
    // box's inside at 8. Without that switch the raised lid would be drawn over the toys at 9.
    b.cover({.name = "ToyboxLid",
             .atlas = "house-toybox-lid",
             .at = {3.6f, -1.6f},
             .closedSize = {2.2f, 1.1f},
             .closedOffset = {0.0f, -0.3f},
             .openedSize = {2.1f, 1.4f},
             .openedOffset = {0.0f, 0.8f},
             .order = 11,
             .shows = toys,
             .soundOpen = SoundEffectNames::HouseOpenDoor,
             .soundClose = SoundEffectNames::HouseCloseDoor,
             .switchOrder = true,
             .openedOrder = 7});

    b.decor("window", {2.2f, 1.8f}, 1, 1.0f, kCommonAtlas);
    const Places sill = b.place(
        {.location = 6, .at = {2.2f, 0.97f}, .order = 2, .scale = 0.85f, .initialDelay = 0.4f});
    curtains(b, {2.2f, 3.05f}, 3, sill);

    b.ghost({0.5f, 0.5f}, {{-0.7f, 0.4f}, {4.3f, 1.6f}, {1.0f, 2.4f}},
            {{0.3f, 0.12f}, {-0.3f, -0.2f}, {0.2f, -0.25f}}, 0.3f);
}

// The bathroom: the tub under a running shower, the sink with its tap, a mirror cabinet, the
// laundry basket and a window with a spotty curtain.
void bathroom(SceneObject& root) {
    RoomBuilder b(root, HouseRoom::Bathroom, "house-bathroom");
    b.backdrop({Color::fromBytes(208, 235, 255), "wall-tiles", {1, 1, 1, 0.5f}, "floor-checker"});
    b.decor("towel-rail", {-5.8f, 0.9f}, 1);
    b.decor("lamp-hanging-green", {-0.8f, 5.2f}, -30, 1.0f, kCommonAtlas);

    // The tub: a thing sits in it once the shower is turned off.
    b.decor("shower-head", {-4.0f, 1.0f}, 0);
    b.decor("tub-back", {-2.9f, -0.74f}, 1);
    // The place starts inactive, so that nothing can be found in the tub while the water runs; the
    // shower toggle below is given the references and brings the thing out. Layers are tub back 1,
    // thing 2, water 3, tub front 4 and duck 5, which keeps both the thing and the water inside
    // the tub.
    const Places tub = b.place({.location = 1,
                                .at = {-3.7f, -0.96f},
                                .motion = Motion::Peek,
                                .order = 2,
                                .scale = 0.85f,
                                .initialDelay = 0.3f,
                                .activeAtStart = false});
    b.toggle("Shower", {-3.8f, 0.8f}, {1.0f, 1.4f}, "house-shower-water", {-4.3f, 1.7f},
             {1.0f, 1.0f}, 3, tub, SoundEffectNames::HouseShowerLoop);
    b.decor("tub", {-2.9f, -1.7f}, 4);
    b.decor("duck", {-2.0f, -0.75f}, 5);

    // The sink: a thing sits in the basin once the tap is turned off.
    b.decor("sink-back", {1.6f, 0.39f}, 4);
    // Works like the tub, one set of layers higher: sink back 4, thing 5, water 6, cabinet 7. The
    // cabinet must stay above the thing, since it forms the front of the basin and hides the lower
    // half.
    const Places basin = b.place({.location = 3,
                                  .at = {1.45f, -0.06f},
                                  .motion = Motion::Peek,
                                  .order = 5,
                                  .scale = 0.75f,
                                  .initialDelay = 0.3f,
                                  .activeAtStart = false});
    b.toggle("Tap", {1.6f, 0.55f}, {1.0f, 0.6f}, "house-tap-water", {1.92f, 0.55f}, {1.0f, 0.6f}, 6,
             basin, SoundEffectNames::HouseWaterLoop);
    b.decor("sink-cabinet", {1.6f, -1.25f}, 7);
    // The sink drawer continues the same stack, its front at 8 over the cabinet at 7 and its thing
    // at 9. The drop is again 0.42, from -1.78 to -2.2.
    const Places drawer = b.place(
        {.location = 4, .at = {1.6f, -2.2f}, .order = 9, .scale = 0.75f, .initialDelay = 0.3f});
    b.drawer({.name = "SinkDrawer",
              .front = "drawer-front-sea",
              .at = {1.6f, -1.78f},
              .order = 8,
              .shows = drawer,
              .soundOpen = SoundEffectNames::HouseBathroomDrawerOpen,
              .soundClose = SoundEffectNames::HouseBathroomDrawerClose});

    // The mirror cabinet: what is inside shows through the glass, but it must be opened.
    b.decor("mirror-cabinet", {1.6f, 1.75f}, 1);
    const Places mirror = b.place(
        {.location = 5, .at = {1.6f, 1.16f}, .order = 2, .scale = 0.85f, .initialDelay = 0.6f});
    b.door({.name = "MirrorCabinet",
            .atlas = "house-door-glass",
            .hinge = {0.98f, 1.77f},
            .order = 3,
            .shows = mirror,
            .disableOnlyColliders = true,
            .soundOpen = SoundEffectNames::HouseOpenGlassdoor,
            .soundClose = SoundEffectNames::HouseCloseGlassdoor});

    // The laundry basket slides aside.
    b.place({.location = 6, .at = {4.0f, -2.45f}, .order = 5, .z = 0.2f, .scale = 0.8f});
    // The basket at 6 covers the thing at 5, which is placed lower, at y -2.45 against -1.7, so
    // that it stands on the floor once the basket has gone.
    b.movable("LaundryBasket", "laundry-basket", {4.0f, -1.7f}, 6, 0.4f, 1.0f, 0, false);

    // The window's curtain slides to the right.
    b.decor("window", {3.6f, 1.75f}, 1, 1.0f, kCommonAtlas);
    const Places sill = b.place(
        {.location = 2, .at = {3.6f, 0.92f}, .order = 2, .scale = 0.85f, .initialDelay = 0.4f});
    // The single curtain gathers at one side: its area narrows from 2.4 to 0.9 and shifts 0.85 to
    // the right, to x 3.6 + 0.85 = 4.45. It then covers about 4.0 to 4.9 and leaves the thing at
    // 3.6 free to be touched.
    b.cover({.name = "WindowCurtain",
             .atlas = "house-shower-curtain",
             .at = {3.6f, 3.0f},
             .closedSize = {2.4f, 2.7f},
             .closedOffset = {0.0f, -1.45f},
             .openedSize = {0.9f, 2.7f},
             .openedOffset = {0.85f, -1.45f},
             .order = 3,
             .shows = sill,
             .soundOpen = SoundEffectNames::HouseOpenCurtain,
             .soundClose = SoundEffectNames::HouseCloseCurtain});

    b.ghost({0.0f, 0.5f}, {{0.0f, 0.3f}, {-2.5f, 2.3f}, {3.9f, -0.4f}},
            {{0.25f, 0.15f}, {0.3f, -0.2f}, {-0.3f, 0.2f}}, 0.3f);
}

// The kitchen: the fridge, the counter with its cupboards and drawers, the tap, the kettle on
// the stove and glass cupboards on the wall.
void kitchen(SceneObject& root) {
    RoomBuilder b(root, HouseRoom::Kitchen, "house-kitchen");
    b.backdrop(
        {Color::fromBytes(255, 243, 191), "wall-dots", {1, 1, 1, 0.55f}, "floor-terracotta"});
    b.decor("picture-sun", {2.9f, 1.8f}, -40, 1.0f, kCommonAtlas);
    b.decor("plant", {6.0f, -1.9f}, 1, 1.0f, kCommonAtlas);
    b.decor("lamp-hanging", {1.5f, 5.2f}, -30, 1.0f, kCommonAtlas);
    b.decor("picture-cat", {-6.0f, 1.6f}, -40, 1.0f, kCommonAtlas);

    b.decor("fridge", {-4.0f, -0.35f}, 0);
    // The wide door has its own measure: from the hinge at -4.87, half of 1.7 leads to -4.02, the
    // middle of the fridge, so the thing stands at -4.0 instead of the usual 0.62 from the hinge.
    const Places fridge = b.place(
        {.location = 1, .at = {-4.0f, -0.38f}, .order = 1, .scale = 0.8f, .initialDelay = 0.3f});
    b.door({.name = "FridgeDoor",
            .atlas = "house-fridge-door",
            .hinge = {-4.87f, -0.3f},
            .width = 1.7f,
            .height = 3.4f,
            .order = 3,
            .shows = fridge,
            .soundOpen = SoundEffectNames::HouseFridgeOpen,
            .soundClose = SoundEffectNames::HouseFridgeClose});

    b.decor("counter", {0.0f, -1.45f}, 0);
    const Places a = b.place(
        {.location = 2, .at = {-1.68f, -2.11f}, .order = 1, .scale = 0.85f, .initialDelay = 0.3f});
    const Places c = b.place(
        {.location = 3, .at = {-0.22f, -2.11f}, .order = 1, .scale = 0.85f, .initialDelay = 0.3f});
    b.door({.name = "CupboardLeft",
            .atlas = "house-door-white",
            .hinge = {-2.30f, -1.58f},
            .order = 3,
            .shows = a,
            .soundOpen = SoundEffectNames::HouseKitchenCabinetOpen,
            .soundClose = SoundEffectNames::HouseKitchenCabinetClose});
    b.door({.name = "CupboardRight",
            .atlas = "house-door-white",
            .hinge = {0.40f, -1.58f},
            .hingeOnRight = true,
            .order = 3,
            .shows = c,
            .soundOpen = SoundEffectNames::HouseKitchenCabinetOpen,
            .soundClose = SoundEffectNames::HouseKitchenCabinetClose});
    // The lower drawer is location 7 because 5 and 6 belong to the glass cupboards. As in the
    // dining room, the orders interleave, front 4, thing 5, front 7, thing 8, so the lower front
    // covers the upper thing where they overlap.
    const Places top = b.place(
        {.location = 4, .at = {1.5f, -1.61f}, .order = 5, .scale = 0.7f, .initialDelay = 0.3f});
    const Places bottom = b.place(
        {.location = 7, .at = {1.5f, -2.33f}, .order = 8, .scale = 0.7f, .initialDelay = 0.3f});
    ObjectToOpen& upper = b.drawer({.name = "DrawerTop",
                                    .front = "drawer-front-cream",
                                    .at = {1.5f, -1.19f},
                                    .order = 4,
                                    .depth = 0.25f,
                                    .shows = top,
                                    .soundOpen = SoundEffectNames::HouseOpenDrawer,
                                    .soundClose = SoundEffectNames::HouseCloseDrawer});
    ObjectToOpen& lower = b.drawer({.name = "DrawerBottom",
                                    .front = "drawer-front-cream",
                                    .at = {1.5f, -1.91f},
                                    .order = 7,
                                    .shows = bottom,
                                    .soundOpen = SoundEffectNames::HouseOpenDrawer,
                                    .soundClose = SoundEffectNames::HouseCloseDrawer});
    closeEachOther(upper, lower);
    b.decor("tap", {1.5f, -0.29f}, 2);
    // This tap is just a plaything: its list of places is empty, so turning it off reveals
    // nothing, unlike the bathroom tap. The water has order 1, between the counter at 0 and the
    // tap picture at 2, and therefore seems to come from behind the spout.
    b.toggle("Tap", {1.4f, -0.25f}, {0.8f, 0.7f}, "house-tap-water", {1.25f, -0.25f}, {1.0f, 0.28f},
             1, {}, SoundEffectNames::HouseWaterLoop);
    b.decor("fruit-bowl", {0.2f, -0.22f}, 2);

    b.decor("stove", {3.7f, -1.35f}, 0);
    // The kettle hides nothing either. Its steam is placed separately, 0.4 to the right of the
    // kettle and 0.19 above it, so it has to be moved along with the kettle.
    b.push("Kettle", "kettle", {3.4f, 0.15f}, 2, "house-steam", {3.8f, 0.34f},
           SoundEffectNames::HouseKettleLoop);

    b.decor("upper-cabinet", {-0.5f, 1.6f}, 0);
    const Places glassLeft = b.place(
        {.location = 5, .at = {-1.18f, 1.11f}, .order = 1, .scale = 0.8f, .initialDelay = 0.6f});
    const Places glassRight = b.place(
        {.location = 6, .at = {0.18f, 1.11f}, .order = 1, .scale = 0.8f, .initialDelay = 0.6f});
    b.door({.name = "GlassLeft",
            .atlas = "house-door-glass",
            .hinge = {-1.8f, 1.62f},
            .order = 3,
            .shows = glassLeft,
            .disableOnlyColliders = true,
            .soundOpen = SoundEffectNames::HouseOpenGlassdoor,
            .soundClose = SoundEffectNames::HouseCloseGlassdoor});
    b.door({.name = "GlassRight",
            .atlas = "house-door-glass",
            .hinge = {0.8f, 1.62f},
            .hingeOnRight = true,
            .order = 3,
            .shows = glassRight,
            .disableOnlyColliders = true,
            .soundOpen = SoundEffectNames::HouseOpenGlassdoor,
            .soundClose = SoundEffectNames::HouseCloseGlassdoor});

    // The board at 4 hides the thing at 3, both in front of the counter at 0. This is the eighth
    // location, the most of any room.
    b.place({.location = 8, .at = {-2.0f, -0.6f}, .order = 3, .z = 0.2f, .scale = 0.7f});
    b.movable("Board", "board", {-2.0f, 0.23f}, 4, 0.2f, 1.3f, 0, false);

    b.ghost({0.5f, 0.5f}, {{-2.2f, 2.3f}, {2.6f, 1.0f}, {-0.8f, -0.3f}},
            {{0.3f, -0.2f}, {-0.25f, 0.15f}, {0.2f, 0.2f}}, 0.3f);
}

}  // namespace

// Returns a reference to a template that lives until the program ends, so callers may keep it. The
// table is made at the first call, and each entry holds a function to build the room, not a
// finished room.
const platform::ObjectTemplate& HouseRooms::of(HouseRoom room) {
    // Entries must stand in the order of HouseRoom's values, since the room is used as the index:
    // Bedroom is 2 and so picks the third entry. Swapping two entries would compile and build the
    // wrong room. A new room needs a new enum value, a higher kHouseRoomCount and an entry here.
    static const std::array<platform::ObjectTemplate, kHouseRoomCount> rooms = {
        platform::ObjectTemplate("Fireplace", fireplaceRoom),
        platform::ObjectTemplate("DiningRoom", diningRoom),
        platform::ObjectTemplate("Bedroom", bedroom),
        platform::ObjectTemplate("Bathroom", bathroom),
        platform::ObjectTemplate("Kitchen", kitchen),
    };
    // There is no range check, so a value outside 0 to 4, for instance one cast from a stored
    // integer, would read past the table.
    return rooms[static_cast<std::size_t>(room)];
}

// Makes a new list at each call. The first 20 names are those the room functions use directly, and
// a new one used there has to be added here by hand. The other 13 belong to the things themselves:
// a peek and a hop atlas for each of six kinds, and a single float atlas for the ghost.
std::vector<std::string> HouseRooms::atlases() {
    return {
        "house-common",         "house-fireplace",    "house-dining",         "house-bedroom",
        "house-bathroom",       "house-kitchen",      "house-fire",           "house-curtain",
        "house-door-wood",      "house-door-white",   "house-door-glass",     "house-wardrobe-door",
        "house-entrance-door",  "house-fridge-door",  "house-toybox-lid",     "house-tablecloth",
        "house-shower-curtain", "house-tap-water",    "house-shower-water",   "house-steam",
        "house-book-peek",      "house-book-hop",     "house-butterfly-peek", "house-butterfly-hop",
        "house-frog-peek",      "house-frog-hop",     "house-scarf-peek",     "house-scarf-hop",
        "house-scissors-peek",  "house-scissors-hop", "house-socks-peek",     "house-socks-hop",
        "house-ghost-float"};
}

}  // namespace house
