#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/physics/RaycastHit.h"

class b2Body;
class b2Fixture;
class b2World;

namespace platform {

class Collider2D;
class Component;
class Engine;
class PhysicsBody;

// The 2D physics of one engine, stepped in the engine's fixed physics steps (so by game time:
// nothing moves at time scale 0). Found with `PhysicsWorld::of(engine)`, made on first use.
//
// Each step: transforms written since the last step move their bodies, Box2D steps, moved
// bodies write their transforms, overlaps of triggers that Box2D does not track (between
// bodies that are not dynamic) are found, and then the contact notices of the step go out.
//
// Queries see colliders added, moved or switched off in the same frame, before any step.
class PhysicsWorld : public EngineModule {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    static PhysicsWorld& of(Engine& engine);

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // --- Which colliders meet ---------------------------------------------------------------
    // Whether objects on these layers collide and trigger (all pairs do at first).
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // Keeps two colliders from colliding or triggering, until called again with false.
    void ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    bool isIgnoringCollision(const Collider2D& a, const Collider2D& b) const;

    // --- Queries (triggers included; `layerMask` is a bit set of the colliders' layers) ------
    // The collider at the point: the nearest to the viewer (lowest world z of its object),
    // among equals the newest.
    Collider2D* colliderAt(Vec2 point, int layerMask = -1);
    // Every collider at the point, in the order above.
    std::vector<Collider2D*> collidersAt(Vec2 point, int layerMask = -1);
    // The first collider along the ray within `distance`. A ray that starts inside a collider
    // hits it at once: distance 0, at the origin (the one colliderAt would give). Edges have
    // no inside and are hit only where the ray crosses them. A zero direction is a point query.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                      int layerMask = -1);

    // Brings physics up to date with the scene's transforms and colliders now; queries and
    // steps do this themselves.
    void syncTransforms();

    void physicsStep(float fixedSeconds) override;

    // --- Presses on colliders ----------------------------------------------------------------
    // Presses go through the main view (`WorldView::main`) at the moment of the press, unless
    // a conversion is set here; with neither, presses reach no collider.
    using ScreenToWorld = std::function<Vec2(Vec2 screenPixels)>;
    void setScreenToWorld(ScreenToWorld convert) { screenToWorld_ = std::move(convert); }
    // Tells PointerListener components of presses and releases of the primary pointer; runs
    // after the frame's ticks. A press the interface claimed presses no collider.
    void afterTick(float deltaSeconds) override;

private:
    friend class Collider2D;
    friend class PhysicsBody;
    class ContactRelay;
    class ContactFilter;

    struct Touch {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        int count = 0;
        bool trigger = false;
    };
    struct PendingContact {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        std::uint32_t generationA = 0;
        std::uint32_t generationB = 0;
        int delta = 0;  // +1 began, -1 ended
    };
    struct ManualOverlap {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        std::uint32_t generationA = 0;
        std::uint32_t generationB = 0;
    };
    struct Ending {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
    };

    // Called by the components.
    void addBody(PhysicsBody& body);
    // Takes the body out; with `notify` its colliders' contacts end with notices.
    void removeBody(PhysicsBody& body, bool notify = true);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider, bool notify = true);
    void forgetCollider(const Collider2D& collider);
    void triggerChanged(Collider2D& collider);
    void materialChanged(Collider2D& collider);
    bool colliderContains(Collider2D& collider, Vec2 point);

    void sync();
    void createBody(PhysicsBody& body);
    void syncBodyPose(PhysicsBody& body);
    void syncCollider(Collider2D& collider, std::vector<Ending>& endings);
    PhysicsBody* ownerOf(const Collider2D& collider) const;
    void attach(Collider2D& collider, PhysicsBody* owner);
    void buildFixtures(Collider2D& collider);
    void destroyFixtures(Collider2D& collider);
    // Takes the collider out of the world and ends its contacts; the endings are added to
    // `endings` for the caller to deliver once the world is consistent again.
    void detach(Collider2D& collider, std::vector<Ending>& endings);
    void destroyBox2DBody(b2Body* body);
    void wakeAround(b2Body* body);
    void refilter(Collider2D& collider);

    void holdFrozenAxes(bool beforeStep);
    void writeBack();
    void findManualOverlaps();
    void deliverPending();
    // With a key, a begin stops reaching listeners once the pair has ended meanwhile.
    void deliver(const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool trigger, bool begin,
                 std::optional<std::uint64_t> key = std::nullopt);
    void deliverEndings(const std::vector<Ending>& endings);
    void tellPointer(Collider2D& collider, Vec2 screenPixels, bool press);
    std::optional<Vec2> worldPointOf(Vec2 screenPixels) const;
    void releasePress(Vec2 screenPixels);

    bool shouldCollide(const Collider2D& a, const Collider2D& b) const;
    // A collider of the scenery: fixed, and never moved since it was put in the world.
    static bool isFixed(const Collider2D& collider);
    void queueContact(b2Fixture* a, b2Fixture* b, int delta);

    Engine* engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRelay> relay_;
    std::unique_ptr<ContactFilter> filter_;
    std::array<std::uint32_t, 32> layerMatrix_;
    std::unordered_set<std::uint64_t> ignoredPairs_;

    std::vector<Ref<PhysicsBody>> bodies_;
    std::vector<Ref<Collider2D>> colliders_;
    // Ordered maps, so that notices go out in the same order on every run.
    std::map<std::uint64_t, Touch> touches_;
    std::vector<PendingContact> pending_;
    std::map<std::uint64_t, ManualOverlap> manualOverlaps_;
    // Pairs whose begin notices are going out, with the listeners told so far.
    std::map<std::uint64_t, const std::vector<Ref<Component>>*> beginsBeingTold_;
    ScreenToWorld screenToWorld_;
    Ref<Collider2D> pressed_;
    std::uint64_t press_ = 0;  // the primary press being held, 0 when none
    Vec2 pressPixels_;         // where it was last seen
    bool filtersDirty_ = false;
    bool muteBox2DEvents_ = false;
    bool syncing_ = false;
};

}  // namespace platform
