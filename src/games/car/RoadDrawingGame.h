#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "games/car/CarType.h"
#include "games/car/RoadDrawingGameState.h"
#include "games/car/RoadGenerator2.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "services/GameObjectEvent.h"

namespace platform {
class Collider2D;
class MeshRenderer;
class ObjectTemplate;
struct Pointer;
}  // namespace platform

namespace car {

class Car;

// One board of the Car game: lays out the finish and the corner objects, turns the finger's
// path into a road, checks it as it grows (crossing itself, reaching the corners, entering the
// finish from its back, closing a loop), blinks a bad road red and clears it, sends the car
// along a good one and tells the car menu when the board is done. It sits on the main camera;
// the car menu shows and hides it.
class RoadDrawingGame : public platform::Component {
public:
    // The layer of the car, which the crossing test's ray looks through.
    static constexpr int kCarLayer = 8;

    // Configured per scene.
    platform::Ref<platform::SceneObject> roadObject;
    platform::Ref<platform::SceneObject> carObject;
    platform::Ref<platform::SceneObject> finishObject;
    platform::Ref<platform::SceneObject> failedRoadUIObject;  // optional
    platform::Ref<platform::SceneObject> tutorialHandObject;
    std::vector<const platform::ObjectTemplate*> cornerPrefabs;
    bool debug = true;  // development drawing only; nothing is drawn
    int initialCornerCount = 1;
    int maxCornerCount = 5;
    bool preventRoadIntersections = true;
    bool lastCollectedObjectIsFinishLine = true;
    bool showTutorialOnStart = true;
    float durationToWaitBeforeStoppingChalkLoop = 0.1f;

    // Raised with the game's object when a board is completed.
    services::GameObjectEvent onGameComplete;

    // --- Called by the car menu --------------------------------------------------------------
    void StartNewGame(int cornerCount);
    void ResetState();
    void DisplayGameObjects(bool visible);
    void ChangeCar(car::CarType carType);
    car::CarType CurrentCarType() const;
    void ResetCarPosition();
    void PauseGame();
    void UnpauseGame();
    bool ShowTutorial();
    void HideTutorial();
    void OnToggleIntersections();

    // --- Layout (also for tests) -------------------------------------------------------------
    // Puts the finish at a random corner of the view outside the car's quarter, facing into
    // its corner.
    void GenerateNextFinishLinePosition(platform::Vec3 carPosition);
    // A random point of the view, inside its margins and on no collider (a bounded number of
    // draws: the last one when none is free).
    platform::Vec3 RandomPositionInCameraView();
    // Adds random points until there are `total`, each at least `minDistance` from every point
    // before it; after a bounded number of draws the one farthest from the others is taken.
    void generateRandomPositionsWithMinDistance(float minDistance, int total,
                                                std::vector<platform::Vec3>& points);

    // --- State -------------------------------------------------------------------------------
    RoadDrawingGameState gameState() const { return gameState_; }
    const std::vector<platform::Ref<platform::SceneObject>>& currentObjects() const {
        return currentObjects_;
    }
    const std::vector<platform::Ref<platform::SceneObject>>& collectedObjects() const {
        return collectedObjects_;
    }
    int currentCornerCount() const { return currentCornerCount_; }
    int totalPlays() const { return totalPlays_; }
    bool isLooping() const { return isLooping_; }
    bool isGameVisible() const { return isGameVisible_; }
    bool collidedWithFinishLine() const { return collidedWithFinishLine_; }
    bool animatingFailedRoad() const { return animatingFailedRoad_; }
    platform::Vec3 resetCarPosition() const { return resetCarPosition_; }
    platform::Vec3 initialCarPosition() const { return initialCarPosition_; }
    RoadGenerator2* roadGenerator() const { return roadGenerator_.get(); }
    Car* car() const;
    platform::AudioSource* chalkLoopSound() const { return chalkLoopSound_.get(); }
    bool isTutorialShowing() const;

protected:
    void onCreate() override;
    void onTick() override;
    void onDestroy() override;

private:
    // The primary press, unless the interface took it.
    const platform::Pointer* finger() const;
    platform::Vec3 fingerPoint(const platform::Pointer& pointer) const;

    void tickDrawing();
    void drawWithFinger(const platform::Pointer& pointer);
    void tickDriving();
    void tickFailedRoad();
    void tickChalkSound();

    void FinishReached(platform::Vec3 fingerPosition);
    bool ConnectMainRoadWithCorner(platform::Vec3 position, platform::SceneObject& corner,
                                   bool leaveRoadDashed);
    void OnCarFinishedDrive();
    void OnCarTrigger(platform::Collider2D& other);

    // The corner object of this board that owns the collider, or null.
    platform::SceneObject* cornerOf(const platform::Collider2D& collider) const;
    bool isCollected(const platform::SceneObject& corner) const;
    void collect(platform::SceneObject& corner);
    // `count` sparkles flying `reach` units out from `position` and fading over `seconds`.
    void sparkleAt(platform::Vec3 position, int count, float reach, float seconds);
    bool allCollected() const;
    platform::Vec3 tutorialTarget() const;
    void setRoadColor(platform::Color color);
    void killFailedRoadBlink();
    void placeFinishAlong(platform::Vec3 direction, platform::Vec3 position);

    RoadDrawingGameState gameState_ = RoadDrawingGameState::Drawing;
    std::vector<platform::Ref<platform::SceneObject>> currentObjects_;
    std::vector<platform::Ref<platform::SceneObject>> collectedObjects_;
    int currentCornerCount_ = 0;
    int totalPlays_ = 0;
    platform::Vec3 resetCarPosition_;
    platform::Vec3 resetCarAngles_;
    platform::Vec3 initialCarPosition_;
    platform::Vec3 initialFinishLinePosition_;
    platform::Vec3 initialFinishLineRotation_;
    platform::Ref<RoadGenerator2> roadGenerator_;
    platform::Ref<platform::MeshRenderer> roadRenderer_;
    bool collidedWithFinishLine_ = false;
    platform::TweenHandle<platform::Sequence> tutorialAnimation;
    platform::TweenHandle<platform::Sequence> failedRoadBlink_;
    bool animatingFailedRoad_ = false;
    bool isGameVisible_ = true;
    bool isLooping_ = false;
    bool finishShown_ = false;  // last-corner mode: the finish was placed at the road's end
    platform::Ref<platform::AudioSource> chalkLoopSound_;
    std::uint64_t drawingPress_ = 0;  // the press drawing the road, 0 when none
    int previousAmountOfInterpolatorPoints = 0;
    float elapsedDurationBeforeStoppingChalkSound = 0.0f;
};

}  // namespace car
