#include "scenes/SceneCatalog.h"

#include <string>

#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "scenes/RenderDemo.h"

namespace scenes {
namespace {

void buildStartUp(platform::Engine& engine) {
    // The camera and the start-up services arrive with their own pieces; the scene exists so
    // that the application has a first scene to enter.
    engine.createObject("StartUp");
}

}  // namespace

void SceneCatalog::registerAll(platform::SceneRegistry& registry) {
    registry.add(std::string(kStartUp), buildStartUp);
    registry.add(std::string(RenderDemo::kName), RenderDemo::build);
}

}  // namespace scenes
