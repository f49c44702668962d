/*
 * Assembles a room's object tree in code, from the backdrop to the doors, drawers and hiding
 * places. The constructor adds the Room and its containers, and the other methods hang pieces
 * under them. Hiding places become inactive candidates, each with a template from which the Room
 * later makes the real thing. Their references are passed on to the doors, drawers, covers and
 * toggles that reveal them, so a place has to be built before the piece that hides it. Where an
 * atlas is not found, the piece is still built, but without its frames.
 */
#include "games/house/RoomBuilder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "games/house/Ghost.h"
#include "games/house/GhostSpawnPosition.h"
#include "games/house/MovableObject.h"
#include "games/house/ObjectToFind.h"
#include "games/house/ObjectToOpen.h"
#include "games/house/ObjectToPush.h"
#include "games/house/ObjectToToggle.h"
#include "games/house/RendererFollower.h"
#include "games/house/Room.h"
#include "games/house/TutorialHouse.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SpriteAnimator.h"
#include "services/SpriteBounds.h"

namespace house {

using platform::Ref;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr std::string_view kCommon = "house-common";
// Shared by the hidden things and the opening of doors and covers, so a change here alters the
// pace of both.
constexpr float kThingFps = 12.5f;
// Used for the ghost's body and for its spawn points, so both agree on one drawing order.
constexpr int kGhostOrder = 40;
// Taps go to the nearest collider (lowest z): the things (0.1, or 0.2 behind what slides) come
// before the doors and covers, and what slides (always at 0) before what hides behind it.
constexpr float kDoorDepth = 0.3f;

std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// What a hiding place's candidate and every thing made from it share.
struct ThingSettings {
    HouseItem kind = HouseItem::None;
    // Shared by all kinds that can hide at one spot, which is how the Room knows that the spot is
    // taken.
    int location = 0;
    RoomBuilder::Motion motion = RoomBuilder::Motion::Hop;
    int order = 0;
    float initialDelay = 2.0f;
    bool activeAtStart = true;
    std::string animation;  // unique in its room: it names the hiding place for the doors
};

// A kind named Frog gives "house-frog-peek" when it peeks and "house-frog-hop" for any other
// motion.
std::string thingAtlas(const ThingSettings& s) {
    return "house-" + lowercase(houseItemName(s.kind)) +
           (s.motion == RoomBuilder::Motion::Peek ? "-peek" : "-hop");
}

// Runs on the candidate and again on each thing made from it, so both carry the same name and
// location. The Room's match between the two rests on this.
void configure(ObjectToFind& thing, const ThingSettings& s) {
    thing.ItemType = s.kind;
    thing.LocationInRoom = s.location;
    thing.ActiveAtStart = s.activeAtStart;
    thing.animationName = s.animation;
    thing.animationSpeed = kThingFps;
    thing.InitialAnimationDelay = s.initialDelay;
    // Peeks now and then to catch the eye; once seen it can be tapped at any time, as a small
    // child expects.
    thing.DisableCollidersOnAnimationEnd = false;
    thing.MinDelayAnimation = 2.5f;
    thing.MaxDelayAnimation = 5.0f;
    if (s.kind == HouseItem::Ghost) {
        thing.LoopAnimation = true;
        thing.HideOnAnimationEnd = true;  // the ghost shows itself
    }
}

// Runs each time the template is instantiated. It builds at full size around the pivot; the
// place's position and scale are applied afterwards by the Room.
void buildThing(SceneObject& root, const ThingSettings& s) {
    platform::Engine& engine = root.engine();
    auto& finder = root.addComponent<ObjectToFind>();
    configure(finder, s);
    const std::string atlasName = thingAtlas(s);
    auto& renderer = root.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(s.order);
    auto& animator = root.addComponent<services::SpriteAnimator>();
    if (auto atlas = platform::Atlases::of(engine).find(atlasName)) {
        animator.spriteAtlases = {atlas};
        // Registered under the same name that configure gave to animationName, so the two must
        // change together.
        animator.AddAnimation(s.animation, atlasName, false, kThingFps);
        renderer.setSprite(atlas->frame(2));  // its resting look until it first peeks
    }
    auto& box = root.addComponent<platform::BoxCollider2D>();
    if (s.motion == RoomBuilder::Motion::Peek) {
        // The box reaches from 0.83 to 2.33 above the pivot. As place() lowers a peeking pivot by
        // 0.92, at scale 1 it starts 0.09 below the edge and ends 1.41 above it.
        box.setSize({1.25f, 1.5f});
        box.setOffset({0.0f, 1.58f});
    } else {
        // A hopping thing stands on its pivot, so its box runs from 0.02 to 1.22 above it.
        box.setSize({1.2f, 1.2f});
        box.setOffset({0.0f, 0.62f});
    }
}

// The picture sits on a child called Body while the collider and controller sit on the root. The
// clips can then shrink and stretch the picture without changing the tap area.
void buildGhost(SceneObject& root, const ThingSettings& s) {
    platform::Engine& engine = root.engine();
    auto& finder = root.addComponent<ObjectToFind>();
    configure(finder, s);
    auto& box = root.addComponent<platform::BoxCollider2D>();
    box.setSize({1.25f, 1.3f});

    SceneObject& body = engine.createObject("Body", &root);
    auto& renderer = body.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(kGhostOrder);
    auto& animator = body.addComponent<services::SpriteAnimator>();
    if (auto atlas = platform::Atlases::of(engine).find("house-ghost-float")) {
        animator.spriteAtlases = {atlas};
        animator.AddAnimation(s.animation, "house-ghost-float", true, 10.0f);
        renderer.setSprite(atlas->frame(1));
    }

    // Writes only the alpha, so a clip can fade the body without touching the rest of its colour.
    auto alpha = [](SceneObject& o, const float& a) {
        if (auto* r = o.getComponent<platform::SpriteRenderer>()) {
            r->setColor(r->color().withAlpha(a));
        }
    };
    using Clip = platform::AnimationClip;
    auto hidden = std::make_shared<Clip>("hidden", 0.1f, true);
    // Hidden means scaled to nothing; the object itself stays active, so its controller can still
    // react to a trigger.
    hidden->localScale("Body", {{0.0f, {0, 0, 1}}});
    auto appear = std::make_shared<Clip>("appear", 0.5f);
    // Grows past full size to 1.15 at 0.3 s and settles at 1 by 0.5 s. The fade is complete at the
    // peak, so the settling is seen at full strength.
    appear
        ->localScale("Body",
                     {{0.0f, {0.2f, 0.2f, 1}}, {0.3f, {1.15f, 1.15f, 1}}, {0.5f, {1, 1, 1}}})
        .key<float>("Body", alpha, {{0.0f, 0.0f}, {0.3f, 1.0f}});
    auto shown = std::make_shared<Clip>("shown", 1.0f, true);
    // Holds both scale and alpha at full, the values on which "appear" ends and "disappear"
    // begins, so the joins do not jump.
    shown->localScale("Body", {{0.0f, {1, 1, 1}}}).key<float>("Body", alpha, {{0.0f, 1.0f}});
    auto disappear = std::make_shared<Clip>("disappear", 0.5f);
    disappear
        ->localScale("Body", {{0.0f, {1, 1, 1}}, {0.15f, {1.2f, 0.9f, 1}}, {0.5f, {0.1f, 0.1f, 1}}})
        .key<float>("Body", alpha, {{0.0f, 1.0f}, {0.5f, 0.0f}})
        .event(0.5f, "ResetGhost");
    auto& controller = root.addComponent<platform::AnimationController>();
    controller.addState("hidden", hidden)
        .addState("appear", appear)
        .addState("shown", shown)
        .addState("disappear", disappear);
    // Being reachable from any state, "appear" can also interrupt a ghost that is still vanishing.
    controller.addTransition(std::string(platform::AnimationController::kAnyState), "appear")
        .onTrigger("Appear");
    controller.addTransition("appear", "shown").afterExitTime(1.0f);
    // Lets a ghost be sent away while it is still arriving, without first reaching "shown". From
    // "hidden" there is no such transition.
    controller.addTransition("appear", "disappear").onTrigger("Disappear");
    controller.addTransition("shown", "disappear").onTrigger("Disappear");
    root.addComponent<Ghost>();
}

// One template per hiding place and kind, made once and kept: every level builds its things
// from it afresh.
std::shared_ptr<const platform::ObjectTemplate> templateFor(const ThingSettings& s) {
    // The name is the whole key, so the first settings seen for a name decide its template. A
    // later call with the same name but another order or motion gets the stored one. A std::map
    // keeps the reference below valid.
    static std::map<std::string, std::shared_ptr<const platform::ObjectTemplate>> made;
    auto& entry = made[s.animation];
    if (!entry) {
        const std::string name = std::string(houseItemName(s.kind));
        if (s.kind == HouseItem::Ghost) {
            // The settings are captured by value, since the template outlives the caller's local
            // copy.
            entry = std::make_shared<platform::ObjectTemplate>(
                name, [s](SceneObject& root) { buildGhost(root, s); });
        } else {
            entry = std::make_shared<platform::ObjectTemplate>(
                name, [s](SceneObject& root) { buildThing(root, s); });
        }
    }
    return entry;
}

// A door or a cover: a collider for each state, opening with its "open" clip.
template <class Piece>
ObjectToOpen& openable(SceneObject& o, Room& room, const Piece& piece, Vec2 closedSize,
                       Vec2 closedOffset, Vec2 openedSize, Vec2 openedOffset) {
    auto& closed = o.addComponent<platform::BoxCollider2D>();
    closed.setSize(closedSize);
    closed.setOffset(closedOffset);
    auto& opened = o.addComponent<platform::BoxCollider2D>();
    opened.setSize(openedSize);
    opened.setOffset(openedOffset);
    auto& thing = o.addComponent<ObjectToOpen>();
    thing.CurrentRoom = room;
    // Has to be the name under which door() and cover() register their opening clip.
    thing.animationName = "open";
    thing.closedCollider = closed;
    thing.openedCollider = opened;
    // These are candidates; the Room turns them into spawned things by name when the piece opens
    // or closes.
    thing.objectsToShow = piece.shows;
    thing.disableOnlyColliders = piece.disableOnlyColliders;
    thing.SoundOnOpen = std::string(piece.soundOpen);
    thing.SoundOnClose = std::string(piece.soundClose);
    thing.SwitchOrder = piece.switchOrder;
    thing.ClosedOrder = piece.order;
    thing.OpenedOrder = piece.openedOrder;
    // Both states share one depth, so opening changes the drawing order at most and not the order
    // in which taps are tested.
    thing.ClosedZIndex = kDoorDepth;
    thing.OpenedZIndex = kDoorDepth;
    return thing;
}

}  // namespace

