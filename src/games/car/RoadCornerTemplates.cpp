/*
 * Builds the corner objects of the road board as templates. Each accessor keeps one static
 * template, made on its first call, whose function fills a new object through one of two helpers.
 * The helper for things to reach adds a sprite and one trigger circle, while the one for road
 * pieces adds a dashed road and a chain of trigger circles along it.
 */
#include "games/car/RoadCornerTemplates.h"

#include <cmath>
#include <string_view>

#include "games/car/BoardSpace.h"
#include "games/car/RoadGenerator2.h"
#include "games/car/RoadMaterials.h"
#include "platform/Engine.h"
#include "platform/ObjectTemplate.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace car {

using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr int kCornerSorting = 3;
constexpr int kPieceSorting = -1;     // under the drawn road
constexpr float kPieceReach = 0.55f;  // units round a piece's centre line that reach it

void thing(SceneObject& root, std::string_view sprite, float radius) {
    auto& renderer = root.addComponent<platform::SpriteRenderer>();
    renderer.setSprite(platform::Atlases::of(root.engine()).sprite(kBoardAtlas, sprite));
    renderer.setSortingOrder(kCornerSorting);
    auto& collider = root.addComponent<platform::CircleCollider2D>(radius);
    collider.setTrigger(true);
}

void piece(SceneObject& root, std::vector<Vec3> points) {
    auto& renderer = root.addComponent<platform::MeshRenderer>();
    renderer.setMaterials(RoadMaterials::make(root.engine()));
    renderer.setSortingOrder(kPieceSorting);
    // Reached anywhere along its middle, by circles strung along its control points.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 from = points[i];
        const Vec3 to = points[i + 1];
        const float length = Vec3::distance(from, to);
        // Steps are at most half a unit long, less than the circles' radius, so neighbours overlap
        // and leave no gap. The wave's first stretch is about 1.16 long, which gives ceil(2.33) =
        // 3 steps. At least one step keeps the division below valid when two points coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.5f)));
        // After the first stretch k starts at 1, because the stretch before already put a circle
        // on the shared point.
        for (int k = (i == 0 ? 0 : 1); k <= steps; ++k) {
            const Vec3 at =
                from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
            auto& collider = root.addComponent<platform::CircleCollider2D>(kPieceReach);
            collider.setOffset(at.xy());
            collider.setTrigger(true);
        }
    }
    auto& road = root.addComponent<RoadGenerator2>();
    // The points are moved away here, so this has to stay after the loop that reads them.
    road.initialPoints = std::move(points);
    road.isDashedOnStart = true;
    road.roadSmoothhingSteps = 2;
}

}  // namespace

const platform::ObjectTemplate& RoadCornerTemplates::star() {
    static const platform::ObjectTemplate t(
        "star", [](SceneObject& root) { thing(root, "board-star", 0.5f); });
    return t;
}

const platform::ObjectTemplate& RoadCornerTemplates::gift() {
    static const platform::ObjectTemplate t(
        "gift", [](SceneObject& root) { thing(root, "board-gift", 0.5f); });
    return t;
}

const platform::ObjectTemplate& RoadCornerTemplates::wave() {
    static const platform::ObjectTemplate t("road-wave", [](SceneObject& root) {
        piece(root, {{-1.6f, 0, 0}, {-0.55f, 0.5f, 0}, {0.55f, -0.5f, 0}, {1.6f, 0, 0}});
    });
    return t;
}

const platform::ObjectTemplate& RoadCornerTemplates::bend() {
    static const platform::ObjectTemplate t("road-bend", [](SceneObject& root) {
        // A quarter of a circle, entered and left a quarter turn apart.
        std::vector<Vec3> arc;
        // The arc is lowered by 1.2 so that its ends lie near the object's own height: 135 degrees
        // gives about (-1.2, 0) and 45 degrees about (1.2, 0).
        for (float degrees : {135.0f, 105.0f, 75.0f, 45.0f}) {
            const float a = degrees * 3.14159265f / 180.0f;
            arc.push_back({1.7f * std::cos(a), 1.7f * std::sin(a) - 1.2f, 0});
        }
        piece(root, std::move(arc));
    });
    return t;
}

std::vector<const platform::ObjectTemplate*> RoadCornerTemplates::all() {
    return {&star(), &gift(), &wave(), &bend()};
}

}  // namespace car
