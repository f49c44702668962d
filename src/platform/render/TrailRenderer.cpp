/*
 * Records where an object has been and draws the path as a ribbon of screen-space quads. Each late
 * tick advances the trail's own clock, drops expired points from the front and adds new ones at
 * the back, so points stay ordered oldest to newest. Drawing leaves them untouched and derives
 * width and colour from each point's age.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/RenderContext.h"

namespace platform {

void TrailRenderer::onLateTick() {
    clock_ += engine().time().deltaTime();
    // The oldest point is in front, so the loop can stop at the first one still alive.
    while (!points_.empty() && clock_ - points_.front().bornAt > time) {
        points_.pop_front();
    }
    if (!emitting) {
        return;
    }
    const Vec3 at = transform().position();
    // The spacing keeps a slow or resting object from piling up points.
    if (points_.empty() || Vec3::distance(points_.back().position, at) >= minVertexDistance) {
        points_.push_back({at, clock_});
    }
}

void TrailRenderer::draw(RenderContext& context) {
    if (points_.empty() || time <= 0.0f) {
        return;
    }
    // The newest point follows the object even between recorded points.
    std::vector<Point> line(points_.begin(), points_.end());
    if (emitting) {
        line.push_back({transform().position(), clock_});
    }
    if (line.size() < 2) {
        return;
    }
    std::vector<Vec2> screen(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        screen[i] = toScreen(context, line[i].position);
    }
    // Widths are in world units; measure one unit on screen at the trail's head.
    const Vec3 head = line.back().position;
    const float pixelsPerUnit =
        Vec2::distance(toScreen(context, head), toScreen(context, head + Vec3{1, 0, 0}));
    DrawList& list = context.list();
    list.begin(object().name(), nullptr, drawOrder(), sortDepth());
    auto edge = [&](std::size_t i, Vec2& left, Vec2& right, Color& color) {
        // The direction runs between both neighbours, which smooths the bends; at the ends the
        // point itself stands in for the missing one.
        const Vec2 along =
            (screen[std::min(i + 1, screen.size() - 1)] - screen[i == 0 ? 0 : i - 1]).normalized();
        const float age = std::clamp((clock_ - line[i].bornAt) / time, 0.0f, 1.0f);
        // With widths 0.3 to 0 and age 0.5, the width is 0.15 units, so each side gets 0.075 times
        // the pixels per unit.
        const float half =
            (endWidth + (startWidth - endWidth) * (1.0f - age)) * 0.5f * pixelsPerUnit;
        const Vec2 normal{-along.y * half, along.x * half};
        left = screen[i] + normal;
        right = screen[i] - normal;
        color = {startColor.r + (endColor.r - startColor.r) * age,
                 startColor.g + (endColor.g - startColor.g) * age,
                 startColor.b + (endColor.b - startColor.b) * age,
                 std::clamp(startColor.a + (endColor.a - startColor.a) * age, 0.0f, 1.0f)};
    };
    Vec2 l0, r0, l1, r1;
    Color c0, c1;
    edge(0, l0, r0, c0);
    for (std::size_t i = 1; i < line.size(); ++i) {
        edge(i, l1, r1, c1);
        list.addQuad({l0, {}, c0}, {r0, {}, c0}, {r1, {}, c1}, {l1, {}, c1});
        // The next quad starts on this edge, so the ribbon has no gaps.
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
}

}  // namespace platform
