/*
 * Goes through the children of PagesRoot after the frame's other movement and tints a page's
 * sprites when its light has moved by at least 0.001 since it was last drawn.
 */
#include "stickers/AlbumLeafShade.h"

#include <cmath>

#include "platform/render/SpriteRenderer.h"

namespace stickers {

float AlbumLeafShade::lightAt(float turnDegrees) {
    const float radians = turnDegrees * 3.14159265f / 180.0f;
    // The absolute value makes both turning directions alike: 90 and -90 degrees both give 0.78,
    // while 0 and 180 give 1.
    return 1.0f - kDeepest * std::fabs(std::sin(radians));
}

void AlbumLeafShade::onLateTick() {
    const platform::SceneObject* root = PagesRoot.get();
    if (root == nullptr) {
        return;
    }
    // New entries start at 1, the light of a flat page, so pages at rest are not tinted on their
    // first tick.
    shown.resize(root->childCount(), 1.0f);
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        platform::SceneObject& page = root->child(i);
        if (!page.activeInHierarchy()) {
            continue;
        }
        const float light = lightAt(page.transform().localEulerAngles().y);
        if (std::fabs(light - shown[i]) < 1e-3f) {
            continue;  // only pages whose turn changed are coloured again
        }
        shown[i] = light;
        for (platform::SpriteRenderer* renderer :
             page.getComponentsInChildren<platform::SpriteRenderer>(true)) {
            const platform::Color was = renderer->color();
            renderer->setColor({light, light, light, was.a});
        }
    }
}

}  // namespace stickers
