/*
 * Moves its object to the spot where its picture is least covered, and hides an optional piece
 * that is still covered too much. place() collects the screen boxes of the interface and of other
 * placed scenery, then moves the object to one spot after another and measures it there. Boxes are
 * compared in screen pixels while spots are in world units, and the main camera links the two.
 * onLateTick() places the piece again when the screen size differs from the one last used.
 */
#include "ui/Scenery.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "services/SpriteBounds.h"

namespace ui {
namespace {

struct Box {
    platform::Vec2 min;
    platform::Vec2 max;
    // The shared area, or 0 where the boxes miss or only touch. Both sides are tested because two
    // negative ones would multiply to a positive area. Spans 0..10 and 8..20 share 10 - 8 = 2.
    float overlap(const Box& o) const {
        const float w = std::min(max.x, o.max.x) - std::max(min.x, o.min.x);
        const float h = std::min(max.y, o.max.y) - std::max(min.y, o.min.y);
        return w > 0.0f && h > 0.0f ? w * h : 0.0f;
    }
};

// An object with no visible rectangle gives an empty box, which overlaps nothing. The corners are
// sorted again after projection, so min stays below max.
Box screenBoxOf(const platform::SceneObject& o, const platform::Camera& camera) {
    const auto rect = services::SpriteBounds::worldVisibleRect(o);
    if (!rect) {
        return {};
    }
    const float z = o.transform().position().z;
    const platform::Vec2 a = camera.worldToScreenPoint({rect->min.x, rect->min.y, z}).xy();
    const platform::Vec2 b = camera.worldToScreenPoint({rect->max.x, rect->max.y, z}).xy();
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

void Scenery::onLateTick() {
    // While there is no camera or no spot, place() returns before it stores the size, so it is
    // tried again on later ticks.
    if (engine().screenWidth() != placedWidth_ || engine().screenHeight() != placedHeight_) {
        place();
    }
}

void Scenery::place() {
    platform::Camera* camera = platform::Camera::main(engine());
    if (camera == nullptr || spots.empty()) {
        return;
    }
    placedWidth_ = engine().screenWidth();
    placedHeight_ = engine().screenHeight();
    const auto w = static_cast<float>(placedWidth_);
    const auto h = static_cast<float>(placedHeight_);

    // What is in the way: the interface as it is laid out now, and the scenery placed first.
    std::vector<Box> taken;
    for (platform::Canvas* canvas : engine().findObjectsOfType<platform::Canvas>()) {
        canvas->settle();
    }
    for (const platform::Graphic* g : engine().findObjectsOfType<platform::Graphic>()) {
        const auto* rect = g->object().getComponent<platform::RectTransform>();
        // Faint graphics and texts do not count as in the way, so scenery may stand behind a
        // title.
        if (rect == nullptr || g->color().a < 0.3f ||
            dynamic_cast<const platform::Text*>(g) != nullptr) {
            continue;
        }
        platform::Vec2 corners[4];
        platform::Canvas::screenCorners(*rect, corners);
        Box b{corners[0], corners[0]};
        for (const platform::Vec2& c : corners) {
            b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
            b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
        }
        // One pixel of slack on each side still counts a box that ends just short of the screen's
        // edge as covering all of it.
        if (b.min.x <= 1.0f && b.min.y <= 1.0f && b.max.x >= w - 1.0f && b.max.y >= h - 1.0f) {
            continue;  // a backdrop or a shade, not something to keep clear of
        }
        // Widened only after the test above; otherwise the margin could make a large panel pass
        // for a backdrop.
        b.min = b.min - platform::Vec2{margin, margin};
        b.max = b.max + platform::Vec2{margin, margin};
        taken.push_back(b);
    }
    for (const Scenery* other : engine().findObjectsOfType<Scenery>()) {
        // A piece that is hidden or not placed yet takes up no room. Other scenery gets no margin.
        if (other != this && other->placed() && other->shown()) {
            taken.push_back(screenBoxOf(other->object(), *camera));
        }
    }

    const platform::Vec2 half = camera->halfExtents();
    const platform::Vec3 eye = camera->transform().position();
    platform::Transform& t = object().transform();
    int best = 0;
    float leastCovered = std::numeric_limits<float>::max();
    float bestArea = 1.0f;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Spot& s = spots[i];
        // View 0..1 spans the camera's whole width and height: with eye.x 0 and half.x 8, view.x
        // 0.25 gives 0 - 8 + 16 * 0.25 = -4, and the offset is added to that.
        t.setPosition({eye.x - half.x + 2.0f * half.x * s.view.x + s.offset.x,
                       eye.y - half.y + 2.0f * half.y * s.view.y + s.offset.y, t.position().z});
        const Box mine = screenBoxOf(object(), *camera);
        float covered = 0.0f;
        for (const Box& b : taken) {
            covered += mine.overlap(b);
        }
        // Off the screen counts as covered too.
        const Box screen{{0, 0}, {w, h}};
        const float area = (mine.max.x - mine.min.x) * (mine.max.y - mine.min.y);
        // A picture of 1000 square pixels with 700 on the screen adds 300 here.
        covered += std::max(0.0f, area - mine.overlap(screen));
        // Strictly less, so of two equally covered spots the earlier one in the list wins.
        if (covered < leastCovered) {
            leastCovered = covered;
            bestArea = std::max(area, 1.0f);
            best = static_cast<int>(i);
        }
        if (covered <= 0.0f) {
            break;
        }
    }
    // The loop leaves the object at the last spot it tried, so it has to be moved back to the best
    // one.
    const Spot& s = spots[static_cast<std::size_t>(best)];
    t.setPosition({eye.x - half.x + 2.0f * half.x * s.view.x + s.offset.x,
                   eye.y - half.y + 2.0f * half.y * s.view.y + s.offset.y, t.position().z});
    spot_ = best;
    // An optional piece covered by more than a tenth shows nowhere rather than half hidden.
    shown_ = !optional || leastCovered <= 0.1f * bestArea;
    // Only what draws or collides is switched. The object and this component stay on, so a hidden
    // piece can still be placed again when the screen changes size.
    for (platform::Component* c : object().getComponents<platform::Component>()) {
        if (dynamic_cast<platform::Renderable*>(c) != nullptr ||
            dynamic_cast<platform::Collider2D*>(c) != nullptr) {
            c->setEnabled(shown_);
        }
    }
}

}  // namespace ui
