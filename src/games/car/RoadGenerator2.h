#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "games/car/BezierControlPointInterpolator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace platform {
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace car {

// A road: control points threaded by a smooth chain of cubic segments, sampled into centre
// points 0.3 apart and drawn as a flat ribbon on the object's `MeshRenderer`, split into a
// solid part (sub-mesh 0, the renderer's first material) and a dashed part (sub-mesh 1, the
// second). The drawn road of the Car game is one, fed with the finger's positions; every
// ready-made road piece of a board is another, whose path the drawn road can take over.
//
// Points are in the road object's own space (the drawn road sits at the origin, so they are
// world points there); `WorldPoints` and the entry points are in world space.
//
// Rebuilding is incremental: a new or moved point at the end samples only the last segments
// again and rebuilds only the end of the ribbon, and the mesh is exactly what a rebuild from
// nothing would give.
class RoadGenerator2 : public platform::Component {
public:
    // Configured per scene.
    std::vector<platform::Vec3> initialPoints;  // a ready-made road's control points
    bool editorUpdate = false;                  // rebuild from initialPoints on the next frame
    float controlPointSpacing = 1.5f;
    float roadWidth = 0.6f;  // half the road's width
    int roadSmoothhingSteps = 0;
    bool isDashedOnStart = false;
    int finalPointsUpdateCount = 20;
    float alowedDirection = -0.2f;  // the smallest cosine between the last segment and the next

    int nonDashedPoints = 0;  // centre points of the solid part
    bool loops = false;

    const std::vector<platform::Vec3>& finalPoints() const { return finalPoints_; }
    BezierControlPointInterpolator& interpolator() { return interpolator_; }
    const BezierControlPointInterpolator& interpolator() const { return interpolator_; }
    // The mesh drawn now; null while the road has none.
    const std::shared_ptr<platform::Mesh>& mesh() const { return mesh_; }

    bool AddPoint(platform::Vec3 point) { return AddPoint(point, true, true); }
    // Offers a finger position: true when it started a new control point.
    bool AddPoint(platform::Vec3 point, bool updateRoad, bool stopIfAngleTooLarge);
    void UpdateRoad(bool newRoadIsDashed);
    void UndashRoadTillPoint(platform::Vec3 point);
    // Appends the path of `road`, from its end nearer the joining point, dropping this road's
    // last `lastControlPointToRemove` control points first.
    void ConnectWithRoad(const RoadGenerator2& road,
                         std::optional<platform::Vec3> connectCollisionPosition,
                         bool keepAddedRoadDashed, int lastControlPointToRemove);
    void Clear();
    void CloseLoop();
    void Finish();

    int PointCount() const { return static_cast<int>(finalPoints_.size()); }
    int DriveablePoints() const { return nonDashedPoints; }
    bool IsDashedInTheEnd() const { return nonDashedPoints < PointCount(); }
    std::optional<platform::Vec3> lastInterpolatorPoint() const {
        return interpolator_.lastControlPoint();
    }
    std::optional<platform::Vec3> secondLastInterpolatorPoint() const {
        return interpolator_.secondLastControlPoint();
    }

    std::vector<platform::Vec3> WorldPoints() const;
    // The first centre point and, when there is more than one, the last, in world space.
    std::vector<platform::Vec3> WorldEntryPoints() const;
    // The entry point nearer to `point` (the first on a tie); false when there is none.
    bool ClosestEntryPointIndex(platform::Vec3 point, int& index, platform::Vec3& entryPoint) const;
    // The control points in world space, from the end nearer to `point`.
    std::vector<platform::Vec3> PathForEntryPoint(platform::Vec3 point) const;

protected:
    void onCreate() override;
    void onStart() override;
    void onTick() override;

private:
    void rebuildFromInitialPoints();
    void rebuildMesh();
    // Redoes the edges, triangles and texture coordinates from centre point `firstChanged` on.
    void buildRibbon(std::size_t firstChanged);
    void smoothInnerEdge(std::size_t pair, std::vector<platform::Vec3>& vertices) const;

    platform::Ref<platform::MeshRenderer> renderer_;
    BezierControlPointInterpolator interpolator_;
    std::vector<platform::Vec3> finalPoints_;

    // What the mesh was last built from, so a rebuild redoes only what changed.
    std::shared_ptr<platform::Mesh> mesh_;
    std::vector<platform::Vec3> meshPoints_;
    std::vector<platform::Vec3> ribbon_;  // the edges before smoothing
    std::vector<int> triangles_;
    bool meshLoops_ = false;
    int meshSmoothing_ = 0;
    float meshWidth_ = 0.0f;
};

}  // namespace car
