/*
 * Runs a Box2D world in step with the scene: transforms and collider settings are read into Box2D,
 * the world is stepped, and the new poses are written back. Components only register at first;
 * sync(), called by the step and the queries, creates and updates their Box2D parts. Contact
 * changes from Box2D and from the trigger pass are queued, then deliverPending() nets them per
 * pair against touches_ and calls the handlers last. Detaching a collider ends its touches
 * directly and raises its generation, which makes its queued changes void. Pointer presses find
 * their target through the same point query.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WorldView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PointerListener.h"

namespace platform {
namespace {

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Smaller differences count as the same frame, so slight rounding in a moving body's transform
// does not rebuild its fixtures.
constexpr float kFrameTolerance = 1e-5f;
constexpr float kLongestRay = 1e7f;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Reads back the pointer that FixtureBuilder::add() stored. It is a plain pointer, not a Ref, so
// the fixture must be destroyed before its collider dies; detach() does that.
Collider2D* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Gives the same key whichever way round the pair comes: the smaller id takes the high half, so
// ids 7 and 3 give 0x0000000300000007 both times. The casts to 32 unsigned bits keep one id from
// spilling into the other's half.
std::uint64_t pairKey(const Collider2D& a, const Collider2D& b) {
    const auto ia = static_cast<std::uint32_t>(a.instanceId());
    const auto ib = static_cast<std::uint32_t>(b.instanceId());
    const std::uint32_t lo = std::min(ia, ib);
    const std::uint32_t hi = std::max(ia, ib);
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

// A 2D affine map: p -> origin + x * p.x + y * p.y.
struct Affine {
    Vec2 origin;
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};

    Vec2 apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
    // The longer of the two mapped axes, because Box2D has no ellipses: with axes of length 2 and
    // 3, a circle of radius 0.5 becomes one of radius 1.5.
    float scale() const { return std::max(x.length(), y.length()); }
    bool mirrored() const { return x.x * y.y - x.y * y.x < 0.0f; }
};

// The object's local plane as seen in the world's xy plane.
Affine worldAffine(const SceneObject& object) {
    const Transform& t = object.transform();
    const Vec3 o = t.transformPoint({0.0f, 0.0f, 0.0f});
    // Taking the mapped origin away leaves pure directions, which carry rotation and scale but no
    // position. An axis that tilts out of the plane comes out shorter: turned 60 degrees about y,
    // a unit x axis has length 0.5 here.
    return {o.xy(), (t.transformPoint({1.0f, 0.0f, 0.0f}) - o).xy(),
            (t.transformPoint({0.0f, 1.0f, 0.0f}) - o).xy()};
}

struct Pose {
    Vec2 position;
    float angle = 0.0f;  // radians about the view axis
};

// The angle is where the object's right axis points in the xy plane, so it lies within -pi..pi.
// Scale is not part of the pose; it reaches the fixtures through worldAffine().
Pose poseOf(const SceneObject& object) {
    const Transform& t = object.transform();
    const Vec3 right = t.right();
    return {t.position().xy(), std::atan2(right.y, right.x)};
}

// Expresses a world map in a Box2D body's own coordinates. The origin is moved and turned back,
// the axes are only turned back, as they are directions. With an unturned body at (2, 0), an
// object at (3, 0) gets the origin (1, 0).
Affine inFrame(const Affine& world, const b2Transform& frame) {
    return {fromB2(b2MulT(frame, toB2(world.origin))), fromB2(b2MulT(frame.q, toB2(world.x))),
            fromB2(b2MulT(frame.q, toB2(world.y)))};
}

bool sameFrame(const float* stored, const Affine& a) {
    const float now[6] = {a.origin.x, a.origin.y, a.x.x, a.x.y, a.y.x, a.y.y};
    for (int i = 0; i < 6; ++i) {
        if (!(std::fabs(stored[i] - now[i]) <= kFrameTolerance)) {  // NaN: not the same
            return false;
        }
    }
    return true;
}

// The order of the six numbers must match sameFrame(), which compares them by index.
void storeFrame(float* stored, const Affine& a) {
    const float now[6] = {a.origin.x, a.origin.y, a.x.x, a.x.y, a.y.x, a.y.y};
    std::copy(now, now + 6, stored);
}

// Builds Box2D fixtures from a collider's description, refusing the degenerate shapes that
// Box2D would assert on.
class FixtureBuilder : public ShapeSink {
public:
    // The offset is in the collider's local space and is added before toBody is applied, so it
    // turns and scales with the object. New fixtures are appended to `out`, which is the
    // collider's own list.
    FixtureBuilder(Collider2D& collider, b2Body& body, const Affine& toBody, Vec2 offset,
                   std::vector<b2Fixture*>& out)
        : collider_(collider), body_(body), toBody_(toBody), offset_(offset), out_(out) {}

    void circle(Vec2 center, float radius) override {
        const float r = radius * toBody_.scale();
        // Written as a negated comparison so that a NaN radius is refused as well.
        if (!(r > 1e-4f) || !std::isfinite(r)) {
            return;
        }
        b2CircleShape shape;
        shape.m_p = toB2(toBody_.apply(center + offset_));
        shape.m_radius = r;
        add(shape);
    }

    void polygon(std::span<const Vec2> points) override {
        if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
            return;
        }
        // Points closer than 2 * kWeld, which is b2_linearSlop, are merged below. Box2D itself
        // welds at half that distance when it builds a polygon, so it finds no further duplicates
        // that could bring the count under three.
        constexpr float kWeld = 0.5f * b2_linearSlop;
        b2Vec2 vertices[b2_maxPolygonVertices];
        int count = 0;
        for (Vec2 p : points) {
            const b2Vec2 v = toB2(toBody_.apply(p + offset_));
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
                return;
            }
            bool unique = true;
            for (int i = 0; i < count && unique; ++i) {
                unique = b2DistanceSquared(v, vertices[i]) >= kWeld * kWeld * 4.0f;
            }
            if (unique) {
                vertices[count++] = v;
            }
        }
        if (count < 3) {
            return;
        }
        // The cross products of neighbouring points add up to twice the signed area. A 1 x 1
        // square gives 2, or -2 when clockwise, hence the fabs; a sum near zero means that the
        // points lie almost on a line and enclose nothing.
        float area2 = 0.0f;
        for (int i = 0; i < count; ++i) {
            area2 += b2Cross(vertices[i], vertices[(i + 1) % count]);
        }
        if (std::fabs(area2) < 1e-5f) {
            return;
        }
        b2PolygonShape shape;
        // Set() builds the convex hull in its own order, so points that a mirroring scale has
        // turned clockwise come out counter-clockwise again.
        shape.Set(vertices, count);
        add(shape);
    }

    void chain(std::span<const Vec2> points) override {
        // Separate two-sided edges: Box2D's chains are one-sided, and rays must hit a line
        // from both sides.
        std::vector<b2Vec2> vertices;
        for (Vec2 p : points) {
            const b2Vec2 v = toB2(toBody_.apply(p + offset_));
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
                // Only the bad point is left out; its two neighbours are then joined directly.
                continue;
            }
            // Compares with the last kept point only, so a line may return to an earlier point and
            // close on itself.
            if (vertices.empty() ||
                b2DistanceSquared(v, vertices.back()) > 1.5f * b2_linearSlop * b2_linearSlop) {
                vertices.push_back(v);
            }
        }
        // Four kept points give three edges. With fewer than two the collider stays attached but
        // has no fixtures.
        for (std::size_t i = 1; i < vertices.size(); ++i) {
            b2EdgeShape shape;
            shape.SetTwoSided(vertices[i - 1], vertices[i]);
            add(shape);
        }
    }

private:
    void add(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        // Any equal density would do: applyMass() scales the sum to the body's set mass, so only
        // the proportions between the shapes count, for the centre of mass and the inertia.
        def.density = 1.0f;
        // Box2D takes the square root of the product of two frictions, so one negative value would
        // give NaN. materialChanged() must clamp in the same way.
        def.friction = std::max(collider_.material().friction, 0.0f);
        def.restitution = std::max(collider_.material().bounciness, 0.0f);
        def.isSensor = collider_.isTrigger();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
        out_.push_back(body_.CreateFixture(&def));
    }

    Collider2D& collider_;
    b2Body& body_;
    Affine toBody_;
    Vec2 offset_;
    std::vector<b2Fixture*>& out_;
};

// Lets a lambda serve as Box2D's query callback. It returns true to go on and false to stop the
// query.
template <class Visit>
class QueryVisitor : public b2QueryCallback {
public:
    explicit QueryVisitor(Visit visit) : visit_(std::move(visit)) {}
    bool ReportFixture(b2Fixture* fixture) override { return visit_(fixture); }

private:
    Visit visit_;
};

// Reports fixtures by their stored boxes, which Box2D keeps a little larger than the shapes. A
// visitor that needs a real overlap has to test the shapes itself.
template <class Visit>
void queryAabb(b2World& world, const b2AABB& box, Visit visit) {
    QueryVisitor<Visit> visitor(std::move(visit));
    world.QueryAABB(&visitor, box);
}

// Nearest the viewer (lowest world z) first, then the newest.
bool comesFirst(const Collider2D* a, const Collider2D* b) {
    const float za = a->transform().position().z;
    const float zb = b->transform().position().z;
    if (za != zb) {
        return za < zb;
    }
    return a->instanceId() > b->instanceId();
}

}  // namespace

// Box2D reports contacts from inside its step; they are only noted there.
class PhysicsWorld::ContactRelay : public b2ContactListener {
public:
    explicit ContactRelay(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override {
        world_.queueContact(contact->GetFixtureA(), contact->GetFixtureB(), +1);
    }
    void EndContact(b2Contact* contact) override {
        // Muted while this class takes a collider or body down. detach() has already gathered
        // those endings from touches_, so a queued end would only repeat them.
        if (!world_.muteBox2DEvents_) {
            world_.queueContact(contact->GetFixtureA(), contact->GetFixtureB(), -1);
        }
    }

private:
    PhysicsWorld& world_;
};

class PhysicsWorld::ContactFilter : public b2ContactFilter {
public:
    explicit ContactFilter(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Triggers are all tracked by the world's own overlap pass.
        return !a->IsSensor() && !b->IsSensor() &&
               world_.shouldCollide(*colliderOf(a), *colliderOf(b));
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      relay_(std::make_unique<ContactRelay>(*this)),
      filter_(std::make_unique<ContactFilter>(*this)) {
    // With all bits set, every layer starts out meeting every layer, itself included.
    layerMatrix_.fill(0xFFFFFFFFu);
    // Box2D keeps plain pointers to the listener and the filter, so both must live as long as
    // world_. The destructor resets world_ while they still exist.
    world_->SetContactListener(relay_.get());
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components still alive (the engine normally destroys them first) forget their Box2D
    // parts, which go with the world.
    for (const auto& ref : colliders_) {
        if (Collider2D* c = ref.get()) {
            c->fixtures_.clear();
            c->ownBody_ = nullptr;
            c->frameBody_ = nullptr;
            c->attached_ = false;
            c->inWorld_ = false;
            c->world_ = nullptr;
        }
    }
    for (const auto& ref : bodies_) {
        if (PhysicsBody* b = ref.get()) {
            b->body_ = nullptr;
            b->inWorld_ = false;
            b->world_ = nullptr;
        }
    }
    muteBox2DEvents_ = true;
    world_.reset();
}

// The first call for an engine creates its world, so enabling a body is enough to start physics.
PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (PhysicsWorld* existing = engine.module<PhysicsWorld>()) {
        return *existing;
    }
    return engine.addModule<PhysicsWorld>(engine);
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    world_->SetGravity(toB2(gravity));
}

// --- Which colliders meet ----------------------------------------------------------------------

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        return;
    }
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (collide) {
        // Both rows change together, which keeps the matrix symmetric and the answer the same
        // either way round. For layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2.
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    // Box2D does not ask the filter again about contacts it already has. The next sync() refilters
    // the attached colliders so that the change reaches those too.
    filtersDirty_ = true;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        return false;
    }
    return (layerMatrix_[static_cast<std::size_t>(layerA)] & (1u << layerB)) != 0;
}

void PhysicsWorld::ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (&a == &b) {
        return;
    }
    if (ignore) {
        ignoredPairs_.insert(pairKey(a, b));
    } else {
        ignoredPairs_.erase(pairKey(a, b));
    }
    filtersDirty_ = true;
}

bool PhysicsWorld::isIgnoringCollision(const Collider2D& a, const Collider2D& b) const {
    return ignoredPairs_.contains(pairKey(a, b));
}

bool PhysicsWorld::shouldCollide(const Collider2D& a, const Collider2D& b) const {
    if (!layersCollide(a.object().layer(), b.object().layer())) {
        return false;
    }
    return ignoredPairs_.empty() || !ignoredPairs_.contains(pairKey(a, b));
}

// --- Registration ------------------------------------------------------------------------------

void PhysicsWorld::addBody(PhysicsBody& body) {
    // Only registers the body. body_ stays null until the next sync() creates it, and until then
    // the setters fill the pending fields. A second call for a registered body adds nothing.
    body.world_ = this;
    if (!body.inWorld_) {
        body.inWorld_ = true;
        bodies_.emplace_back(body);
    }
}

void PhysicsWorld::removeBody(PhysicsBody& body, bool notify) {
    std::vector<Ending> endings;
    // A copy, because detach() erases the collider from body.colliders_ while this loop runs.
    const std::vector<Ref<Collider2D>> attached = body.colliders_;
    for (const auto& ref : attached) {
        if (Collider2D* c = ref.get()) {
            detach(*c, endings);
        }
    }
    body.colliders_.clear();
    // After the colliders are detached, since their fixtures have to be destroyed through a Box2D
    // body that still exists.
    if (body.body_ != nullptr) {
        destroyBox2DBody(body.body_);
        body.body_ = nullptr;
    }
    body.inWorld_ = false;
    std::erase_if(bodies_, [&body](const Ref<PhysicsBody>& r) { return !r || r.get() == &body; });
    // Told last, when the body is out of the lists, because a handler may call back into this
    // world. Colliders that are still registered get attached again at the next sync(), to a body
    // further up or to a static one of their own.
    if (notify) {
        deliverEndings(endings);
    }
}

void PhysicsWorld::addCollider(Collider2D& collider) {
    collider.world_ = this;
    if (!collider.inWorld_) {
        collider.inWorld_ = true;
        colliders_.emplace_back(collider);
    }
}

void PhysicsWorld::removeCollider(Collider2D& collider, bool notify) {
    std::vector<Ending> endings;
    detach(collider, endings);
    collider.inWorld_ = false;
    std::erase_if(colliders_,
                  [&collider](const Ref<Collider2D>& r) { return !r || r.get() == &collider; });
    if (notify) {
        deliverEndings(endings);
    }
}

// Drops the ignored pairs that name this collider. Its id can be in either half of a key,
// depending on whether the other id is larger or smaller, so both halves are compared.
void PhysicsWorld::forgetCollider(const Collider2D& collider) {
    const auto id = static_cast<std::uint32_t>(collider.instanceId());
    std::erase_if(ignoredPairs_, [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
    });
}

void PhysicsWorld::triggerChanged(Collider2D& collider) {
    // A contact changes its kind: the old one ends now, the new one begins at the next step.
    std::vector<Ending> endings;
    // isSensor is set when a fixture is made, so the collider is taken apart here. The next sync()
    // finds it unattached and builds fixtures of the new kind.
    detach(collider, endings);
    deliverEndings(endings);
}

void PhysicsWorld::materialChanged(Collider2D& collider) {
    for (b2Fixture* f : collider.fixtures_) {
        f->SetFriction(std::max(collider.material().friction, 0.0f));
        f->SetRestitution(std::max(collider.material().bounciness, 0.0f));
    }
    if (collider.frameBody_ == nullptr) {
        return;
    }
    // Contacts mix friction and bounciness when they begin, so those that exist would keep the old
    // values. The list holds the contacts of the whole Box2D body, hence the test for this
    // collider.
    for (b2ContactEdge* e = collider.frameBody_->GetContactList(); e != nullptr; e = e->next) {
        if (colliderOf(e->contact->GetFixtureA()) == &collider ||
            colliderOf(e->contact->GetFixtureB()) == &collider) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

bool PhysicsWorld::colliderContains(Collider2D& collider, Vec2 point) {
    sync();
    for (b2Fixture* f : collider.fixtures_) {
        // Edge fixtures have no inside and fail this test, so a collider made of edges contains no
        // point.
        if (f->TestPoint(toB2(point))) {
            return true;
        }
    }
    return false;
}

// --- Keeping Box2D in step with the scene ------------------------------------------------------

void PhysicsWorld::syncTransforms() {
    sync();
}

// Brings Box2D up to date with the scene, in an order that matters. Bodies come first, because
// colliders attach to their Box2D bodies and are measured in their frames. Colliders follow,
// because their fixtures decide centre and inertia. Masses come after them, and stored pushes
// last, so that an impulse is divided by the right mass.
void PhysicsWorld::sync() {
    // A nested call returns at once, so the lists are not changed under the loops below.
    if (syncing_) {
        return;
    }
    syncing_ = true;
    std::vector<Ending> endings;
    std::erase_if(bodies_, [](const Ref<PhysicsBody>& r) { return !r; });
    std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });
    for (const auto& ref : bodies_) {
        if (PhysicsBody* body = ref.get(); body != nullptr && body->body_ == nullptr) {
            createBody(*body);
        } else if (body != nullptr) {
            syncBodyPose(*body);
        }
    }
    const bool refilterAll = filtersDirty_;
    filtersDirty_ = false;
    for (const auto& ref : colliders_) {
        Collider2D* collider = ref.get();
        if (collider == nullptr) {
            continue;
        }
        syncCollider(*collider, endings);
        if (refilterAll && collider->attached_) {
            refilter(*collider);
        }
    }
    for (const auto& ref : bodies_) {
        PhysicsBody* found = ref.get();
        if (found == nullptr) {
            continue;
        }
        PhysicsBody& body = *found;
        // Attaching, building and destroying shapes only set this flag, so the mass is worked out
        // once per sync, however many shapes changed.
        if (body.massDirty_) {
            body.applyMass();
        }
        // Pushes given before the body existed, now that it has its mass.
        if (body.pendingForce_.lengthSquared() > 0.0f) {
            body.body_->ApplyForceToCenter(toB2(body.pendingForce_), true);
            body.pendingForce_ = {};
        }
        if (body.pendingImpulse_.lengthSquared() > 0.0f) {
            body.body_->ApplyLinearImpulseToCenter(toB2(body.pendingImpulse_), true);
            body.pendingImpulse_ = {};
        }
    }
    // Cleared before the handlers run: a handler may query the world, and that query has to be
    // able to sync again.
    syncing_ = false;
    deliverEndings(endings);
}

void PhysicsWorld::createBody(PhysicsBody& body) {
    const Pose pose = poseOf(body.object());
    b2BodyDef def;
    switch (body.type_) {
        case BodyType::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case BodyType::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case BodyType::Static:
            def.type = b2_staticBody;
            break;
    }
    // A pose that is not finite leaves the new body at the origin with angle 0, since Box2D
    // asserts on such values.
    if (finite(pose.position) && std::isfinite(pose.angle)) {
        def.position = toB2(pose.position);
        def.angle = pose.angle;
    }
    def.linearVelocity = toB2(body.pendingVelocity_);
    def.angularVelocity =
        body.fixedRotation() ? 0.0f : body.pendingAngularVelocity_ * kDegreesToRadians;
    def.gravityScale = body.gravityScale_;
    def.linearDamping = body.linearDamping_;
    def.angularDamping = body.angularDamping_;
    def.fixedRotation = body.fixedRotation();
    def.allowSleep = body.sleepingAllowed_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body_ = world_->CreateBody(&def);
    // Two poses are remembered: syncBodyPose() compares the synced one with the transform to
    // notice writes by the scene, and writeBack() compares the physics one with Box2D to notice
    // motion.
    body.syncedPosition_ = pose.position;
    body.syncedAngle_ = pose.angle;
    body.physicsPosition_ = fromB2(body.body_->GetPosition());
    body.physicsAngle_ = body.body_->GetAngle();
    body.heldPosition_ = body.physicsPosition_;
    body.massDirty_ = true;
    body.moved_ = body.moved_ || body.type_ != BodyType::Static;
}

void PhysicsWorld::syncBodyPose(PhysicsBody& body) {
    const Pose pose = poseOf(body.object());
    // An exact comparison is enough, because writeBack() stores the pose as read back from the
    // transform. If nobody has written the transform or a parent's since, the numbers are the
    // same.
    if (pose.position == body.syncedPosition_ && pose.angle == body.syncedAngle_) {
        return;
    }
    body.syncedPosition_ = pose.position;
    body.syncedAngle_ = pose.angle;
    if (!finite(pose.position) || !std::isfinite(pose.angle)) {
        return;
    }
    body.body_->SetTransform(toB2(pose.position), pose.angle);
    body.physicsPosition_ = pose.position;
    body.physicsAngle_ = pose.angle;
    // The place where frozen axes are held moves along; otherwise the next step would pull the
    // body back to the old one.
    body.heldPosition_ = pose.position;
    body.moved_ = true;
    // A static body has no sleep to be woken from. The sleeping bodies that rest on it or that it
    // now touches have to be woken instead.
    if (body.type_ == BodyType::Static) {
        wakeAround(body.body_);
    } else {
        body.body_->SetAwake(true);
    }
}

// Walks from the collider's own object up to the root and takes the first body that is enabled and
// registered here. A disabled body is passed over, so its colliders go to the next one above, or
// to none.
PhysicsBody* PhysicsWorld::ownerOf(const Collider2D& collider) const {
    for (const SceneObject* o = &collider.object(); o != nullptr; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* body = dynamic_cast<PhysicsBody*>(&o->component(i));
            if (body != nullptr && body->inWorld_ && body->world_ == this && body->enabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::syncCollider(Collider2D& collider, std::vector<Ending>& endings) {
    if (!collider.enabled() || !collider.object().activeInHierarchy()) {
        detach(collider, endings);  // its object is on the way out
        return;
    }
    PhysicsBody* owner = ownerOf(collider);
    // The owner is looked up at each sync, because a new parent or a body switched on or off can
    // change it. After the detach, the test below attaches the collider to its new owner.
    if (collider.attached_ && owner != collider.attachedBody_.get()) {
        detach(collider, endings);
    }
    if (!collider.attached_) {
        // attach() reads the current pose, shape and layer, which leaves nothing further to
        // update.
        attach(collider, owner);
        return;
    }
    // A collider without a PhysicsBody has a static Box2D body of its own, which must follow the
    // transform. Its angle is recovered from a stored sine and cosine and so needs a tolerance,
    // while the position is stored as given.
    if (collider.ownBody_ != nullptr) {
        const Pose pose = poseOf(collider.object());
        const b2Transform& xf = collider.ownBody_->GetTransform();
        if (finite(pose.position) && std::isfinite(pose.angle) &&
            (pose.position != fromB2(xf.p) || std::fabs(pose.angle - xf.q.GetAngle()) > 1e-6f)) {
            collider.ownBody_->SetTransform(toB2(pose.position), pose.angle);
            collider.moved_ = true;
            wakeAround(collider.ownBody_);
        }
    }
    // Measured relative to the Box2D body, and so after that body has been moved. Plain motion of
    // the whole object leaves this frame as it was; a new scale, or a child shifted against its
    // body, changes it and rebuilds the fixtures.
    const Affine frame =
        inFrame(worldAffine(collider.object()), collider.frameBody_->GetTransform());
    if (collider.shapeDirty_ || !sameFrame(collider.frame_, frame)) {
        // A new shape for the same collider: contacts that go on are not reported again.
        destroyFixtures(collider);
        buildFixtures(collider);
    }
    if (collider.appliedLayer_ != collider.object().layer()) {
        refilter(collider);
    }
}

void PhysicsWorld::attach(Collider2D& collider, PhysicsBody* owner) {
    if (owner != nullptr) {
        // Set by now, since sync() creates the missing Box2D bodies before it comes to the
        // colliders.
        collider.frameBody_ = owner->body_;
        collider.attachedBody_ = Ref<PhysicsBody>(owner);
        owner->colliders_.emplace_back(collider);
        owner->massDirty_ = true;
    } else {
        const Pose pose = poseOf(collider.object());
        b2BodyDef def;
        def.type = b2_staticBody;
        if (finite(pose.position) && std::isfinite(pose.angle)) {
            def.position = toB2(pose.position);
            def.angle = pose.angle;
        }
        collider.ownBody_ = world_->CreateBody(&def);
        collider.frameBody_ = collider.ownBody_;
        collider.attachedBody_ = nullptr;
    }
    collider.attached_ = true;
    // Contact changes are queued with the generation of both colliders. Raising it on each attach
    // and detach lets deliverPending() drop changes that belong to an earlier attachment.
    ++collider.generation_;
    buildFixtures(collider);
    // Has to come after buildFixtures(), because wakeAround() searches around the fixtures of the
    // body.
    if (collider.ownBody_ != nullptr) {
        wakeAround(collider.ownBody_);
    }
}

void PhysicsWorld::buildFixtures(Collider2D& collider) {
    const Affine frame =
        inFrame(worldAffine(collider.object()), collider.frameBody_->GetTransform());
    storeFrame(collider.frame_, frame);
    FixtureBuilder builder(collider, *collider.frameBody_, frame, collider.offset_,
                           collider.fixtures_);
    // describe() hands its shapes, in local space, to the builder, which adds fixtures for those
    // it accepts. If it refuses them all, the collider is still attached, with an empty list.
    collider.describe(builder);
    collider.shapeDirty_ = false;
    collider.appliedLayer_ = collider.object().layer();
    if (PhysicsBody* owner = collider.attachedBody_.get()) {
        owner->massDirty_ = true;
    }
}

void PhysicsWorld::destroyFixtures(Collider2D& collider) {
    for (b2Fixture* f : collider.fixtures_) {
        // Unless muted, a contact that was touching queues an end here. When syncCollider()
        // rebuilds a shape, the begin from the next step cancels that end in deliverPending().
        collider.frameBody_->DestroyFixture(f);
    }
    collider.fixtures_.clear();
    if (PhysicsBody* owner = collider.attachedBody_.get()) {
        owner->massDirty_ = true;
    }
}

void PhysicsWorld::detach(Collider2D& collider, std::vector<Ending>& endings) {
    if (!collider.attached_) {
        return;
    }
    // The endings are handed to the caller, which tells them when the collider is completely out.
    // Telling them here would run handlers in the middle of the change.
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->second.a.get() == &collider || it->second.b.get() == &collider) {
            endings.push_back({it->second.a, it->second.b, it->second.trigger});
            it = touches_.erase(it);
        } else {
            ++it;
        }
    }
    // Dropped without queueing an end, as a begin that was told has its ending in the list above.
    // If the collider is attached again and still overlaps, findManualOverlaps() takes the pair
    // for a new one.
    std::erase_if(manualOverlaps_, [&collider](const auto& entry) {
        return entry.second.a.get() == &collider || entry.second.b.get() == &collider;
    });
    muteBox2DEvents_ = true;
    destroyFixtures(collider);
    muteBox2DEvents_ = false;
    if (collider.ownBody_ != nullptr) {
        destroyBox2DBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    if (PhysicsBody* owner = collider.attachedBody_.get()) {
        std::erase_if(owner->colliders_,
                      [&collider](const Ref<Collider2D>& r) { return !r || r.get() == &collider; });
    }
    collider.attachedBody_ = nullptr;
    collider.frameBody_ = nullptr;
    collider.attached_ = false;
    ++collider.generation_;
}

void PhysicsWorld::destroyBox2DBody(b2Body* body) {
    muteBox2DEvents_ = true;
    world_->DestroyBody(body);
    muteBox2DEvents_ = false;
}

void PhysicsWorld::wakeAround(b2Body* body) {
    // Box2D does not wake sleeping bodies that a moved fixed body now touches.
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            // The search goes by boxes alone, so a sleeper that is close but not touching may be
            // woken as well; it just falls asleep again.
            queryAabb(*world_, f->GetAABB(child), [body](b2Fixture* other) {
                b2Body* b = other->GetBody();
                if (b != body && b->GetType() == b2_dynamicBody && !b->IsAwake()) {
                    b->SetAwake(true);
                }
                return true;
            });
        }
    }
}

void PhysicsWorld::refilter(Collider2D& collider) {
    collider.appliedLayer_ = collider.object().layer();
    for (b2Fixture* f : collider.fixtures_) {
        // Refilter() only marks the contacts. Box2D asks ContactFilter about them in its next
        // step, and a contact that is now refused ends through ContactRelay.
        f->Refilter();
    }
}

// --- The step ----------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float fixedSeconds) {
    sync();
    holdFrozenAxes(true);
    // 8 velocity and 3 position iterations: more would make stacks stiffer but cost more time.
    world_->Step(fixedSeconds, 8, 3);
    // Before writeBack(), so that the transforms receive the corrected positions.
    holdFrozenAxes(false);
    writeBack();
    findManualOverlaps();
    // Handlers run last, when Box2D is out of its step and the transforms are written, because
    // they may move, add or switch off objects.
    deliverPending();
}

void PhysicsWorld::holdFrozenAxes(bool beforeStep) {
    constexpr unsigned kAxes = BodyConstraints::kFreezePosition;
    for (const auto& ref : bodies_) {
        PhysicsBody* body = ref.get();
        if (body == nullptr || body->body_ == nullptr || (body->constraints_ & kAxes) == 0 ||
            body->type_ == BodyType::Static) {
            continue;
        }
        const bool holdX = (body->constraints_ & BodyConstraints::kFreezePositionX) != 0;
        const bool holdY = (body->constraints_ & BodyConstraints::kFreezePositionY) != 0;
        // Before the step this stops the body from setting off along a frozen axis. After the step
        // it removes the speed that gravity and contacts have added meanwhile.
        b2Vec2 v = body->body_->GetLinearVelocity();
        v.x = holdX ? 0.0f : v.x;
        v.y = holdY ? 0.0f : v.y;
        body->body_->SetLinearVelocity(v);
        if (!beforeStep) {
            b2Vec2 p = body->body_->GetPosition();
            const b2Vec2 moved = p;
            // With x frozen at 2, a body that the step pushed to (2.1, 5) goes back to (2, 5). The
            // free axis is taken over into heldPosition_, so y is held at 5 if it gets frozen
            // later.
            p.x = holdX ? body->heldPosition_.x : p.x;
            p.y = holdY ? body->heldPosition_.y : p.y;
            if (p.x != moved.x || p.y != moved.y) {
                body->body_->SetTransform(p, body->body_->GetAngle());
            }
            body->heldPosition_ = fromB2(p);
        }
    }
}

void PhysicsWorld::writeBack() {
    for (const auto& ref : bodies_) {
        PhysicsBody* body = ref.get();
        if (body == nullptr || body->body_ == nullptr || body->type_ == BodyType::Static ||
            !body->body_->IsAwake()) {
            continue;
        }
        const Vec2 p = fromB2(body->body_->GetPosition());
        const float angle = body->body_->GetAngle();
        // Compares with the pose of the last sync, so a body that is awake but still does not have
        // its transform written.
        if (p == body->physicsPosition_ && angle == body->physicsAngle_) {
            continue;
        }
        SceneObject& object = body->object();
        Transform& t = object.transform();
        if (p != body->physicsPosition_) {
            // Physics knows only x and y; the object keeps its depth.
            t.setPosition({p.x, p.y, t.position().z});
        }
        if (angle != body->physicsAngle_) {
            // Only the turn since the last sync is added to the object's rotation, so a tilt about
            // other axes survives. Going from 0.1 to 0.2 radians is a turn of about 5.73 degrees.
            const float turn = (angle - body->physicsAngle_) * kRadiansToDegrees;
            const Vec3 euler = t.localEulerAngles();
            if (object.parent() == nullptr && euler.x == 0.0f && euler.y == 0.0f) {
                // Keeps the angle as a plain number (no wrapping into 0..360).
                t.setLocalEulerAngles({0.0f, 0.0f, euler.z + turn});
            } else {
                t.setRotation(Quat::angleAxis(turn, {0.0f, 0.0f, 1.0f}) * t.rotation());
            }
        }
        body->physicsPosition_ = p;
        body->physicsAngle_ = angle;
        // Read back from the transform instead of taken from p and angle, since writing through a
        // parent or a quaternion rounds the numbers. syncBodyPose() compares exactly and would
        // otherwise take that rounding for a write by the scene.
        const Pose readBack = poseOf(object);
        body->syncedPosition_ = readBack.position;
        body->syncedAngle_ = readBack.angle;
        body->heldPosition_ = p;
    }
}

// True for a collider on its own whose transform has not moved it since it was attached, and for
// one on a static body that has neither moved nor been of another type.
bool PhysicsWorld::isFixed(const Collider2D& collider) {
    if (collider.ownBody_ != nullptr) {
        return !collider.moved_;
    }
    const PhysicsBody* body = collider.attachedBody_.get();
    return body != nullptr && body->type_ == BodyType::Static && !body->moved_;
}

void PhysicsWorld::findManualOverlaps() {
    // Every trigger overlap is found here, not by Box2D: Box2D makes no contact unless a
    // dynamic body takes part, and triggers must also notice kinematic colliders and colliders
    // moved by their transforms. One pass for all keeps the timing alike for every kind, and a
    // body that changes its type keeps its overlaps. Two fixed colliders that never moved
    // (scenery) do not trigger each other.
    std::map<std::uint64_t, ManualOverlap> found;
    for (const auto& ref : colliders_) {
        Collider2D* trigger = ref.get();
        if (trigger == nullptr || !trigger->attached_ || !trigger->isTrigger_) {
            continue;
        }
        b2Body* triggerBody = trigger->frameBody_;
        const bool triggerFixed = isFixed(*trigger);
        for (b2Fixture* f : trigger->fixtures_) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                queryAabb(*world_, f->GetAABB(child), [&](b2Fixture* g) {
                    Collider2D* other = colliderOf(g);
                    b2Body* otherBody = g->GetBody();
                    // Colliders on the same Box2D body do not trigger each other, nor does a
                    // collider trigger itself.
                    if (other == trigger || otherBody == triggerBody ||
                        (triggerFixed && isFixed(*other)) || !shouldCollide(*trigger, *other)) {
                        return true;
                    }
                    const std::uint64_t key = pairKey(*trigger, *other);
                    // Two triggers find each other from both sides, and a collider can have
                    // several fixtures, but a pair is entered once.
                    if (found.contains(key)) {
                        return true;
                    }
                    for (int otherChild = 0; otherChild < g->GetShape()->GetChildCount();
                         ++otherChild) {
                        // The query has compared boxes only; whether the shapes really overlap is
                        // decided here.
                        if (b2TestOverlap(f->GetShape(), child, g->GetShape(), otherChild,
                                          triggerBody->GetTransform(), otherBody->GetTransform())) {
                            found[key] = {Ref<Collider2D>(trigger), Ref<Collider2D>(other),
                                          trigger->generation_, other->generation_};
                            break;
                        }
                    }
                    return true;
                });
            }
        }
    }
    // The difference between this pass and the last one gives the changes: +1 for a pair that is
    // new, -1 for one that is gone. They join Box2D's changes in pending_ and are told in the same
    // way.
    for (const auto& [key, overlap] : found) {
        if (!manualOverlaps_.contains(key)) {
            pending_.push_back(
                {overlap.a, overlap.b, overlap.generationA, overlap.generationB, +1});
        }
    }
    for (const auto& [key, overlap] : manualOverlaps_) {
        if (!found.contains(key)) {
            pending_.push_back(
                {overlap.a, overlap.b, overlap.generationA, overlap.generationB, -1});
        }
    }
    manualOverlaps_ = std::move(found);
}

void PhysicsWorld::queueContact(b2Fixture* a, b2Fixture* b, int delta) {
    Collider2D* ca = colliderOf(a);
    Collider2D* cb = colliderOf(b);
    // The generations are noted now, because either collider may be detached, or detached and
    // attached again, before the change is delivered.
    pending_.push_back(
        {Ref<Collider2D>(ca), Ref<Collider2D>(cb), ca->generation_, cb->generation_, delta});
}

// --- Notices -----------------------------------------------------------------------------------

void PhysicsWorld::deliverPending() {
    if (pending_.empty()) {
        return;
    }
    // Changes of the same pair within a step add up first: a contact that Box2D rebuilt (a
    // body changed type, a shape was rebuilt) and that still touches is not reported again.
    struct Net {
        PendingContact change;
        int delta = 0;
    };
    // Keeps the pairs in the order of their first change; the map alone would sort them by id.
    std::vector<std::uint64_t> order;
    std::map<std::uint64_t, Net> net;
    // Taken out first, so that changes queued by handlers wait for the next delivery instead of
    // disturbing this one. The clear() is needed because a moved-from vector may hold anything.
    const std::vector<PendingContact> changes = std::move(pending_);
    pending_.clear();
    for (const PendingContact& c : changes) {
        if (!c.a || !c.b || c.a->generation_ != c.generationA ||
            c.b->generation_ != c.generationB) {
            continue;
        }
        const std::uint64_t key = pairKey(*c.a, *c.b);
        auto [it, added] = net.try_emplace(key, Net{c, 0});
        if (added) {
            order.push_back(key);
        }
        // A rebuilt contact gives -1 and +1, which make 0 and are skipped below. A box that lands
        // on two edges of one line gives +2.
        it->second.delta += c.delta;
    }
    for (std::uint64_t key : order) {
        const Net& n = net[key];
        const PendingContact& c = n.change;
        // Handlers of earlier notices may have switched these colliders off meanwhile.
        if (!c.a || !c.b || c.a->generation_ != c.generationA ||
            c.b->generation_ != c.generationB || n.delta == 0) {
            continue;
        }
        auto found = touches_.find(key);
        const int before = found == touches_.end() ? 0 : found->second.count;
        // The count is the number of touching fixture pairs. A box on two edges of a line has 2;
        // when it leaves one edge, 2 - 1 = 1 is only stored. Handlers hear just the change from 0
        // to more and the change back to 0.
        const int after = std::max(before + n.delta, 0);
        if (before == 0 && after > 0) {
            const bool trigger = c.a->isTrigger_ || c.b->isTrigger_;
            // Entered before the handlers run, so that a detach() from inside one finds the touch
            // and ends it. The key lets deliver() see that this has happened.
            touches_[key] = Touch{c.a, c.b, after, trigger};
            deliver(c.a, c.b, trigger, true, key);
        } else if (before > 0 && after == 0) {
            // Copied because erase() destroys the entry, and erased before telling so that a
            // handler that detaches one of the colliders does not end the same touch twice.
            const Touch ended = found->second;
            touches_.erase(found);
            deliver(ended.a, ended.b, ended.trigger, false);
        } else if (found != touches_.end()) {
            found->second.count = after;
        }
    }
}

void PhysicsWorld::deliverEndings(const std::vector<Ending>& endings) {
    for (const Ending& e : endings) {
        deliver(e.a, e.b, e.trigger, false);
    }
}

// Tells both sides of a contact, each with itself as the first collider and the other as the
// second. The calls are gathered before the first handler runs, since handlers may change
// components or destroy objects; the Refs show what is gone by then. If either collider no longer
// exists, nobody is told.
void PhysicsWorld::deliver(const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool trigger,
                           bool begin, std::optional<std::uint64_t> key) {
    Collider2D* first = a.get();
    Collider2D* second = b.get();
    if (first == nullptr || second == nullptr) {
        return;
    }
    struct Call {
        Ref<Component> listener;
        Contact contact;
    };
    std::vector<Call> calls;
    auto addSide = [&calls, trigger](Collider2D& own, Collider2D& other) {
        Contact contact{Ref<Collider2D>(own), Ref<Collider2D>(other),
                        Ref<SceneObject>(other.object()), Ref<PhysicsBody>(other.attachedBody()),
                        trigger};
        auto addListenersOf = [&](const SceneObject& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                Component& c = o.component(i);
                if (dynamic_cast<ContactListener*>(&c) != nullptr) {
                    calls.push_back({Ref<Component>(c), contact});
                }
            }
        };
        addListenersOf(own.object());
        // A body on a parent object listens for its colliders too. When it sits on the collider's
        // own object, those listeners are already in the list and would be called twice.
        if (PhysicsBody* body = own.attachedBody();
            body != nullptr && &body->object() != &own.object()) {
            addListenersOf(body->object());
        }
    };
    addSide(*first, *second);
    addSide(*second, *first);

    // An end that comes while the same pair's begin is still being told (a handler switched a
    // collider off) goes only to those that have heard the begin.
    const std::uint64_t pair = pairKey(*first, *second);
    const auto telling = beginsBeingTold_.find(pair);
    if (!begin && telling != beginsBeingTold_.end()) {
        const std::vector<Ref<Component>>& told = *telling->second;
        // If the second of three listeners switches a collider off during a begin, the first and
        // the second hear the end, and the third hears neither.
        std::erase_if(calls, [&told](const Call& call) {
            return std::find(told.begin(), told.end(), call.listener) == told.end();
        });
    }
    std::vector<Ref<Component>> told;
    if (begin) {
        // The map points at a local vector, so the entry must be gone before this function
        // returns. Exceptions from handlers are caught below and do not skip the erase.
        beginsBeingTold_[pair] = &told;
    }

    using Handler = void (ContactListener::*)(const Contact&);
    const Handler handler =
        trigger ? (begin ? &ContactListener::onTriggerBegin : &ContactListener::onTriggerEnd)
                : (begin ? &ContactListener::onCollisionBegin : &ContactListener::onCollisionEnd);
    for (const Call& call : calls) {
        if (key && !touches_.contains(*key)) {
            break;  // the contact ended while its beginning was being told
        }
        // Looked up again for each call, because an earlier handler may have destroyed or disabled
        // this listener.
        Component* target = call.listener.get();
        if (target == nullptr || !target->isActiveAndEnabled()) {
            continue;
        }
        if (begin) {
            // Noted before the call, so that a handler which itself ends the contact hears that
            // end too.
            told.push_back(call.listener);
        }
        try {
            (dynamic_cast<ContactListener*>(target)->*handler)(call.contact);
        } catch (const std::exception& e) {
            Log::error("Failure in contact handler of \"" + target->name() + "\": " + e.what());
        } catch (...) {
            Log::error("Failure in contact handler of \"" + target->name() + "\"");
        }
    }
    if (begin) {
        beginsBeingTold_.erase(pair);
    }
}

// --- Presses on colliders ---------------------------------------------------------------------

void PhysicsWorld::afterTick(float /*deltaSeconds*/) {
    const Input& input = engine_->input();
    if (press_ != 0) {
        // Let go, or lost (the input forgot it, the touch was cancelled, the finger pressed
        // again): either way the pressed object hears its release once, before any new press.
        const Pointer* held = input.findPress(press_);
        if (held == nullptr || !held->held) {
            // When the input no longer knows the press, the last position seen while it was held
            // stands in.
            releasePress(held != nullptr ? held->position : pressPixels_);
        } else {
            pressPixels_ = held->position;
        }
    }
    if (input.primary() == nullptr || !input.primary()->wentDown) {
        return;
    }
    // A copy: a handler may make the input forget its pointers.
    const Pointer primary = *input.primary();
    press_ = primary.press;
    pressPixels_ = primary.position;
    // A press the interface took never reaches what lies behind it.
    if (!primary.claimed) {
        if (const std::optional<Vec2> at = worldPointOf(primary.position)) {
            pressed_ = Ref<Collider2D>(colliderAt(*at));
        }
    }
    if (Collider2D* c = pressed_.get()) {
        tellPointer(*c, primary.position, true);
    }
    if (!primary.held) {  // a tap within one frame
        releasePress(primary.position);
    }
}

