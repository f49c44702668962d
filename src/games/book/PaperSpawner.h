#pragma once

#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace book {

class FlyingbookGame;

// Sends paper letters into the sky from the spawn points of the current level, at random gaps
// that shrink with the level. Runs while its object is active (from the first touch).
class PaperSpawner : public platform::Component {
public:
    static constexpr float initialMaxSpawnFrequency = 4.0f;
    static constexpr float spawnFrequencyRandomizer = 0.5f;
    // The shortest gap between letters (seconds): the design's gap shrinks by 0.2 s a level and
    // would reach nothing at level 20.
    static constexpr float kMinSpawnGap = 0.4f;

    // Configured per scene.
    const platform::ObjectTemplate* PaperPrefab = nullptr;
    std::vector<platform::Ref<platform::SceneObject>> PaperSpawnDifficulties;

    std::vector<platform::Ref<platform::SceneObject>> PaperSpawnPositions;
    float spawnFrequency = initialMaxSpawnFrequency;
    double startSpawningTime = 0.0;

    void SetSpawnDifficulty(int difficulty);
    void RemoveAllPapers();
    // True when spawning should stop (no letter to draw from).
    bool SpawnPaper();
    // A letter of the controller's list, or 0 when it is empty.
    char ChooseSymbol() const;
    // The lowest and highest spawn point of the current level.
    std::pair<float, float> SpawnHeights() const;
    // The lower end of the random gap at a level.
    static float MinGap(int difficulty);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    platform::Routine spawning();
    platform::Ref<FlyingbookGame> flyingbookGame;
    platform::Routine routine;
};

}  // namespace book