// Keeps plain pointers to the root and the objects made under it and owns none of them, so the
// tree must outlive the builder.
RoomBuilder::RoomBuilder(SceneObject& root, HouseRoom type, std::string roomAtlas)
    : root_(&root), type_(type), atlas_(std::move(roomAtlas)) {
    room_ = &root.addComponent<Room>();
    room_->RoomType = type;
    platform::Engine& engine = root.engine();
    decorRoot_ = &engine.createObject("Furniture", &root);
    interactables_ = &engine.createObject("ObjectsToOpen", &root);
    candidates_ = &engine.createObject("HidingPlaces", &root);
    candidates_->setActive(false);  // settings only: the things are made from them
    SceneObject& things = engine.createObject("ObjectsToFind", &root);
    ghostSpawns_ = &engine.createObject("GhostSpawnPositions", &root);
    room_->ObjectsToFindContainer = things;
    room_->ObjectsInteractableContainer = *interactables_;
    room_->GhostSpawnPositionsContainer = *ghostSpawns_;
}

// The position is local to the parent. The z value decides which collider a tap reaches, while
// drawing is layered separately by sorting order.
SceneObject& RoomBuilder::child(SceneObject& parent, std::string name, Vec2 at, float z) {
    SceneObject& o = root_->engine().createObject(std::move(name), &parent);
    o.transform().setLocalPosition({at.x, at.y, z});
    return o;
}