std::optional<Vec2> PhysicsWorld::worldPointOf(Vec2 screenPixels) const {
    // A conversion set on this world goes before the main view. With neither there is no point,
    // and the press hits nothing.
    if (screenToWorld_) {
        return screenToWorld_(screenPixels);
    }
    // Cameras look straight along the depth axis, so every depth plane gives the same x and y.
    if (const WorldView* view = WorldView::main(*engine_)) {
        const Vec3 p = view->screenToWorldPoint({screenPixels.x, screenPixels.y, 0.0f});
        return Vec2{p.x, p.y};
    }
    return std::nullopt;
}

void PhysicsWorld::releasePress(Vec2 screenPixels) {
    // The press is cleared before the handlers run, so a release caused from inside one finds
    // nothing pressed, and the object hears a single release.
    const Ref<Collider2D> released = pressed_;
    pressed_ = nullptr;
    press_ = 0;
    if (Collider2D* c = released.get()) {
        tellPointer(*c, screenPixels, false);
    }
}

void PhysicsWorld::tellPointer(Collider2D& collider, Vec2 screenPixels, bool press) {
    // Gathered before the first call, because a handler may add or remove components or destroy
    // the object. As with contacts, a body on another object listens as well.
    std::vector<Ref<Component>> listeners;
    auto addListenersOf = [&listeners](const SceneObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component& c = o.component(i);
            if (dynamic_cast<PointerListener*>(&c) != nullptr) {
                listeners.emplace_back(c);
            }
        }
    };
    addListenersOf(collider.object());
    if (PhysicsBody* body = collider.attachedBody();
        body != nullptr && &body->object() != &collider.object()) {
        addListenersOf(body->object());
    }
    for (const auto& ref : listeners) {
        Component* target = ref.get();
        if (target == nullptr || !target->isActiveAndEnabled()) {
            continue;
        }
        auto* listener = dynamic_cast<PointerListener*>(target);
        try {
            if (press) {
                listener->onPointerPress(screenPixels);
            } else {
                listener->onPointerRelease(screenPixels);
            }
        } catch (const std::exception& e) {
            Log::error("Failure in pointer handler of \"" + target->name() + "\": " + e.what());
        } catch (...) {
            Log::error("Failure in pointer handler of \"" + target->name() + "\"");
        }
    }
}

