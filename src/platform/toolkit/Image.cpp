/*
 * Builds the visible part of an image as convex polygons in local units, then hands each to
 * `drawLocal`. `shownPolygons` picks the route: a nine-cell grid for a bordered sprite, one quad
 * for a whole or straight fill, or a fan of triangles for a radial one. Geometry is worked out
 * against the full frame, and for a trimmed sprite it is then limited to the part that has stored
 * pixels. Texture coordinates come from position, so a partial fill reveals the sprite rather than
 * squeezing it.
 */
#include "platform/toolkit/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/SceneObject.h"
#include "platform/render/ScreenRect.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {
namespace {

// Maps a local point to texture coordinates through the drawn rectangle.
struct UvMap {
    // For a trimmed sprite this is the stored part, not the whole frame.
    RectTransform::Rect rect;
    float u0, v0, u1, v1;  // v0 is the top
    Vertex at(Vec2 p, Color c) const {
        const float fx = rect.width > 0 ? (p.x - rect.x) / rect.width : 0.0f;
        // Local y grows upwards, so a fraction of 0 has to pick `v1`, the bottom, and 1 picks
        // `v0`.
        const float fy = rect.height > 0 ? (p.y - rect.y) / rect.height : 0.0f;
        return {p, {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy}, c};
    }
};

// Where a ray from the centre at `angle` (radians, 0 along +x, counter-clockwise) leaves the
// rectangle.
Vec2 rayExit(const RectTransform::Rect& r, float angle) {
    const Vec2 c = r.center();
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // A ray almost parallel to an axis would divide by nearly zero; the huge distance leaves the
    // choice to the other axis.
    const float tx = std::abs(dx) > 1e-6f ? (r.width * 0.5f) / std::abs(dx) : 1e30f;
    const float ty = std::abs(dy) > 1e-6f ? (r.height * 0.5f) / std::abs(dy) : 1e30f;
    // The nearer side is met first: in a 200 x 100 rectangle a ray at angle 0 leaves after 100.
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

// Cuts the frame at its borders into up to nine quads, each mapped linearly from frame pixels to
// local units. Expects a sprite with a positive size, which `shownPolygons` checks before calling.
std::vector<Clipper::Polygon> Image::slicedPolygons(const RectTransform::Rect& r, Color c) const {
    const Sprite& sprite = *sprite_;
    const Sprite::Part part = sprite.drawnPart();
    const auto w = static_cast<float>(sprite.width);
    const auto h = static_cast<float>(sprite.height);
    // Canvas units a border pixel takes: one at 100 pixels per unit, so a finer bake of the
    // same sprite keeps the same border on screen; less when the rectangle is too small.
    const float unit = 100.0f / std::max(sprite.pixelsPerUnit, 1.0f);
    const auto edges = [unit](float low, float high, float span) {
        const float want = (low + high) * unit;
        // Both borders shrink by one factor when they do not fit: 30 + 30 in a span of 40 gives k
        // = 2/3, so 20 each and no middle.
        const float k = want > span && want > 0.0f ? span / want : 1.0f;
        return std::pair{low * unit * k, high * unit * k};
    };
    const auto [left, right] = edges(static_cast<float>(sprite.border.left),
                                     static_cast<float>(sprite.border.right), r.width);
    const auto [bottom, top] = edges(static_cast<float>(sprite.border.bottom),
                                     static_cast<float>(sprite.border.top), r.height);
    // Cell edges in frame pixels (x from the left, y from the bottom) and in local units.
    const float fx[4] = {0, static_cast<float>(sprite.border.left),
                         w - static_cast<float>(sprite.border.right), w};
    const float fy[4] = {0, static_cast<float>(sprite.border.bottom),
                         h - static_cast<float>(sprite.border.top), h};
    const float lx[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ly[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The stored pixels of the frame, and their texture coordinates.
    const float sx0 = part.left * w, sx1 = part.right * w;
    // The lambdas below divide by these spans, so they may be called only after the empty check
    // that follows them.
    const float sy0 = part.bottom * h, sy1 = part.top * h;
    const auto u = [&](float x) { return part.u0 + (x - sx0) / (sx1 - sx0) * (part.u1 - part.u0); };
    const auto v = [&](float y) { return part.v1 + (y - sy0) / (sy1 - sy0) * (part.v0 - part.v1); };
    std::vector<Clipper::Polygon> cells;
    if (sx1 <= sx0 || sy1 <= sy0) {
        return cells;
    }
    for (int i = 0; i < 3; ++i) {
        // Limits the column to stored pixels: a column of 0 to 20 with storage starting at 5
        // yields 5 to 20, and `toX` still places 5 by its position in the full column.
        const float a = std::max(fx[i], sx0), b = std::min(fx[i + 1], sx1);
        // A missing border makes a column of zero width, which `toX` would divide by.
        if (b <= a || fx[i + 1] <= fx[i]) {
            continue;
        }
        const auto toX = [&](float f) {
            return lx[i] + (f - fx[i]) / (fx[i + 1] - fx[i]) * (lx[i + 1] - lx[i]);
        };
        for (int j = 0; j < 3; ++j) {
            const float c0 = std::max(fy[j], sy0), c1 = std::min(fy[j + 1], sy1);
            if (c1 <= c0 || fy[j + 1] <= fy[j]) {
                continue;
            }
            const auto toY = [&](float f) {
                return ly[j] + (f - fy[j]) / (fy[j + 1] - fy[j]) * (ly[j + 1] - ly[j]);
            };
            const float x0 = toX(a), x1 = toX(b), y0 = toY(c0), y1 = toY(c1);
            // Drops cells squeezed to nothing, such as the middle when the borders take up the
            // whole rectangle.
            if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) {
                continue;
            }
            cells.push_back({{{x0, y0}, {u(a), v(c0)}, c},
                             {{x1, y0}, {u(b), v(c0)}, c},
                             {{x1, y1}, {u(b), v(c1)}, c},
                             {{x0, y1}, {u(a), v(c1)}, c}});
        }
    }
    return cells;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Clipper::Polygon> Image::shownPolygons(float alpha) const {
    const auto* rt = object().getComponent<RectTransform>();
    if (rt == nullptr) {
        return {};
    }
    // A copy, so the aspect fit below changes what is drawn and leaves the element's rectangle
    // alone.
    RectTransform::Rect r = rt->rect();
    // Fills and kept proportions need the single stretched rectangle, so either one sends a
    // bordered sprite down the plain route.
    if (type_ == Type::Sliced && sprite_ && sprite_->texture && sprite_->hasBorder() &&
        fillMethod_ == FillMethod::None && !preserveAspect_ && sprite_->width > 0 &&
        sprite_->height > 0) {
        return slicedPolygons(r, drawColor(alpha));
    }
    if (preserveAspect_ && sprite_ && sprite_->width > 0 && sprite_->height > 0) {
        const float aspect =
            static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
        const Vec2 c = r.center();
        // A rectangle relatively wider than the sprite loses width, otherwise height: a square
        // sprite in 200 x 100 becomes 100 x 100, centred.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            r.width = r.height * aspect;
        } else {
            r.height = r.width / aspect;
        }
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    UvMap map{r, 0, 0, 1, 1};
    // A trimmed sprite has pixels only in part of its frame: the pieces are cut to that part.
    std::optional<ScreenRect> stored;
    if (sprite_ && sprite_->texture) {
        const Sprite::Part part = sprite_->drawnPart();
        RectTransform::Rect t = r;
        if (sprite_->isTrimmed()) {
            // Stored pixels from 0.25 to 0.75 of a frame 100 wide cover 25 to 75, and the texture
            // coordinates span just that stretch.
            t = {r.x + part.left * r.width, r.y + part.bottom * r.height,
                 (part.right - part.left) * r.width, (part.top - part.bottom) * r.height};
            stored = ScreenRect{t.x, t.y, t.x + t.width, t.y + t.height};
        }
        map = {t, part.u0, part.v0, part.u1, part.v1};
    }
    const Color c = drawColor(alpha);
    // The stored amount counts only with a fill method, so an amount of 0 without one still shows
    // the whole image.
    const float fill = fillMethod_ == FillMethod::None ? 1.0f : fillAmount_;
    if (fill <= 0.0f) {
        return {};
    }
    // Only the outline shrinks while `map` keeps its rectangle: a horizontal 0.25 of 200 shows the
    // left 50 units with the left quarter of the frame.
    RectTransform::Rect shown = r;
    if (fillMethod_ == FillMethod::Vertical) {
        shown.height = r.height * fill;
    } else if (fillMethod_ == FillMethod::Horizontal) {
        shown.width = r.width * fill;
    }
    const auto cutToStored = [&stored](std::vector<Clipper::Polygon> pieces) {
        if (stored) {
            std::vector<Clipper::Polygon> cut;
            for (const Clipper::Polygon& piece : pieces) {
                // Pieces wholly outside the stored pixels come back empty and are dropped.
                if (Clipper::Polygon inside = Clipper::inside(piece, *stored); !inside.empty()) {
                    cut.push_back(std::move(inside));
                }
            }
            return cut;
        }
        return pieces;
    };
    // A full circle covers the whole rectangle, so one quad replaces the fan.
    if (fillMethod_ != FillMethod::Radial360 || fill >= 1.0f) {
        return cutToStored(
            {{map.at(shown.min(), c), map.at({shown.x + shown.width, shown.y}, c),
              map.at(shown.max(), c), map.at({shown.x, shown.y + shown.height}, c)}});
    }
    // A fan from the centre along the rectangle's edge, through each corner the sweep passes.
    constexpr float kPi = std::numbers::pi_v<float>;
    const float startAngle = radialStart_ == RadialStart::Bottom  ? -kPi / 2
                             : radialStart_ == RadialStart::Right ? 0.0f
                             : radialStart_ == RadialStart::Top   ? kPi / 2
                                                                  : kPi;
    // Angles grow counter-clockwise, so a clockwise sweep is negative: a fill of 0.25 gives -pi/2.
    const float sweep = fill * 2.0f * kPi * (clockwise_ ? -1.0f : 1.0f);
    std::vector<float> angles{startAngle};
    const Vec2 centre = r.center();
    const float cornerAngles[4] = {std::atan2(r.y + r.height - centre.y, r.x + r.width - centre.x),
                                   std::atan2(r.y + r.height - centre.y, r.x - centre.x),
                                   std::atan2(r.y - centre.y, r.x - centre.x),
                                   std::atan2(r.y - centre.y, r.x + r.width - centre.x)};
    std::vector<float> passed;
    for (float corner : cornerAngles) {
        // The corner's distance along the sweep's direction from its start, in (0, 2 pi).
        float along = (corner - startAngle) * (clockwise_ ? -1.0f : 1.0f);
        // The added turns keep `fmod` on a positive value. Clockwise from the bottom of a square,
        // the bottom left corner lies pi/4 along, while the bottom right gives -pi/4 and wraps to
        // 7 pi/4.
        along = std::fmod(along + 4.0f * kPi, 2.0f * kPi);
        if (along > 0.0f && along < std::abs(sweep)) {
            passed.push_back(along);
        }
    }
    // The corners are listed counter-clockwise from the top right, which need not be the order in
    // which the sweep meets them.
    std::sort(passed.begin(), passed.end());
    for (float along : passed) {
        angles.push_back(startAngle + along * (clockwise_ ? -1.0f : 1.0f));
    }
    angles.push_back(startAngle + sweep);
    std::vector<Clipper::Polygon> pieces;
    // Neighbouring angles make one triangle. As passed corners are among them, each outer edge
    // runs along a single side; without them the corner would be cut off. A clockwise quarter from
    // the bottom of a square gives two triangles, split at the bottom left.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        pieces.push_back({map.at(centre, c), map.at(rayExit(r, angles[i]), c),
                          map.at(rayExit(r, angles[i + 1]), c)});
    }
    return cutToStored(std::move(pieces));
}

void Image::draw(RenderContext& context, const Canvas& canvas, float alpha) {
    // Skips the polygon work for an element faded out by its own colour, its material or the group
    // alpha.
    if (drawColor(alpha).a <= 0.0f) {
        return;
    }
    // Stays null without a sprite, and the pieces are then submitted as plain colour.
    const std::shared_ptr<const Texture> texture = sprite_ ? sprite_->texture : nullptr;
    for (Clipper::Polygon& piece : shownPolygons(alpha)) {
        drawLocal(context, canvas, texture, std::move(piece));
    }
}

}  // namespace platform