SceneObject& RoomBuilder::decor(std::string_view sprite, Vec2 at, int order, float scale,
                                std::string_view atlas) {
    // Furniture gets no collider here; 0.5 places it behind the doors and the things.
    SceneObject& o = child(*decorRoot_, std::string(sprite), at, 0.5f);
    o.transform().setLocalScale({scale, scale, 1.0f});
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(order);
    // Without an atlas argument the sprite comes from the room's own atlas.
    renderer.setSprite(
        platform::Atlases::of(root_->engine()).sprite(atlas.empty() ? atlas_ : atlas, sprite));
    return o;
}

SceneObject& RoomBuilder::animated(std::string_view atlas, Vec2 at, int order, float fps) {
    SceneObject& o = child(*decorRoot_, std::string(atlas), at, 0.5f);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(order);
    auto& animator = o.addComponent<services::SpriteAnimator>();
    if (auto frames = platform::Atlases::of(root_->engine()).find(atlas)) {
        animator.spriteAtlases = {frames};
        animator.firstAnimationAtlasName = std::string(atlas);
        animator.firstAnimationSpeed = fps;
        // Gives the renderer a picture straight away, before the animator has set a frame.
        renderer.setSprite(frames->frame(1));
    }
    return o;
}

void RoomBuilder::backdrop(const Backdrop& look) {
    platform::Atlases& atlases = platform::Atlases::of(root_->engine());
    SceneObject& backdrop = child(*root_, "Backdrop", {}, 2.0f);
    backdrop.setSiblingIndex(0);
    // Wide and tall enough for every screen from 4:3 to 19.5:9 (at most 18.7 × 10.2 units).
    constexpr float kLeft = -10.0f, kRight = 10.0f, kTop = 5.6f, kBottom = -5.6f;
    // Scales a sprite to an exact size in units: one 4 units wide that must cover 20 gets an x
    // scale of 5. If the sprite is not found the scale is left alone, as there is no size to
    // divide by.
    auto stretched = [&](const char* name, std::string_view sprite, Vec2 centre, Vec2 size,
                         int order, platform::Color tint) {
        SceneObject& o = child(backdrop, name, centre);
        auto& r = o.addComponent<platform::SpriteRenderer>();
        r.setSprite(atlases.sprite(kCommon, sprite));
        r.setSortingOrder(order);
        r.setColor(tint);
        if (const auto& s = r.sprite()) {
            o.transform().setLocalScale({size.x / s->size().x, size.y / s->size().y, 1.0f});
        }
    };
    // With floorY at -2.5 the wall is 8.1 high and centred at 1.55, so it runs from the floor line
    // up to 5.6.
    const float wallHeight = kTop - look.floorY;
    stretched("Wall", "wall", {0.0f, look.floorY + wallHeight * 0.5f}, {kRight - kLeft, wallHeight},
              -100, look.wall);
    // Tiles of wallpaper and floor, 2 × 2 and 2 × 1.2 units.
    const auto pattern = atlases.sprite(kCommon, look.pattern);
    // Centres run from -9 to 9, giving ten columns that meet the edges exactly.
    for (float x = kLeft + 1.0f; x < kRight; x += 2.0f) {
        // Continues while a tile's lower edge is below the top, so the last row may overshoot but
        // leaves no gap. With floorY at -2.5 there are five rows, centred from -1.5 to 6.5.
        for (float y = look.floorY + 1.0f; y - 1.0f < kTop; y += 2.0f) {
            SceneObject& tile = child(backdrop, "Pattern", {x, y});
            auto& r = tile.addComponent<platform::SpriteRenderer>();
            r.setSprite(pattern);
            r.setSortingOrder(-99);
            r.setColor(look.patternTint);
            if (pattern) {
                // Fitted by width alone, so the pattern must be square to fill its 2 × 2 cell.
                const float fit = 2.0f / pattern->size().x;
                tile.transform().setLocalScale({fit, fit, 1.0f});
            }
        }
    }
    const auto floor = atlases.sprite(kCommon, look.floor);
    for (float x = kLeft + 1.0f; x < kRight; x += 2.0f) {
        // Works downwards from the floor line until a tile's top edge passes the bottom. With
        // floorY at -2.5 the centres are -3.1, -4.3 and -5.5. These tiles are not scaled, so the
        // art itself must measure 2 × 1.2 units.
        for (float y = look.floorY - 0.6f; y + 0.6f > kBottom; y -= 1.2f) {
            SceneObject& tile = child(backdrop, "Floor", {x, y});
            auto& r = tile.addComponent<platform::SpriteRenderer>();
            r.setSprite(floor);
            r.setSortingOrder(-98);
        }
    }
    // Its upper edge lies exactly on the floor line, so the shade falls on the first 0.64 units of
    // floor and not on the wall.
    stretched("FloorShade", "floor-shade", {0.0f, look.floorY - 0.32f}, {kRight - kLeft, 0.64f},
              -97, platform::Color::white());
    // Spans from 0.1 below the floor line to 0.3 above it and is drawn last of the backdrop, which
    // covers the seam between wall and floor.
    stretched("Skirting", "skirting", {0.0f, look.floorY + 0.1f}, {kRight - kLeft, 0.4f}, -96,
              platform::Color::white());
}