// --- Queries -----------------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::collidersAt(Vec2 point, int layerMask) {
    sync();
    std::vector<Collider2D*> found;
    if (!finite(point)) {
        return found;
    }
    const b2Vec2 p = toB2(point);
    b2AABB box;
    // A tiny box around the point is enough to find the candidates; TestPoint() then decides by
    // the exact shape.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    queryAabb(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = colliderOf(f);
        // A collider made of several pieces can hold the point in more than one of them, for
        // example on a shared border, but is listed once.
        if (Layers::inMask(c->object().layer(), layerMask) && f->TestPoint(p) &&
            std::find(found.begin(), found.end(), c) == found.end()) {
            found.push_back(c);
        }
        return true;
    });
    std::sort(found.begin(), found.end(), comesFirst);
    return found;
}

Collider2D* PhysicsWorld::colliderAt(Vec2 point, int layerMask) {
    const std::vector<Collider2D*> all = collidersAt(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
    if (!finite(origin)) {
        return std::nullopt;
    }
    // A ray that starts inside a collider hits it at distance 0, with the normal facing back along
    // the ray; Box2D reports no hit for a shape that the ray starts in. This comes before the
    // length check, so a ray of no length finds it too.
    if (Collider2D* inside = colliderAt(origin, layerMask)) {
        return RaycastHit{origin, -direction.normalized(), 0.0f, Ref<Collider2D>(inside)};
    }
    const Vec2 unit = direction.normalized();
    // The cap keeps the end point finite for an infinite distance, where a zero component of the
    // direction would give 0 * infinity, which is NaN.
    const float length = std::min(distance, kLongestRay);
    // The negated comparison refuses a NaN length together with zero and negative ones.
    if (unit.lengthSquared() == 0.0f || !(length > 0.0f) || !finite(unit)) {
        return std::nullopt;
    }

    class Closest : public b2RayCastCallback {
    public:
        explicit Closest(int mask) : mask_(mask) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = colliderOf(fixture);
            if (!Layers::inMask(c->object().layer(), mask_)) {
                return -1.0f;  // ignore and go on
            }
            // Fractions within 1e-6 of each other count as equally near; comesFirst() can then put
            // the new hit ahead even though it is not nearer.
            const bool tie = hit_ != nullptr && std::fabs(fraction - fraction_) < 1e-6f;
            if (hit_ == nullptr || fraction < fraction_ || (tie && comesFirst(c, hit_))) {
                hit_ = c;
                point_ = fromB2(point);
                normal_ = fromB2(normal);
                fraction_ = fraction;
            }
            // Cuts the ray off at this hit, so Box2D goes on looking only for nearer ones. It
            // reports fixtures in no set order, and the first need not be the nearest.
            return fraction;
        }
        int mask_;
        Collider2D* hit_ = nullptr;
        Vec2 point_;
        Vec2 normal_;
        float fraction_ = 1.0f;
    };
    sync();
    Closest closest(layerMask);
    world_->RayCast(&closest, toB2(origin), toB2(origin + unit * length));
    if (closest.hit_ == nullptr) {
        return std::nullopt;
    }
    // The fraction is a share of the ray's length: 0.25 on a ray of length 20 is a distance of 5.
    return RaycastHit{closest.point_, closest.normal_, closest.fraction_ * length,
                      Ref<Collider2D>(closest.hit_)};
}

}  // namespace platform
