/*
 * Lays out a board of corner objects, turns the finger's path into a road and sends the car along
 * it. onTick passes each frame to the handler for gameState_: drawing leads to driving or to a
 * failed road, and both come back to drawing through ResetState, which keeps the layout.
 * StartNewGame makes a new layout, and DisplayGameObjects shows or hides it. Corners live in
 * currentObjects_, those reached are also listed in collectedObjects_, and comparing the two sizes
 * decides whether a road counts. Delayed and tween callbacks hold a Ref, since they may outlive
 * the game.
 */
#include "games/car/RoadDrawingGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "games/car/BoardSpace.h"
#include "games/car/Car.h"
#include "games/car/RoadGenerator2.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "services/CollisionTriggerObject.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/Timing.h"

namespace car {

using platform::Ref;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using services::SoundEffectNames;

namespace {

constexpr Vec3 kDown{0, -1, 0};

constexpr float kStartReach = 1.0f;           // units from the car a road may start
constexpr int kPointsBeforeCrossingTest = 5;  // centre points
// Without this gap the ray sent from the road's last point would strike the stretch it starts on
// and take it for a crossing.
constexpr int kPointsLeftOutOfCrossing = 4;   // the road's end, which the finger is at
constexpr float kForwardEnough = 0.1f;        // the finger moved on along the road
constexpr int kPointsBeforeLoop = 10;
constexpr float kLoopReach = 0.1f;         // units from the road's first point
// A cosine over 0.1 allows about 84 degrees to either side of the finish's down direction.
constexpr float kApproach = 0.1f;          // cosine: entering the finish from its back
// A cosine over 0.2 allows about 78 degrees to either side.
constexpr float kFinishCrossing = 0.2f;    // cosine: the car drives across the finish
constexpr float kFinishBeyondRoad = 1.5f;  // units, last-corner mode
constexpr float kCornerSpacing = 3.0f;     // units between corners, car and finish
constexpr float kMargin = 1.8f;            // units inside the view's edges
constexpr float kTopMargin = 3.6f;         // units under the top edge: the interface
constexpr int kFreePointDraws = 32;        // draws for a point on no collider
constexpr int kSpacedPointDraws = 64;      // draws for a point away from the others
constexpr float kTutorialDelay = 1.5f;     // seconds after a board starts
constexpr float kBlinkStep = 0.01f;        // seconds of the blink's fades
constexpr float kBlinkHold = 0.25f;        // seconds each blink stays on or off
constexpr int kBlinks = 3;
constexpr float kReachedPitch = 1.35f;  // the pop of a corner reached
constexpr float kPickedUpPitch = 1.6f;  // and of a star the car picks up
constexpr platform::Color kFailedRoad{1.0f, 0.25f, 0.2f, 1.0f};
constexpr platform::Color kTutorialRoad{1.0f, 1.0f, 1.0f, 0.6f};

// Folds only the letters A to Z, whatever the locale. "Finish Line" matches the prefix "finish",
// while "Fin" is too short and does not.
bool startsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(text[i]) != lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

std::string describe(Vec3 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

std::string describe(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Whether renderers of the object and its children draw.
void enableRenderers(SceneObject& object, bool enable) {
    for (auto* renderer : object.getComponentsInChildren<platform::Renderable>(true)) {
        renderer->setEnabled(enable);
    }
}

}  // namespace

// --- Creation -----------------------------------------------------------------------------------

void RoadDrawingGame::onCreate() {
    if (SceneObject* road = roadObject.get()) {
        roadGenerator_ = road->getComponent<RoadGenerator2>();
        roadRenderer_ = road->getComponent<platform::MeshRenderer>();
    }
    if (SceneObject* carOnBoard = carObject.get()) {
        // The reset place is where ResetState puts the car and moves on with each board won. The
        // initial place stays as the scene had it, for boards that start over.
        resetCarPosition_ = carOnBoard->transform().position();
        resetCarAngles_ = carOnBoard->transform().localEulerAngles();
        initialCarPosition_ = resetCarPosition_;
        if (auto* relay = carOnBoard->getComponent<services::CollisionTriggerObject>()) {
            relay->OnTriggerStart.connect(*this, &RoadDrawingGame::OnCarTrigger);
        }
    }
    if (SceneObject* finish = finishObject.get()) {
        initialFinishLinePosition_ = finish->transform().position();
        initialFinishLineRotation_ = finish->transform().eulerAngles();
    }
    // The count of plays decides how many kinds of corner may appear and whether the finish moves,
    // so a higher start value skips the easiest boards.
    totalPlays_ = initialCornerCount;
    if (SceneObject* hand = tutorialHandObject.get()) {
        hand->setActive(false);
    }
    if (platform::AudioSource* chalk = services::SoundManager::Instance().CreateLoopableSFX(
            SoundEffectNames::CarChalkLoop, -1, true)) {
        chalkLoopSound_ = *chalk;
        // Started and paused at once, so that tickChalkSound can simply unpause the loop when the
        // road changes.
        chalk->play();
        chalk->pause();
    }
}

void RoadDrawingGame::onDestroy() {
    if (platform::AudioSource* chalk = chalkLoopSound_.get()) {
        chalk->stop();
        // The loop was created for this game alone, and is stopped and destroyed along with it.
        chalk->engine().destroy(*chalk);
    }
    chalkLoopSound_ = {};
}

Car* RoadDrawingGame::car() const {
    SceneObject* carOnBoard = carObject.get();
    return carOnBoard != nullptr ? carOnBoard->getComponent<Car>() : nullptr;
}

// --- Level setup --------------------------------------------------------------------------------

void RoadDrawingGame::StartNewGame(int cornerCount) {
    // Replaces the layout in a fixed order: old corners out, finish moved, corners placed, and the
    // car turned last, because its angle depends on where both it and the finish end up.
    gameState_ = RoadDrawingGameState::Drawing;
    platform::Log::info("Restarting game! Star count:" + std::to_string(cornerCount));
    for (auto* list : {&currentObjects_, &collectedObjects_}) {
        for (const Ref<SceneObject>& corner : *list) {
            if (SceneObject* gone = corner.get()) {
                // Out of the physics at once, so the new layout does not step round it.
                gone->setActive(false);
                engine().destroy(*gone);
            }
        }
        list->clear();
    }
    SceneObject* carOnBoard = carObject.get();
    SceneObject* finish = finishObject.get();
    if (carOnBoard == nullptr || finish == nullptr) {
        platform::Log::warning("The board has no car or no finish");
        return;
    }
    // With no plays counted yet, the finish stays where it is.
    if (totalPlays_ > 0) {
        GenerateNextFinishLinePosition(carOnBoard->transform().position());
    }

    // The car and the finish go in first, so that corners keep their distance from both. For 3
    // corners the total is 5, and the loop below makes objects from index 2 on. A negative corner
    // count is taken as none.
    std::vector<Vec3> points{carOnBoard->transform().position(), finish->transform().position()};
    const std::size_t occupied = points.size();
    generateRandomPositionsWithMinDistance(
        kCornerSpacing, static_cast<int>(occupied) + std::max(cornerCount, 0), points);
    auto& random = platform::Random::shared();
    // One more kind of corner becomes possible with each play, in the order of cornerPrefabs.
    // After 2 plays the first three can be drawn, and the list's size is the limit. An empty list
    // gives no choices, and the loop then makes nothing.
    const int choices = std::min(totalPlays_ + 1, static_cast<int>(cornerPrefabs.size()));
    for (std::size_t i = occupied; i < points.size() && choices > 0; ++i) {
        const platform::ObjectTemplate* prefab =
            cornerPrefabs[static_cast<std::size_t>(random.range(0, choices))];
        platform::InstantiateOptions at;
        at.position = points[i];
        at.eulerAngles = Vec3{0, 0, static_cast<float>(random.range(0, 360))};
        currentObjects_.emplace_back(engine().instantiate(*prefab, at));
    }

    // A lone corner in last-corner mode does not keep its random spot. It goes to the right of the
    // view at mid height, the same spot tutorialTarget falls back on.
    if (lastCollectedObjectIsFinishLine && currentObjects_.size() == 1) {
        if (const platform::Camera* camera = platform::Camera::main(engine())) {
            const float depth = -camera->transform().position().z;
            Vec3 spot = camera->viewportToWorldPoint({0.86f, 0.5f, depth});
            spot.z = 0;
            currentObjects_.front()->transform().setPosition(spot);
        }
    } else if (!lastCollectedObjectIsFinishLine && currentObjects_.empty()) {
        // A board without corners in finish mode is laid out as the scene was. This also undoes
        // the finish position drawn further up.
        carOnBoard->transform().setPosition(initialCarPosition_);
        resetCarPosition_ = initialCarPosition_;
        finish->transform().setPosition(initialFinishLinePosition_);
        finish->transform().setEulerAngles(initialFinishLineRotation_);
    }
    currentCornerCount_ = cornerCount;
    finishShown_ = false;
    // In last-corner mode the finish stays hidden until placeFinishAlong puts it at the end of the
    // road.
    finish->setActive(!lastCollectedObjectIsFinishLine && isGameVisible_);

    // Turns the car's right side, its driving direction, towards the finish. The angles are stored
    // as the reset angles, so that each new try on this board starts with the car facing the same
    // way.
    const Vec3 toFinish =
        (finish->transform().position() - carOnBoard->transform().position()).normalized();
    const float angle = platform::MathUtil::signedAngle(toFinish, kRight, kTowardsViewer);
    platform::Log::info("Car start angle: " + describe(angle));
    carOnBoard->transform().setLocalEulerAngles({0, 0, angle});
    resetCarAngles_ = carOnBoard->transform().localEulerAngles();

    if (showTutorialOnStart) {
        // Cleared before the delay starts, so the hint is scheduled for one board and not again on
        // the next. ShowTutorial checks for itself whether the board is still untouched when the
        // time comes.
        showTutorialOnStart = false;
        services::Timing::Instance().CallAction(kTutorialDelay,
                                                [self = Ref<RoadDrawingGame>(*this)] {
                                                    if (self) {
                                                        self->ShowTutorial();
                                                    }
                                                });
    }
}

void RoadDrawingGame::GenerateNextFinishLinePosition(Vec3 carPosition) {
    const platform::Camera* camera = platform::Camera::main(engine());
    SceneObject* finish = finishObject.get();
    if (camera == nullptr || finish == nullptr) {
        return;
    }
    // The distance from the camera to the plane z = 0, where the board lies. A camera at z = -10
    // gives 10.
    const float depth = -camera->transform().position().z;
    const Vec3 car = camera->worldToViewportPoint(carPosition);
    struct Candidate {
        Vec3 position;
        float rotation;
    };
    std::vector<Candidate> candidates;
    // A view corner becomes a candidate unless the car is in that quarter of the view, so the road
    // has some way to go.
    const auto corner = [&](float vx, float vy, Vec2 offset, float rotation, bool carThere) {
        if (!carThere) {
            const Vec3 world = camera->viewportToWorldPoint({vx, vy, depth});
            candidates.push_back({{world.x + offset.x, world.y + offset.y, 0}, rotation});
        }
    };
    // Offsets pull the finish inside the view, by 4 units at the top against 2 at the bottom. The
    // rotations point its up side to the middle and its down side at the view's corner, so a road
    // coming from the middle moves along down, as FinishReached asks.
    corner(0, 0, {2, 2}, 315, car.x < 0.5f && car.y < 0.5f);
    corner(1, 0, {-2, 2}, 45, car.x > 0.5f && car.y < 0.5f);
    corner(0, 1, {2, -4}, 225, car.x < 0.5f && car.y > 0.5f);
    corner(1, 1, {-2, -4}, 135, car.x > 0.5f && car.y > 0.5f);
    auto& random = platform::Random::shared();
    // The car rules out at most one quarter, and none when it is exactly on a middle line, so
    // there are at least three candidates to draw from.
    const Candidate& pick =
        candidates[static_cast<std::size_t>(random.range(0, static_cast<int>(candidates.size())))];
    // The shift stays within 0.3 units and the turn within 40 degrees, so the finish still faces
    // roughly the middle.
    const Vec2 wobble = random.insideUnitCircle() * 0.3f;
    finish->transform().setPosition({pick.position.x + wobble.x, pick.position.y + wobble.y, 0});
    finish->transform().setEulerAngles(
        {0, 0, pick.rotation + static_cast<float>(random.range(-40, 40))});
}

Vec3 RoadDrawingGame::RandomPositionInCameraView() {
    const platform::Camera* camera = platform::Camera::main(engine());
    if (camera == nullptr) {
        return {};
    }
    const Vec2 half = camera->halfExtents();
    const Vec3 centre = camera->transform().position();
    auto& random = platform::Random::shared();
    auto& physics = platform::PhysicsWorld::of(engine());
    Vec3 point;
    for (int draw = 0; draw < kFreePointDraws; ++draw) {
        // With the camera at y = 0 and a half height of 5, y is drawn from -3.2 to 1.4. The view
        // has to be larger than the margins for the ranges to keep their order.
        point = {random.range(centre.x - half.x + kMargin, centre.x + half.x - kMargin),
                 random.range(centre.y - half.y + kMargin, centre.y + half.y - kTopMargin), 0};
        // A free point ends the search. When all the draws land on colliders, the last one is
        // returned as it is, so callers can get a covered point on a crowded board.
        if (physics.colliderAt(point.xy()) == nullptr) {
            break;
        }
    }
    return point;
}

void RoadDrawingGame::generateRandomPositionsWithMinDistance(float minDistance, int total,
                                                             std::vector<Vec3>& points) {
    // The total includes the points already in the list. Each point added counts as a neighbour
    // for the ones after it.
    while (static_cast<int>(points.size()) < total) {
        Vec3 best;
        float bestDistance = -1.0f;
        for (int draw = 0; draw < kSpacedPointDraws; ++draw) {
            const Vec3 candidate = RandomPositionInCameraView();
            float nearest = std::numeric_limits<float>::infinity();
            for (const Vec3& other : points) {
                nearest = std::min(nearest, Vec2::distance(candidate.xy(), other.xy()));
            }
            // The draw farthest from its nearest neighbour is remembered. If no draw reaches the
            // minimum distance, that one is used, so a full board gets closer corners instead of
            // an endless loop. Starting at -1 makes the first draw count even at distance 0.
            if (nearest > bestDistance) {
                best = candidate;
                bestDistance = nearest;
            }
            if (nearest >= minDistance) {
                break;
            }
        }
        points.push_back(best);
    }
}

// --- Showing, hiding, the car -------------------------------------------------------------------

void RoadDrawingGame::DisplayGameObjects(bool visible) {
    isGameVisible_ = visible;
    if (!visible) {
        // The blink and the hint run on tweens of their own and would go on changing the road of a
        // hidden board, so they end first.
        killFailedRoadBlink();
        HideTutorial();
    }
    for (const Ref<SceneObject>& part : {carObject, roadObject}) {
        if (SceneObject* o = part.get()) {
            o->setActive(visible);
        }
    }
    if (SceneObject* finish = finishObject.get()) {
        finish->setActive(visible && (!lastCollectedObjectIsFinishLine || finishShown_));
    }
    for (const Ref<SceneObject>& corner : currentObjects_) {
        if (SceneObject* o = corner.get()) {
            // A road piece that has been joined stays hidden when the board comes back, because
            // the main road has taken its place. ResetState brings it back.
            const bool joined = isCollected(*o) && o->getComponent<RoadGenerator2>() != nullptr;
            o->setActive(visible && !joined);
        }
    }
    // Waiting makes onTick do nothing, so a hidden board takes no finger input.
    gameState_ = visible ? RoadDrawingGameState::Drawing : RoadDrawingGameState::Waiting;
}

void RoadDrawingGame::ChangeCar(car::CarType carType) {
    if (Car* c = car()) {
        c->SetCarType(carType);
    }
}

car::CarType RoadDrawingGame::CurrentCarType() const {
    const Car* c = car();
    return c != nullptr ? c->CarType() : car::CarType::Car;
}

void RoadDrawingGame::ResetCarPosition() {
    // Gives up the place reached by earlier boards: both the car and the place ResetState returns
    // it to go back to the scene's start.
    if (SceneObject* carOnBoard = carObject.get()) {
        carOnBoard->transform().setPosition(initialCarPosition_);
    }
    resetCarPosition_ = initialCarPosition_;
}

void RoadDrawingGame::PauseGame() {
    if (Car* c = car()) {
        c->Pause();
    }
    services::SoundManager::Instance().PauseMusic();
    // The time scale belongs to the engine, not to this game, so a pause has to be followed by
    // UnpauseGame or everything on scaled time stands still.
    engine().time().setTimeScale(0.0f);
}

void RoadDrawingGame::UnpauseGame() {
    engine().time().setTimeScale(1.0f);
    services::SoundManager::Instance().ResumeMusic();
    if (Car* c = car()) {
        c->Resume();
    }
}

void RoadDrawingGame::OnToggleIntersections() {
    preventRoadIntersections = !preventRoadIntersections;
}

// --- Reset --------------------------------------------------------------------------------------

void RoadDrawingGame::ResetState() {
    // The hint draws on the same road as the finger, so it has to end before a new try begins.
    HideTutorial();
    platform::Log::info("Reseting state");
    for (const Ref<SceneObject>& corner : collectedObjects_) {
        if (SceneObject* o = corner.get()) {
            // Joined road pieces were switched off when the main road took them over. They return
            // only while the board is visible.
            o->setActive(isGameVisible_);
        }
    }
    collectedObjects_.clear();
    for (const Ref<SceneObject>& corner : currentObjects_) {
        if (SceneObject* o = corner.get()) {
            // Stars the car picked up are still active, with just their renderers off, so they
            // need this as well as the step above.
            enableRenderers(*o, true);
        }
    }
    // The state is Drawing after this call. A caller that wants another state has to set it
    // afterwards, as tickDrawing does for a tap.
    gameState_ = RoadDrawingGameState::Drawing;
    isLooping_ = false;
    drawingPress_ = 0;
    if (Car* c = car()) {
        // The drive stops before the car is put back, so that it cannot move the car away from its
        // reset place.
        c->StopCarAnimation();
    }
    if (SceneObject* carOnBoard = carObject.get()) {
        carOnBoard->transform().setPosition(resetCarPosition_);
        carOnBoard->transform().setLocalEulerAngles(resetCarAngles_);
    }
    collidedWithFinishLine_ = false;
    if (SceneObject* failed = failedRoadUIObject.get()) {
        failed->setActive(false);
    }
    if (RoadGenerator2* road = roadGenerator_.get()) {
        road->Clear();
    }
}

// --- The frame ----------------------------------------------------------------------------------

void RoadDrawingGame::onTick() {
    // A handler may change gameState_, and the handler for the new state first runs on the next
    // tick.
    switch (gameState_) {
        case RoadDrawingGameState::Drawing:
            tickDrawing();
            break;
        case RoadDrawingGameState::Driving:
            tickDriving();
            break;
        case RoadDrawingGameState::FailedRoad:
            tickFailedRoad();
            break;
        case RoadDrawingGameState::Waiting:
        case RoadDrawingGameState::Complete:
            break;
    }
}

const platform::Pointer* RoadDrawingGame::finger() const {
    const platform::Pointer* primary = engine().input().primary();
    // A claimed pointer counts as no finger here. ShowTutorial looks at the primary pointer
    // itself, so there a claimed one still holds back the hint.
    return primary != nullptr && !primary->claimed ? primary : nullptr;
}

Vec3 RoadDrawingGame::fingerPoint(const platform::Pointer& pointer) const {
    const platform::Camera* camera = platform::Camera::main(engine());
    if (camera == nullptr) {
        return {};
    }
    // The depth is the camera's distance to the plane z = 0. Setting z to exactly 0 afterwards
    // keeps rounding out of the distances measured on the road.
    Vec3 world = camera->screenToWorldPoint(
        {pointer.position.x, pointer.position.y, -camera->transform().position().z});
    world.z = 0;
    return world;
}

void RoadDrawingGame::tickDrawing() {
    const platform::Pointer* pointer = finger();
    // A press lost without its lift (the system took it) ends the drawing as a lift does.
    const bool lost = drawingPress_ != 0 && engine().input().findPress(drawingPress_) == nullptr;
    if (pointer != nullptr && pointer->wentDown && pointer->wentUp) {
        ResetState();  // a tap: the press resets, the lift judges the empty road
    }
    if ((pointer != nullptr && pointer->wentUp) || lost) {
        drawingPress_ = 0;
        const bool done = allCollected();
        // Lifting can succeed only in last-corner mode with every corner collected. In finish mode
        // the road has to reach the finish while the finger is down, which changes the state
        // before the lift, so a lift seen here means failure.
        gameState_ = done && lastCollectedObjectIsFinishLine ? RoadDrawingGameState::Driving
                                                             : RoadDrawingGameState::FailedRoad;
    } else if (pointer != nullptr && pointer->held) {
        drawWithFinger(*pointer);
        // Drawing may just have ended the road, and the press is then no longer followed. It is
        // set after drawWithFinger because a ResetState in there clears it.
        drawingPress_ = gameState_ == RoadDrawingGameState::Drawing ? pointer->press : 0;
    }
    // Comes last, so that a state change made in this tick silences the chalk. The other states do
    // not come here to do it.
    tickChalkSound();
}

void RoadDrawingGame::drawWithFinger(const platform::Pointer& pointer) {
    RoadGenerator2* road = roadGenerator_.get();
    SceneObject* carOnBoard = carObject.get();
    if (road == nullptr || carOnBoard == nullptr) {
        return;
    }
    Vec3 point = fingerPoint(pointer);
    // The reset puts the car back before the distance to it is measured below, so a new road
    // starts from the car's reset place and not from where it was driving.
    if (pointer.wentDown) {
        ResetState();
    }
    // Tested on every held frame until the road has a point, so a finger that lands elsewhere can
    // still slide to the car and start there.
    if (road->PointCount() == 0 &&
        Vec2::distance(point.xy(), carOnBoard->transform().position().xy()) > kStartReach) {
        platform::Log::info("Initial position outside magnitude");
        return;
    }
    if (road->IsDashedInTheEnd()) {
        // A joined road piece shows dashed: the finger traces it solid.
        road->UndashRoadTillPoint(point);
        return;
    }

    auto& physics = platform::PhysicsWorld::of(engine());
    bool stopDrawing = false;
    bool finishReached = false;
    bool joinedOnTheWay = false;
    // A fast finger can jump over things between two frames. The ray from the road's last point to
    // the finger finds what lies between, while the lookup further down sees only what is under
    // the finger.
    if (preventRoadIntersections && road->PointCount() > kPointsBeforeCrossingTest) {
        const std::vector<Vec3> world = road->WorldPoints();
        const Vec3 last = world.back();
        const Vec3 beforeLast = world[world.size() - 2];
        // The product also grows with the lengths of both steps. Two straight steps of 0.4 units
        // give 0.16 and are tested, two of 0.3 give 0.09 and are not, and turning back gives a
        // negative value.
        if (Vec3::dot(last - beforeLast, point - last) > kForwardEnough) {
            std::vector<Vec2> edge;
            const std::vector<Vec3>& local = road->finalPoints();
            for (std::size_t i = 0; i + kPointsLeftOutOfCrossing < local.size(); ++i) {
                edge.push_back(local[i].xy());
            }
            // The collider exists just for this one ray. It sits on the road object and therefore
            // takes the road's local points, while the ray runs in world space.
            auto& crossing = roadObject->addComponent<platform::EdgeCollider2D>();
            crossing.setPoints(std::move(edge));
            const Vec2 along = (point - last).xy();
            // The car's layer is left out, since the road begins at the car and the ray would
            // otherwise stop there.
            const std::optional<platform::RaycastHit> hit = physics.raycast(
                last.xy(), along.normalized(), along.length(), ~platform::Layers::bit(kCarLayer));
            if (hit) {
                platform::Collider2D* struck = hit->collider.get();
                SceneObject* corner = struck != nullptr ? cornerOf(*struck) : nullptr;
                if (struck == &crossing) {
                    // The road would cross itself: it ends short of the crossing.
                    const Vec2 back = hit->point - along.normalized() * (road->roadWidth * 0.5f);
                    point = {back.x, back.y, 0};
                    stopDrawing = true;
                } else if (struck != nullptr && &struck->object() == finishObject.get()) {
                    // Moving the point onto the finish lets the lookup below find it and set
                    // finishReached, which outweighs stopDrawing at the end.
                    point = finishObject->transform().position();
                    stopDrawing = true;
                } else if (corner != nullptr) {
                    platform::Log::info("Position intersecting with road corner:" + corner->name());
                    const Vec3 at{hit->point.x, hit->point.y, 0};
                    // A road piece is joined where the ray met it. Any other corner is collected,
                    // even though the finger has already passed it.
                    if (ConnectMainRoadWithCorner(at, *corner, false)) {
                        joinedOnTheWay = true;
                    } else {
                        collect(*corner);
                    }
                }
            }
            // Removed immediately and not later in the frame, so that the lookup below cannot find
            // the road's own collider. The struck pointer may refer to it and must not be used
            // after this.
            engine().destroyImmediate(crossing);
        }
    }

    platform::Collider2D* under = physics.colliderAt(point.xy());
    SceneObject* corner = under != nullptr ? cornerOf(*under) : nullptr;
    if (corner != nullptr) {
        if (!ConnectMainRoadWithCorner(point, *corner, false)) {
            collect(*corner);
            // In last-corner mode the last corner under the finger ends the road at once. One met
            // by the ray above does not, and the road then waits for the lift.
            if (lastCollectedObjectIsFinishLine && allCollected()) {
                finishReached = true;
            }
        }
    } else if (road->PointCount() > kPointsBeforeLoop &&
               Vec3::distance(point, road->WorldPoints().front()) < kLoopReach) {
        // A closed loop does not ask for the corners: the car drives it whether or not they are
        // collected.
        isLooping_ = true;
    } else if (under != nullptr && &under->object() == finishObject.get()) {
        finishReached = true;
    }

    // When the ray has joined a road piece, the finger's point is left out and the road goes on
    // from the joined piece.
    if (!joinedOnTheWay) {
        road->AddPoint(point, true, true);
    }

    // Reaching the finish wins over a stop. A stop without the finish is a crossing and fails the
    // road.
    if (finishReached || !stopDrawing) {
        if (isLooping_) {
            gameState_ = RoadDrawingGameState::Driving;
            road->CloseLoop();
        } else if (finishReached) {
            FinishReached(point);
        }
    } else {
        gameState_ = RoadDrawingGameState::FailedRoad;
        road->UpdateRoad(false);
    }
}

void RoadDrawingGame::FinishReached(Vec3 fingerPosition) {
    RoadGenerator2* road = roadGenerator_.get();
    SceneObject* finish = finishObject.get();
    if (road == nullptr || finish == nullptr) {
        return;
    }
    const Vec3 finishPosition = finish->transform().position();
    bool approachRight = true;
    if (!lastCollectedObjectIsFinishLine) {
        // The road has to come in from the finish's back, moving along its down direction.
        const std::optional<Vec3> before = road->secondLastInterpolatorPoint();
        const Vec3 down = -finish->transform().up();
        // A road with no earlier point has no direction and counts as a wrong approach. Coming
        // straight in along down gives 1, crossing sideways gives 0 and fails.
        approachRight = before.has_value() &&
                        Vec3::dot(down, (finishPosition - *before).normalized()) > kApproach;
    }
    const bool driving = approachRight && allCollected();
    gameState_ = driving ? RoadDrawingGameState::Driving : RoadDrawingGameState::FailedRoad;
    if (!lastCollectedObjectIsFinishLine) {
        // Added for a failed road too, so that the player sees it run into the finish before it
        // blinks.
        road->AddPoint(finishPosition, false, false);
    } else if (const std::optional<Vec3> last = road->lastInterpolatorPoint()) {
        Vec3 direction = (fingerPosition - *last).normalized();
        if (direction.lengthSquared() == 0.0f) {
            direction = kRight;
        }
        // The finish goes a little past the last corner, in the direction the road was heading.
        // With the last point at (1, 1) and the finger at (2, 1), the direction is (1, 0) and the
        // finish lands at (3.5, 1).
        const Vec3 beyond = fingerPosition + direction * kFinishBeyondRoad;
        if (driving) {
            placeFinishAlong(direction, beyond);
            road->AddPoint(beyond, false, false);
        }
    }
    road->UpdateRoad(false);
}

void RoadDrawingGame::placeFinishAlong(Vec3 direction, Vec3 position) {
    SceneObject* finish = finishObject.get();
    if (finish == nullptr) {
        return;
    }
    // Turns the finish so that its down side points along the road's direction, the same sense in
    // which OnCarTrigger checks the car's crossing.
    const float angle = platform::MathUtil::signedAngle(direction, kDown, kTowardsViewer);
    platform::Log::info("Rotation normal:" + describe(direction) + " angle:" + describe(angle));
    finish->transform().setPosition(position);
    finish->transform().setEulerAngles({0, 0, angle});
    finishShown_ = true;
    finish->setActive(isGameVisible_);
}

bool RoadDrawingGame::ConnectMainRoadWithCorner(Vec3 position, SceneObject& corner,
                                                bool /*leaveRoadDashed*/) {
    RoadGenerator2* road = roadGenerator_.get();
    const RoadGenerator2* piece = corner.getComponent<RoadGenerator2>();
    // False tells the caller that this corner is no road piece to join, or is one already switched
    // off, and that it should be collected in the ordinary way.
    if (road == nullptr || piece == nullptr || !corner.activeInHierarchy()) {
        return false;
    }
    // The piece is read before its object is switched off. It then counts as collected, without
    // the hop and sound that collect gives.
    road->ConnectWithRoad(*piece, position, true, 2);
    corner.setActive(false);
    if (!isCollected(corner)) {
        collectedObjects_.emplace_back(corner);
    }
    return true;
}

void RoadDrawingGame::tickDriving() {
    RoadGenerator2* road = roadGenerator_.get();
    Car* c = car();
    if (road == nullptr || c == nullptr) {
        return;
    }
    if (isLooping_) {
        const platform::Pointer* pointer = finger();
        // A loop has no end of its own, so a new press is what stops the car.
        if ((pointer != nullptr && pointer->wentDown) || road->PointCount() < 2) {
            ResetState();
            return;
        }
    }
    // The drive is started once. Later ticks end here until it finishes and OnCarFinishedDrive
    // resets the board.
    if (c->IsDriving()) {
        return;
    }
    if (road->PointCount() > 1) {
        services::SoundManager::Instance().PlaySFX(SoundEffectNames::CarRacestart);
        if (isLooping_) {
            // No callback is passed, so a loop does not reach OnCarFinishedDrive and does not win
            // the board.
            c->DriveThroughPointsInLoop(road->WorldPoints());
        } else {
            c->DriveThroughPoints(road->WorldPoints(), [self = Ref<RoadDrawingGame>(*this)] {
                if (self) {
                    self->OnCarFinishedDrive();
                }
            });
        }
    } else {
        ResetState();
    }
}

void RoadDrawingGame::OnCarFinishedDrive() {
    // In finish mode a road that ends at the finish is not enough: OnCarTrigger must also have
    // seen the car cross it the right way during this drive.
    const bool everyCorner = collectedObjects_.size() >= currentObjects_.size();
    if (everyCorner && (lastCollectedObjectIsFinishLine || collidedWithFinishLine_)) {
        services::SoundManager::Instance().PlaySFX(SoundEffectNames::CarRacefinish);
        ++totalPlays_;
        if (SceneObject* carOnBoard = carObject.get()) {
            // Stored before ResetState, which puts the car at these values. The next board
            // therefore starts where this one ended.
            resetCarPosition_ = carOnBoard->transform().position();
            resetCarAngles_ = carOnBoard->transform().localEulerAngles();
            // A ring of sparkles round the car that made it and a happy bounce, as the next
            // board comes.
            sparkleAt(resetCarPosition_, 8, 1.5f, 0.7f);
            if (SceneObject* body = carOnBoard->findChild("car")) {
                auto settle = platform::Tweens::scale(*body, {1, 1, 1}, 0.35f);
                settle->setEase(platform::Ease::OutBack);
                auto bounce = platform::Tweens::sequence(engine());
                bounce->append(platform::Tweens::scale(*body, {1.2f, 1.2f, 1}, 0.12f))
                    .append(settle);
                bounce->linkTo(*body);
            }
        }
        ResetState();
        gameState_ = RoadDrawingGameState::Waiting;
        onGameComplete.invoke(object());
    }
    ResetState();
}

void RoadDrawingGame::OnCarTrigger(platform::Collider2D& other) {
    SceneObject& thing = other.object();
    SceneObject* carOnBoard = carObject.get();
    // Objects are told apart by the start of their names, so renaming the finish or the star
    // template changes what happens here.
    if (startsWithIgnoringCase(thing.name(), "finish")) {
        if (carOnBoard != nullptr) {
            const Vec3 down = -thing.transform().up();
            // The car drives along its right side, so this accepts a crossing that goes roughly
            // the finish's down way and ignores one from the other side.
            if (Vec3::dot(down, carOnBoard->transform().right()) > kFinishCrossing) {
                collidedWithFinishLine_ = true;
            }
        }
    } else if (startsWithIgnoringCase(thing.name(), "star") && isCollected(thing)) {
        const auto* shown = thing.getComponent<platform::Renderable>();
        // The renderer being on marks a star not yet picked up, so a second touch brings no second
        // sound. The star stays in collectedObjects_, and the count at the end of the drive still
        // holds.
        if (shown != nullptr && shown->enabled()) {
            enableRenderers(thing, false);  // the car drives over it and picks it up
            services::SoundManager::Instance().PlaySFX(SoundEffectNames::Button, kPickedUpPitch);
            sparkleAt(thing.transform().position(), 3, 0.7f, 0.45f);
        }
    }
}

// --- The failed road ----------------------------------------------------------------------------

void RoadDrawingGame::setRoadColor(platform::Color color) {
    // Replaces the whole colour, alpha included. The blink and the hint both tint the road this
    // way, and both have to return it to white when they end.
    if (platform::MeshRenderer* renderer = roadRenderer_.get()) {
        for (const auto& material : renderer->materials()) {
            material->color = color;
        }
    }
}

void RoadDrawingGame::killFailedRoadBlink() {
    // Does the clean-up the blink's own onComplete would have done, but without ResetState, so the
    // drawn road is kept.
    if (animatingFailedRoad_) {
        failedRoadBlink_.kill();
        animatingFailedRoad_ = false;
        setRoadColor(platform::Color::white());
        if (SceneObject* failed = failedRoadUIObject.get()) {
            failed->setActive(false);
        }
    }
}

void RoadDrawingGame::tickFailedRoad() {
    if (SceneObject* failed = failedRoadUIObject.get()) {
        failed->setActive(true);
    }
    // This handler runs on every tick of the failed state, and the flag keeps it from starting a
    // second blink over the first.
    if (animatingFailedRoad_) {
        return;
    }
    RoadGenerator2* road = roadGenerator_.get();
    // A tap or a press that never started a road ends up here. It goes straight back to drawing
    // without sound or blink, and ResetState hides the sign again in the same tick.
    if (road == nullptr || road->PointCount() < 2) {
        ResetState();
        return;
    }
    services::SoundManager::Instance().PlaySFX(SoundEffectNames::CarBadtrack);
    setRoadColor(kFailedRoad);
    animatingFailedRoad_ = true;
    const Ref<RoadDrawingGame> self(*this);
    // Makes one fade from the road's present alpha to the given one. The getter reads the first
    // material, because setRoadColor gives them all the same colour. Both callbacks look the game
    // up again, as it may be gone.
    const auto alpha = [this, self](float to) {
        return platform::Tweens::value<float>(
            engine(), *this,
            [self]() -> float {
                const RoadDrawingGame* game = self.get();
                const platform::MeshRenderer* renderer =
                    game != nullptr ? game->roadRenderer_.get() : nullptr;
                return renderer != nullptr && !renderer->materials().empty()
                           ? renderer->materials().front()->color.a
                           : 0.0f;
            },
            [self](const float& a) {
                if (RoadDrawingGame* game = self.get()) {
                    game->setRoadColor(kFailedRoad.withAlpha(a));
                }
            },
            to, kBlinkStep);
    };
    // One round lasts 0.01 + 0.25 + 0.01 + 0.25 = 0.52 seconds, so three take about 1.56 before
    // the board resets.
    failedRoadBlink_ = platform::Tweens::sequence(engine());
    failedRoadBlink_->append(alpha(1.0f))
        .appendInterval(kBlinkHold)
        .append(alpha(0.0f))
        .appendInterval(kBlinkHold);
    failedRoadBlink_->setLoops(kBlinks).linkTo(*this).onComplete([self] {
        RoadDrawingGame* game = self.get();
        if (game == nullptr) {
            return;
        }
        game->animatingFailedRoad_ = false;
        game->setRoadColor(platform::Color::white());
        if (SceneObject* failed = game->failedRoadUIObject.get()) {
            failed->setActive(false);
        }
        if (game->isGameVisible_) {
            game->ResetState();
        }
    });
}

// --- The chalk ----------------------------------------------------------------------------------

void RoadDrawingGame::tickChalkSound() {
    platform::AudioSource* chalk = chalkLoopSound_.get();
    const RoadGenerator2* road = roadGenerator_.get();
    const int solid = road != nullptr ? road->DriveablePoints() : 0;
    // Any change counts, a shorter road too, and the stored count is updated even when there is no
    // sound to play.
    const bool grew = solid != previousAmountOfInterpolatorPoints;
    previousAmountOfInterpolatorPoints = solid;
    if (chalk == nullptr) {
        return;
    }
    const bool drawing = gameState_ == RoadDrawingGameState::Drawing;
    if (grew && drawing) {
        if (!chalk->isPlaying()) {
            platform::Log::info("Playing chalk sound");
            chalk->unpause();
        }
        elapsedDurationBeforeStoppingChalkSound = 0.0f;
    } else if (chalk->isPlaying() && (!drawing || elapsedDurationBeforeStoppingChalkSound >=
                                                      durationToWaitBeforeStoppingChalkLoop)) {
        platform::Log::info("Pausing chalk sound");
        chalk->pause();
        services::SoundManager::Instance().PlaySFX(SoundEffectNames::CarChalkStop);
        elapsedDurationBeforeStoppingChalkSound = 0.0f;
    } else if (chalk->isPlaying()) {
        elapsedDurationBeforeStoppingChalkSound += engine().time().deltaTime();
    }
}

// --- The hint -----------------------------------------------------------------------------------

bool RoadDrawingGame::isTutorialShowing() const {
    const SceneObject* hand = tutorialHandObject.get();
    // The hand being active is the record that the hint is running. HideTutorial relies on the
    // same flag.
    return hand != nullptr && hand->activeSelf();
}

Vec3 RoadDrawingGame::tutorialTarget() const {
    if (!lastCollectedObjectIsFinishLine) {
        return finishObject ? finishObject->transform().position() : Vec3{};
    }
    // The first corner that still exists is the one pointed at, whether or not it is the nearest.
    for (const Ref<SceneObject>& corner : currentObjects_) {
        if (const SceneObject* o = corner.get()) {
            return o->transform().position();
        }
    }
    // No corner to point at: where a single corner would stand.
    if (const platform::Camera* camera = platform::Camera::main(engine())) {
        Vec3 spot = camera->viewportToWorldPoint({0.86f, 0.5f, -camera->transform().position().z});
        spot.z = 0;
        return spot;
    }
    return {};
}

bool RoadDrawingGame::ShowTutorial() {
    RoadGenerator2* road = roadGenerator_.get();
    SceneObject* hand = tutorialHandObject.get();
    SceneObject* carOnBoard = carObject.get();
    const platform::Pointer* pointer = engine().input().primary();
    const bool fingerDown = pointer != nullptr && pointer->held;
    // The hint draws on the real road, so it may start only while that road is empty and no finger
    // is down.
    if (!isGameVisible_ || road == nullptr || hand == nullptr || carOnBoard == nullptr ||
        road->PointCount() != 0 || fingerDown) {
        return false;
    }
    tutorialAnimation.kill();
    const Vec3 start = carOnBoard->transform().position();
    hand->transform().setPosition({start.x, start.y, hand->transform().position().z});
    hand->transform().setLocalScale({1, 1, 1});
    hand->setActive(true);
    // Semi-transparent white sets the hint's line apart from a drawn road. HideTutorial puts the
    // full white back.
    setRoadColor(kTutorialRoad);

    const Vec3 target = tutorialTarget();
    const Ref<RoadDrawingGame> self(*this);
    const Ref<SceneObject> handRef(*hand);
    auto press = platform::Tweens::scale(*hand, {0.9f, 0.9f, 1}, 0.2f);
    auto draw =
        platform::Tweens::move(*hand, {target.x, target.y, hand->transform().position().z}, 2.0f);
    // On each update the hand leaves a point behind, so the road grows under it as under a finger.
    // A real press goes through ResetState, which ends the hint and clears these points first.
    draw->onUpdate([self, handRef] {
        RoadDrawingGame* game = self.get();
        SceneObject* h = handRef.get();
        RoadGenerator2* r = game != nullptr ? game->roadGenerator_.get() : nullptr;
        if (h != nullptr && r != nullptr) {
            const Vec3 at = h->transform().position();
            r->AddPoint({at.x, at.y, 0});
        }
    });
    auto lift = platform::Tweens::scale(*hand, {1, 1, 1}, 0.2f);
    tutorialAnimation = platform::Tweens::sequence(engine());
    // One round takes 0.5 + 0.2 + 2 + 0.2 + 0.5 = 3.4 seconds.
    tutorialAnimation->appendInterval(0.5f).append(press).append(draw).append(lift).appendInterval(
        0.5f);
    // Repeats until killed. Clearing the road after each round lets the next one draw from the car
    // again.
    tutorialAnimation->setLoops(platform::Tween::kInfinite).linkTo(*this).onLoopComplete([self] {
        if (RoadDrawingGame* game = self.get()) {
            if (RoadGenerator2* r = game->roadGenerator_.get()) {
                r->Clear();
            }
        }
    });
    return true;
}

void RoadDrawingGame::HideTutorial() {
    SceneObject* hand = tutorialHandObject.get();
    // Both ResetState and hiding the board call this. Without the check, hiding the board would
    // also wipe a road that the finger drew.
    if (hand == nullptr || !hand->activeSelf()) {
        return;
    }
    setRoadColor(platform::Color::white());
    hand->setActive(false);
    tutorialAnimation.kill();
    if (RoadGenerator2* road = roadGenerator_.get()) {
        road->Clear();
    }
}

// --- Corners ------------------------------------------------------------------------------------

SceneObject* RoadDrawingGame::cornerOf(const platform::Collider2D& collider) const {
    // Climbs from the collider's object through its parents, so a collider on a child still leads
    // to its corner. The result is null for anything that is not a corner of this board.
    for (const SceneObject* o = &collider.object(); o != nullptr; o = o->parent()) {
        for (const Ref<SceneObject>& corner : currentObjects_) {
            if (corner.get() == o) {
                return corner.get();
            }
        }
    }
    return nullptr;
}

bool RoadDrawingGame::isCollected(const SceneObject& corner) const {
    return std::any_of(collectedObjects_.begin(), collectedObjects_.end(),
                       [&corner](const Ref<SceneObject>& c) { return c.get() == &corner; });
}

void RoadDrawingGame::collect(SceneObject& corner) {
    // A corner may be listed only once. allCollected compares sizes, so touching one corner twice
    // would otherwise stand in for one never reached.
    if (isCollected(corner)) {
        return;
    }
    collectedObjects_.emplace_back(corner);
    // A little hop of joy, so the child sees the corner was reached.
    services::SoundManager::Instance().PlaySFX(SoundEffectNames::ButtonTap, kReachedPitch);
    // The hop ends at a scale of exactly 1, so corners are expected to rest at that size.
    auto settle = platform::Tweens::scale(corner, {1, 1, 1}, 0.25f);
    settle->setEase(platform::Ease::OutBack);
    auto hop = platform::Tweens::sequence(engine());
    hop->append(platform::Tweens::scale(corner, {1.3f, 1.3f, 1}, 0.1f)).append(settle);
    hop->linkTo(corner);
}

void RoadDrawingGame::sparkleAt(Vec3 position, int count, float reach, float seconds) {
    const auto sprite = platform::Atlases::of(engine()).sprite(kBoardAtlas, "board-sparkle");
    // Besides a missing sprite, this keeps a count of zero out of the division below.
    if (!sprite || count <= 0) {
        return;
    }
    const float turn = 6.2831853f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        SceneObject& spark = engine().createObject("Sparkle");
        spark.transform().setPosition({position.x, position.y, -0.5f});
        spark.transform().setLocalScale({0.4f, 0.4f, 1});
        auto& renderer = spark.addComponent<platform::SpriteRenderer>();
        renderer.setSprite(sprite);
        renderer.setSortingOrder(6);
        // Spreads the sparkles evenly on a circle: 8 of them are 45 degrees apart, and the half
        // radian turns the ring off the axes.
        const float a = static_cast<float>(i) * turn + 0.5f;
        platform::Tweens::move(
            spark, {position.x + reach * std::cos(a), position.y + reach * std::sin(a), -0.5f},
            seconds);
        platform::Tweens::scale(spark, {1.1f, 1.1f, 1}, seconds);
        platform::TweenTargets::fade(renderer, 0.0f, seconds)->setEase(platform::Ease::InQuad);
        // Each sparkle outlives its tweens by 0.05 seconds, so they finish before it is destroyed.
        engine().destroy(spark, seconds + 0.05f);
    }
}

bool RoadDrawingGame::allCollected() const {
    // True on a board without corners, where 0 is compared with 0. It relies on collected corners
    // being listed once each and on StartNewGame emptying both lists together.
    return collectedObjects_.size() >= currentObjects_.size();
}

}  // namespace car