// Gives names such as "kitchen-3-frog". The name serves as object name, animation name and
// template key, so a location number must not be used twice for one kind in a room type.
std::string RoomBuilder::placeName(int location, HouseItem kind) const {
    return lowercase(houseRoomName(type_)) + "-" + std::to_string(location) + "-" +
           lowercase(houseItemName(kind));
}

// Keeps one group for each kind, in order of first use. The order of the building calls thus
// settles the group and place numbers that the Room hands out.
void RoomBuilder::addCandidate(HouseItem kind, ObjectToFind& candidate) {
    for (Room::AnimatedObjects& group : room_->ObjectsToFind) {
        if (group.ItemsType == kind) {
            group.Objects.emplace_back(candidate);
            return;
        }
    }
    room_->ObjectsToFind.push_back({kind, {Ref<ObjectToFind>(candidate)}});
}

// Returns the new candidates so that the caller can pass them on as the "shows" of a door, drawer
// or cover.
std::vector<Ref<ObjectToFind>> RoomBuilder::place(const Place& piece) {
    std::vector<HouseItem> kinds = piece.kinds;
    // An empty list stands for the six everyday kinds; the ghost is not among them and has its own
    // method.
    if (kinds.empty()) {
        kinds = {HouseItem::Book,  HouseItem::Butterfly, HouseItem::Frog,
                 HouseItem::Scarf, HouseItem::Scissors,  HouseItem::Socks};
    }
    // A peeking thing rests with its top just over the edge it hides behind.
    Vec2 pivot = piece.at;
    if (piece.motion == Motion::Peek) {
        // The drop follows the scale: at 0.5 the pivot goes down by 0.46.
        pivot.y -= 0.92f * piece.scale;
    }
    std::vector<Ref<ObjectToFind>> made;
    // All kinds of one place share its spot and location number, so normally just one of them gets
    // reserved there.
    for (HouseItem kind : kinds) {
        ThingSettings settings;
        settings.kind = kind;
        settings.location = piece.location;
        settings.motion = piece.motion;
        settings.order = piece.order;
        settings.initialDelay = piece.initialDelay;
        settings.activeAtStart = piece.activeAtStart;
        settings.animation = placeName(piece.location, kind);
        SceneObject& o = child(*candidates_, settings.animation, pivot, piece.z);
        // This scale reaches the made thing through Room::InstantiateObject; the template does not
        // know it.
        o.transform().setLocalScale({piece.scale, piece.scale, 1.0f});
        // The candidate carries settings but no renderer or collider; those belong to what its
        // template builds.
        auto& candidate = o.addComponent<ObjectToFind>();
        configure(candidate, settings);
        candidate.Template = templateFor(settings);
        addCandidate(kind, candidate);
        made.emplace_back(candidate);
    }
    return made;
}

