#pragma once

#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace services {

// Ready-made, inactive copies of effect templates, handed out in turn so that short-lived effects
// need no creation during play. One per scene; a copy goes back to the pool by becoming inactive.
class ObjectsPooling : public platform::Component {
public:
    using Template = platform::Ref<const platform::ObjectTemplate>;

    // Configured per scene.
    std::vector<Template> objectsToPreload;
    std::vector<int> objectsToPreloadTimes;
    bool hideObjectsInHierarchy = false;  // only marks copies for development tools
    bool spawnAsChildren = true;
    bool onlyGetInactiveObjects = false;
    bool instantiateIfNeeded = false;

    // The pool of the current scene: the one created last, or null.
    static ObjectsPooling* instance();

    static void PreloadObject(const platform::ObjectTemplate& sourceObj, int poolSize);
    // The next copy of the template (activated first when asked), or null with a message.
    static platform::SceneObject* GetNextObject(const platform::ObjectTemplate& sourceObj,
                                                bool activateObject);
    static void UnloadObjects(const platform::ObjectTemplate& sourceObj);
    static bool AllObjectsLoaded();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void preload(const platform::ObjectTemplate& sourceObj, int poolSize);
    platform::SceneObject* next(const platform::ObjectTemplate& sourceObj, bool activateObject);
    void unload(const platform::ObjectTemplate& sourceObj);
    void advance(int id);

    bool allObjectsLoaded = false;
    std::map<int, std::vector<platform::Ref<platform::SceneObject>>> instantiatedObjects;
    std::map<int, int> poolCursors;

    static platform::Ref<ObjectsPooling> current;
};

}  // namespace services