// Registers a single ghost candidate and the points where it may show itself. The order is left
// unset because buildGhost uses its own constant.
void RoomBuilder::ghost(Vec2 home, std::vector<Vec2> spawns, std::vector<Vec2> drifts,
                        float curvy) {
    ThingSettings settings;
    settings.kind = HouseItem::Ghost;
    settings.location = kGhostLocation;
    settings.animation = placeName(kGhostLocation, HouseItem::Ghost);
    // At -1 the ghost comes before everything else built here when a tap is tested.
    SceneObject& o = child(*candidates_, settings.animation, home, -1.0f);
    auto& candidate = o.addComponent<ObjectToFind>();
    configure(candidate, settings);
    candidate.Template = templateFor(settings);
    addCandidate(HouseItem::Ghost, candidate);
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        SceneObject& point =
            child(*ghostSpawns_, "Spawn" + std::to_string(i + 1), spawns[i], -1.0f);
        auto& spawn = point.addComponent<GhostSpawnPosition>();
        // A list of drifts shorter than the spawns is allowed: with three spawns and two drifts,
        // Spawn3 gets a zero movement.
        spawn.Movement = i < drifts.size() ? drifts[i] : Vec2{};
        spawn.CurvyMovement = curvy;
        spawn.SortOrder = kGhostOrder;
    }
}

// Joins the results of several place() calls so that one piece can reveal them all. The two lists
// must be different vectors, as inserting a vector's own range into itself is undefined.
void RoomBuilder::append(std::vector<Ref<ObjectToFind>>& to,
                         const std::vector<Ref<ObjectToFind>>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

namespace {

// The search happens while the room is being built, so the tutorial must already be in the scene
// to be linked.
house::TutorialHouse* sceneTutorial(platform::Engine& engine) {
    return engine.findObjectOfType<house::TutorialHouse>(true);
}

}  // namespace

// The object's origin is the hinge, and both colliders are laid out from there.
ObjectToOpen& RoomBuilder::door(const Door& piece) {
    platform::Engine& engine = root_->engine();
    SceneObject& o = child(*interactables_, piece.name, piece.hinge, kDoorDepth);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(piece.order);
    // The same art serves both sides: it is mirrored when the hinge is on the right.
    renderer.setFlipX(piece.hingeOnRight);
    auto& animator = o.addComponent<services::SpriteAnimator>();
    if (auto atlas = platform::Atlases::of(engine).find(piece.atlas)) {
        animator.spriteAtlases = {atlas};
        const services::SpriteAnimation opening =
            animator.AddAnimation("open", piece.atlas, false, kThingFps);
        // The same frames run backwards for closing, so the atlas needs no separate closing art.
        animator.AddAnimation("openReverse", opening.ReversedAnimation());
        renderer.setSprite(atlas->frame(1));
    }
    // A left-hinged door 2 units wide has its closed box from 0 to 2. Opened, the box is 0.84 wide
    // and spans -0.80 to 0.04, on the far side of the hinge, so it no longer covers what was
    // behind the door. A right hinge mirrors both.
    const float side = piece.hingeOnRight ? -1.0f : 1.0f;
    auto& door =
        openable(o, *room_, piece, {piece.width, piece.height}, {side * piece.width * 0.5f, 0.0f},
                 {piece.width * 0.42f, piece.height * 1.05f}, {-side * piece.width * 0.19f, 0.0f});
    if (piece.tutorial) {
        door.TutorialHouse = sceneTutorial(engine);
    }
    return door;
}

// Sets up its ObjectToOpen by hand instead of through openable, because it has no opening clip and
// takes its depth from the piece.
ObjectToOpen& RoomBuilder::drawer(const Drawer& piece) {
    platform::Engine& engine = root_->engine();
    platform::Atlases& atlases = platform::Atlases::of(engine);
    // The pulled-out drawer: its inside shows over the furniture and its front comes forward
    // below; only while it is open.
    SceneObject& o = child(*interactables_, piece.name,
                           {piece.at.x, piece.at.y - 0.12f * piece.scale.y}, piece.depth);
    o.transform().setLocalScale({piece.scale.x, piece.scale.y, 1.0f});
    auto& inside = o.addComponent<platform::SpriteRenderer>();
    inside.setSprite(atlases.sprite(kCommon, "drawer-inside"));
    inside.setSortingOrder(piece.order);
    SceneObject& front = engine.createObject("Front", &o);
    front.transform().setLocalPosition({0.0f, -0.38f, 0.0f});
    auto& frontRenderer = front.addComponent<platform::SpriteRenderer>();
    frontRenderer.setSprite(atlases.sprite(kCommon, piece.front));
    // Leaves one order free between the inside and the front, where a thing can be drawn as lying
    // in the drawer.
    frontRenderer.setSortingOrder(piece.order + 2);
    // The front is a separate object, so it needs this to vanish together with the inside.
    front.addComponent<RendererFollower>();
    auto& closed = o.addComponent<platform::BoxCollider2D>();
    closed.setSize({1.7f, 0.62f});
    // Cancels the downward shift of the object: at a y scale of 0.5 the object sits 0.06 low and
    // the box 0.06 high, which centres the closed box on piece.at.
    closed.setOffset({0.0f, 0.12f});
    auto& opened = o.addComponent<platform::BoxCollider2D>();
    opened.setSize({1.75f, 0.75f});
    // The same offset as the front, so an open drawer is tapped on its front and the area above
    // stays free for the things inside.
    opened.setOffset({0.0f, -0.38f});
    auto& drawer = o.addComponent<ObjectToOpen>();
    drawer.CurrentRoom = *room_;
    drawer.animationName = "open";
    // While closed nothing of the pulled-out drawer is drawn, and the furniture behind shows as it
    // is.
    drawer.DisableSpriteWhenClosed = true;
    drawer.closedCollider = closed;
    drawer.openedCollider = opened;
    drawer.objectsToShow = piece.shows;
    drawer.SoundOnOpen = std::string(piece.soundOpen);
    drawer.SoundOnClose = std::string(piece.soundClose);
    return drawer;
}

// Like a door, but it has no hinge to reckon from, so the piece brings its own collider sizes and
// offsets.
ObjectToOpen& RoomBuilder::cover(const Cover& piece) {
    platform::Engine& engine = root_->engine();
    SceneObject& o = child(*interactables_, piece.name, piece.at, kDoorDepth);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(piece.order);
    auto& animator = o.addComponent<services::SpriteAnimator>();
    if (auto atlas = platform::Atlases::of(engine).find(piece.atlas)) {
        animator.spriteAtlases = {atlas};
        const services::SpriteAnimation opening =
            animator.AddAnimation("open", piece.atlas, false, kThingFps);
        // Must keep this name, the one door() uses too, since openable sets up both pieces alike.
        animator.AddAnimation("openReverse", opening.ReversedAnimation());
        renderer.setSprite(atlas->frame(1));
    }
    return openable(o, *room_, piece, piece.closedSize, piece.closedOffset, piece.openedSize,
                    piece.openedOffset);
}

MovableObject& RoomBuilder::movable(std::string_view name, std::string_view sprite, Vec2 at,
                                    int order, float left, float right, int incline, bool tutorial,
                                    std::string_view atlas) {
    // Hangs directly under the root, not among the interactables, whose children
    // InitInteractableObjects searches for doors.
    SceneObject& o = child(*root_, std::string(name), at);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(order);
    renderer.setSprite(
        platform::Atlases::of(root_->engine()).sprite(atlas.empty() ? atlas_ : atlas, sprite));
    auto& box = o.addComponent<platform::BoxCollider2D>();
    // Without a sprite there is nothing to fit, and the box keeps its default size.
    if (const auto& s = renderer.sprite()) {
        services::SpriteBounds::fitBox(box, *s);
    }
    auto& movable = o.addComponent<MovableObject>();
    // Limits and incline are passed on as given; no order or sign is checked here.
    movable.LeftMaxMovement = left;
    movable.RightMaxMovement = right;
    movable.Incline = incline;
    if (tutorial) {
        movable.TutorialHouse = sceneTutorial(root_->engine());
    }
    return movable;
}

ObjectToToggle& RoomBuilder::toggle(std::string_view name, Vec2 at, Vec2 size,
                                    std::string_view waterAtlas, Vec2 waterAt, Vec2 waterScale,
                                    int waterOrder, std::vector<Ref<ObjectToFind>> shows,
                                    std::string_view loop) {
    // At 0.2 the water lies behind things placed at 0.1.
    SceneObject& water = child(*root_, std::string(name) + "Water", waterAt, 0.2f);
    water.transform().setLocalScale({waterScale.x, waterScale.y, 1.0f});
    auto& waterRenderer = water.addComponent<platform::SpriteRenderer>();
    waterRenderer.setSortingOrder(waterOrder);
    auto& flow = water.addComponent<services::SpriteAnimator>();
    if (auto atlas = platform::Atlases::of(root_->engine()).find(waterAtlas)) {
        flow.spriteAtlases = {atlas};
        // The speed is not set, so the animator's own default applies, unlike in animated().
        flow.firstAnimationAtlasName = std::string(waterAtlas);
        waterRenderer.setSprite(atlas->frame(1));
    }
    // A bare tap area without a renderer. At -0.2 it comes before things and sliding pieces, so
    // they cannot swallow its taps.
    SceneObject& o = child(*root_, std::string(name), at, -0.2f);
    o.addComponent<platform::BoxCollider2D>().setSize(size);
    auto& toggle = o.addComponent<ObjectToToggle>();
    toggle.CurrentRoom = *room_;
    toggle.objectToToggle = water;
    // Moved, because the list was taken by value and is not needed again.
    toggle.objectsToActivate = std::move(shows);
    toggle.SoundOnOpen = "house-water-start";
    toggle.SoundOnClose = "house-water-stop";
    // The start and stop sounds are fixed, while this one comes from the caller and can differ
    // between toggles.
    toggle.SoundOnOpened = std::string(loop);
    return toggle;
}

ObjectToPush& RoomBuilder::push(std::string_view name, std::string_view sprite, Vec2 at, int order,
                                std::string_view effectAtlas, Vec2 effectAt,
                                std::string_view loop) {
    platform::Atlases& atlases = platform::Atlases::of(root_->engine());
    SceneObject& o = child(*root_, std::string(name), at);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(order);
    renderer.setSprite(atlases.sprite(atlas_, sprite));
    auto& box = o.addComponent<platform::BoxCollider2D>();
    if (const auto& s = renderer.sprite()) {
        services::SpriteBounds::fitBox(box, *s);
    }
    // Both points are given in room coordinates, but the effect is a child of the pushed object.
    // With the object at (3, -1) and the effect at (3.5, 1), the local position is (0.5, 2).
    SceneObject& effect = child(o, "Effect", effectAt - at, 0.0f);
    auto& effectRenderer = effect.addComponent<platform::SpriteRenderer>();
    // One above the object, so the effect is drawn in front of what produces it.
    effectRenderer.setSortingOrder(order + 1);
    auto& puffs = effect.addComponent<services::SpriteAnimator>();
    if (auto atlas = atlases.find(effectAtlas)) {
        puffs.spriteAtlases = {atlas};
        puffs.firstAnimationAtlasName = std::string(effectAtlas);
        effectRenderer.setSprite(atlas->frame(1));
    }
    // Starts switched off; the ObjectToPush below receives it as the object to activate.
    effect.setActive(false);
    auto& push = o.addComponent<ObjectToPush>();
    push.objectToActivate = effect;
    push.soundToActivate = std::string(loop);
    return push;
}

}  // namespace house
