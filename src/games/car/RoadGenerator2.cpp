/*
 * Turns a growing list of control points into a ribbon mesh. Points come from the scene's list,
 * from AddPoint or from another road through ConnectWithRoad; UpdateRoad samples the curve into
 * finalPoints_ and hands over to rebuildMesh. That compares finalPoints_ with the copy kept from
 * the last build, so buildRibbon can start at the first difference. nonDashedPoints is shared by
 * these steps: UpdateRoad(false) moves it to the end of the sampled curve, UpdateRoad(true) leaves
 * it where it is, and the split between solid and dashed triangles follows it.
 */
#include "games/car/RoadGenerator2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/car/BoardSpace.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace car {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kSampleSpacing = 0.3f;
constexpr float kSmoothingAngle = 15.0f;  // degrees of bend in a window before it is eased

}  // namespace

void RoadGenerator2::onCreate() {
    renderer_ = object().getComponent<platform::MeshRenderer>();
    interpolator_.SetSpacing(kSampleSpacing);
}

void RoadGenerator2::onStart() {
    interpolator_.SetSpacing(kSampleSpacing);
    rebuildFromInitialPoints();
}

void RoadGenerator2::onTick() {
    if (editorUpdate) {
        editorUpdate = false;
        rebuildFromInitialPoints();
    }
}

// Starts over from the scene's list. With an empty list nothing is cleared, so points added by
// other means survive and are only sampled again.
void RoadGenerator2::rebuildFromInitialPoints() {
    if (!initialPoints.empty()) {
        Clear();
        for (const Vec3& point : initialPoints) {
            interpolator_.AddControlPoint(point);
        }
    }
    // With isDashedOnStart set, nonDashedPoints is not touched, so a new road whose count is still
    // 0 comes out dashed all along.
    UpdateRoad(isDashedOnStart);
}

// Distances are measured from the second-last control point, because the last one is still being
// dragged. With a spacing of 1.5 and the second-last point at x = 0, an offer at x = 1.4 moves the
// end and one at 1.6 adds a point, which fixes the old end in place. An offer at exactly the
// spacing does neither.
bool RoadGenerator2::AddPoint(Vec3 point, bool updateRoad, bool stopIfAngleTooLarge) {
    const std::size_t n = interpolator_.controlPointCount();
    const std::optional<Vec3> last = interpolator_.lastControlPoint();
    const std::optional<Vec3> secondLast = interpolator_.secondLastControlPoint();
    bool mayStartNewPoint = true;
    if (n > 3 && stopIfAngleTooLarge) {
        // Cosine of the turn: 1 is straight on, 0 a right angle. The default limit of -0.2 lets
        // the road turn by up to about 101 degrees.
        const float turn =
            Vec3::dot((*last - *secondLast).normalized(), (point - *last).normalized());
        if (turn < alowedDirection) {
            mayStartNewPoint = false;
            // A sharp turn that stays close to the second-last point still passes: at a spacing of
            // 1.5, anything nearer than 1.35 falls through and pulls the end back.
            if (Vec3::distance(point, *secondLast) >= 0.9f * controlPointSpacing) {
                return false;  // doubling back: ignored entirely
            }
        }
    }
    bool added = false;
    if (n > 1 && Vec3::distance(point, *secondLast) < controlPointSpacing) {
        // The road's end follows the finger until it is a spacing away from the point before.
        interpolator_.SetControlPoint(n - 1, point);
    } else if ((n < 2 || Vec3::distance(point, *secondLast) > controlPointSpacing) &&
               mayStartNewPoint) {
        // The first two points land here whatever their distance, as there is no second-last point
        // to measure from yet.
        interpolator_.AddControlPoint(point);
        added = true;
    }
    if (updateRoad) {
        UpdateRoad(false);
    }
    return added;
}

void RoadGenerator2::UpdateRoad(bool newRoadIsDashed) {
    const std::vector<Vec3>& chain = interpolator_.BuildCurve();
    if (!newRoadIsDashed) {
        nonDashedPoints = static_cast<int>(chain.size());
    }
    if (chain.size() > finalPoints_.size()) {
        finalPoints_ = chain;
    } else {
        // A chain no longer than the road replaces only the tail. With 50 points, an update count
        // of 20 and a chain of 48, the first 30 stay and chain points 30 to 47 follow them. A
        // chain of 30 or fewer would add nothing, so the points stay as they were.
        const int count = PointCount();
        const std::size_t keep =
            static_cast<std::size_t>(std::max(count - finalPointsUpdateCount, 0));
        const int adding = static_cast<int>(chain.size()) - static_cast<int>(keep);
        if (adding > 0) {
            finalPoints_.resize(keep);
            finalPoints_.insert(finalPoints_.end(),
                                chain.begin() + static_cast<std::ptrdiff_t>(keep), chain.end());
        } else {
            platform::Log::info("Not updating final points. LastPointCount:" +
                                std::to_string(adding));
        }
    }
    // A direction of travel takes two points, and buildRibbon reads finalPoints_[1] without a
    // check of its own.
    if (finalPoints_.size() < 2) {
        return;  // the old mesh stays
    }
    rebuildMesh();
}

void RoadGenerator2::rebuildMesh() {
    const std::size_t n = finalPoints_.size();
    const int smoothing = std::max(roadSmoothhingSteps, 0);
    // A change of width, smoothing or looping can alter edges anywhere along the road, so it
    // forces a build from point 0.
    const bool whole = !mesh_ || meshLoops_ != loops || meshSmoothing_ != smoothing ||
                       meshWidth_ != roadWidth || meshPoints_.empty();
    // The first centre point that differs from the last build; a pair's edges depend on its
    // neighbours, so the ribbon is redone from the one before.
    std::size_t firstChanged = 0;
    if (!whole) {
        const std::size_t common = std::min(n, meshPoints_.size());
        while (firstChanged < common && finalPoints_[firstChanged] == meshPoints_[firstChanged]) {
            ++firstChanged;
        }
    }
    if (!mesh_) {
        mesh_ = std::make_shared<platform::Mesh>();
    }
    // A road that only got shorter matches right up to its new end, so the length is compared too:
    // its new last pair now takes its direction from one neighbour instead of two.
    if (whole || firstChanged < n || n != meshPoints_.size()) {
        buildRibbon(firstChanged);
    }

    // The solid part first, the dashed rest after it.
    const std::size_t solid =
        std::min(triangles_.size(), static_cast<std::size_t>(std::max(nonDashedPoints, 0)) * 6);
    mesh_->setTriangles(std::vector<int>(triangles_.begin(),
                                         triangles_.begin() + static_cast<std::ptrdiff_t>(solid)),
                        0);
    mesh_->setTriangles(
        std::vector<int>(triangles_.begin() + static_cast<std::ptrdiff_t>(solid), triangles_.end()),
        1);
    if (platform::MeshRenderer* renderer = renderer_.get();
        renderer != nullptr && renderer->mesh() != mesh_) {
        renderer->setMesh(mesh_);
    }
}

void RoadGenerator2::buildRibbon(std::size_t firstChanged) {
    const std::size_t n = finalPoints_.size();
    const int smoothing = std::max(roadSmoothhingSteps, 0);
    const std::size_t firstPair = firstChanged > 0 ? firstChanged - 1 : 0;
    // Recorded for the next rebuildMesh to compare with; while meshPoints_ is empty, that call
    // builds the whole ribbon.
    meshPoints_ = finalPoints_;
    meshLoops_ = loops;
    meshSmoothing_ = smoothing;
    meshWidth_ = roadWidth;

    // Edges: right then left of each centre point, across the direction of travel.
    const std::size_t pairs = n + (loops ? 1 : 0);
    // A closed road has one extra pair: 10 points make 11 pairs and 10 quads, the last leading
    // back to the start.
    ribbon_.resize(pairs * 2);
    for (std::size_t k = firstPair; k < n; ++k) {
        // The two ends have a single neighbour to take a direction from; points between them use
        // the line from the point before to the point after, so the edges turn gradually.
        const Vec3 along = k == 0       ? finalPoints_[1] - finalPoints_[0]
                           : k + 1 == n ? finalPoints_[k] - finalPoints_[k - 1]
                                        : finalPoints_[k + 1] - finalPoints_[k - 1];
        const Vec2 d = along.xy().normalized();
        const Vec3 p = finalPoints_[k];
        // Travelling along +x through the origin with a roadWidth of 0.6, the right edge is at (0,
        // -0.6) and the left at (0, 0.6).
        ribbon_[2 * k] = {p.x + roadWidth * d.y, p.y - roadWidth * d.x, p.z};
        ribbon_[2 * k + 1] = {p.x - roadWidth * d.y, p.y + roadWidth * d.x, p.z};
    }
    if (loops) {
        ribbon_[2 * n] = ribbon_[0];
        ribbon_[2 * n + 1] = ribbon_[1];
    }

    // Triangles follow from the number of pairs alone.
    const std::size_t triangleCount = (pairs - 1) * 6;
    if (triangles_.size() != triangleCount) {
        // Quads already listed hold whatever the points do, so only new ones are filled in. Quad 0
        // is 0, 1, 2 and 2, 1, 3; quad 1 is 2, 3, 4 and 4, 3, 5.
        const std::size_t from = std::min(triangles_.size(), triangleCount) / 6;
        triangles_.resize(triangleCount);
        for (std::size_t pair = from; pair + 1 < pairs; ++pair) {
            const int k = static_cast<int>(pair * 2);
            const std::size_t at = pair * 6;
            triangles_[at] = k;
            triangles_[at + 1] = k + 1;
            triangles_[at + 2] = k + 2;
            triangles_[at + 3] = k + 2;
            triangles_[at + 4] = k + 1;
            triangles_[at + 5] = k + 3;
        }
    }

    // Smoothing sees the pairs before it as already smoothed: pairs whose windows reach no
    // changed edge keep what they had.
    std::vector<Vec3>& vertices = mesh_->vertices;
    const std::size_t firstSmoothed = firstPair > static_cast<std::size_t>(smoothing)
                                          ? firstPair - static_cast<std::size_t>(smoothing)
                                          : 0;
    vertices.resize(ribbon_.size());
    // Smoothing works in place, so the raw edges are put back over this stretch first; otherwise
    // averaged edges would be averaged again on each update.
    std::copy(ribbon_.begin() + static_cast<std::ptrdiff_t>(firstSmoothed * 2), ribbon_.end(),
              vertices.begin() + static_cast<std::ptrdiff_t>(firstSmoothed * 2));
    if (smoothing > 0) {
        for (std::size_t pair = firstSmoothed; pair < pairs; ++pair) {
            smoothInnerEdge(pair, vertices);
        }
    }

    // The texture repeats once per centre-point spacing, v from the right edge to the left.
    std::vector<Vec2>& uvs = mesh_->uvs;
    const std::size_t uvFrom = std::min(uvs.size(), vertices.size());
    uvs.resize(vertices.size());
    // The values depend on the vertex index alone, so only added vertices need them. Vertices 0 to
    // 3 get (0,0), (0,1), (1,0) and (1,1), and vertex 4 starts again at (0,0).
    for (std::size_t i = uvFrom; i < uvs.size(); ++i) {
        uvs[i] = {(i % 4) >= 2 ? 1.0f : 0.0f, (i % 2) == 1 ? 1.0f : 0.0f};
    }
}

// Looks at roadSmoothhingSteps pairs on either side, cut short at the road's ends: with 2 steps,
// pair 5 uses pairs 3 to 7 and pair 1 uses pairs 0 to 3. Earlier pairs in the window are already
// smoothed and later ones still raw, so the caller has to go through the pairs in ascending order.
void RoadGenerator2::smoothInnerEdge(std::size_t pair, std::vector<Vec3>& vertices) const {
    const std::size_t s = static_cast<std::size_t>(roadSmoothhingSteps);
    const std::size_t j = pair * 2;
    const std::size_t last = vertices.size() - 2;
    // Compared before subtracting, because the unsigned index would wrap around below 0.
    const std::size_t from = j > 2 * s ? j - 2 * s : 0;
    const std::size_t to = std::min(j + 2 * s, last);
    Vec3 rightSum;
    Vec3 leftSum;
    float count = 0.0f;
    float bend = 0.0f;
    Vec3 earlier;
    bool haveEarlier = false;
    for (std::size_t m = from; m <= to; m += 2) {
        rightSum += vertices[m];
        leftSum += vertices[m + 1];
        count += 1.0f;
        // The bend is the sum of signed turns between successive steps of the right edge, so an
        // S-shaped window can cancel out and be left as it is.
        if (m + 2 < vertices.size()) {
            const Vec3 direction = (vertices[m + 2] - vertices[m]).normalized();
            if (haveEarlier) {
                bend += platform::MathUtil::signedAngle(direction, earlier, kTowardsViewer);
            }
            earlier = direction;
            haveEarlier = true;
        }
    }
    if (std::abs(bend) <= kSmoothingAngle) {
        return;
    }
    // The inner edge of the bend takes the mean of the window, so it does not fold over.
    if (bend > 0.0f) {
        vertices[j + 1] = leftSum / count;
    } else {
        vertices[j] = rightSum / count;
    }
}

// Makes the road solid up to the last dashed centre point within roadWidth of the given one,
// including points before it that are farther away. If nonDashedPoints is 10 and points 14 and 15
// are in reach, it ends at 16; with none in reach it stays at 10.
void RoadGenerator2::UndashRoadTillPoint(Vec3 point) {
    if (!IsDashedInTheEnd()) {
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(std::max(nonDashedPoints, 0));
         i < finalPoints_.size(); ++i) {
        if (Vec3::distance(finalPoints_[i], point) < roadWidth) {
            nonDashedPoints = static_cast<int>(i) + 1;
        }
    }
    // Passing true keeps the count just set; false would make the whole road solid.
    UpdateRoad(true);
}

void RoadGenerator2::ConnectWithRoad(const RoadGenerator2& road,
                                     std::optional<Vec3> connectCollisionPosition,
                                     bool keepAddedRoadDashed, int lastControlPointToRemove) {
    // Settled before any control point is removed, since the fallback is this road's own last one.
    const std::optional<Vec3> joining =
        connectCollisionPosition ? connectCollisionPosition : lastInterpolatorPoint();
    if (!joining) {
        return;
    }
    const std::vector<Vec3> path = road.PathForEntryPoint(*joining);
    // An empty path removes nothing, so this road keeps its end.
    if (!path.empty()) {
        interpolator_.RemoveLastControlPoints(
            static_cast<std::size_t>(std::max(lastControlPointToRemove, 0)));
    }
    for (const Vec3& point : path) {
        interpolator_.AddControlPoint(point);
    }
    if (path.size() > 1) {
        // A short stretch on in the exit direction, so the road leaves the piece straight.
        const Vec3 exit = path.back() - path[path.size() - 2];
        interpolator_.AddControlPoint(path.back() + exit.normalized() * 0.1f);
    }
    UpdateRoad(keepAddedRoadDashed);
}

// Dropping mesh_ and meshPoints_ along with the points makes the next rebuildMesh a full build.
// The loop flag goes too, so CloseLoop has to come after the new points.
void RoadGenerator2::Clear() {
    loops = false;
    if (platform::MeshRenderer* renderer = renderer_.get()) {
        renderer->setMesh(nullptr);
    }
    mesh_.reset();
    meshPoints_.clear();
    ribbon_.clear();
    triangles_.clear();
    interpolator_.Reset();
    finalPoints_.clear();
}

// On an open road the changed flag makes rebuildMesh redo the whole ribbon, and a dashed rest
// turns solid.
void RoadGenerator2::CloseLoop() {
    loops = true;
    UpdateRoad(false);
}

void RoadGenerator2::Finish() {
    UpdateRoad(false);
}

std::vector<Vec3> RoadGenerator2::WorldPoints() const {
    std::vector<Vec3> world;
    world.reserve(finalPoints_.size());
    const platform::Transform& t = transform();
    for (const Vec3& p : finalPoints_) {
        world.push_back(t.transformPoint(p));
    }
    return world;
}

std::vector<Vec3> RoadGenerator2::WorldEntryPoints() const {
    std::vector<Vec3> entries;
    if (finalPoints_.empty()) {
        return entries;
    }
    entries.push_back(transform().transformPoint(finalPoints_.front()));
    if (finalPoints_.size() > 1) {
        entries.push_back(transform().transformPoint(finalPoints_.back()));
    }
    return entries;
}

bool RoadGenerator2::ClosestEntryPointIndex(Vec3 point, int& index, Vec3& entryPoint) const {
    const std::vector<Vec3> entries = WorldEntryPoints();
    if (entries.empty()) {
        // Without centre points the index is -1 and entryPoint keeps the value the caller gave it.
        index = -1;
        return false;
    }
    index =
        entries.size() > 1 && Vec3::distance(entries[1], point) < Vec3::distance(entries[0], point)
            ? 1
            : 0;
    entryPoint = entries[static_cast<std::size_t>(index)];
    return true;
}

// Hands out control points rather than sampled ones, so the road that takes them over samples them
// as part of its own curve. The nearer end is judged by the centre points; when there are none,
// the stored order is kept.
std::vector<Vec3> RoadGenerator2::PathForEntryPoint(Vec3 point) const {
    std::vector<Vec3> path;
    const platform::Transform& t = transform();
    for (const Vec3& p : interpolator_.controlPoints()) {
        path.push_back(t.transformPoint(p));
    }
    int index = 0;
    Vec3 entry;
    if (ClosestEntryPointIndex(point, index, entry) && index == 1) {
        std::reverse(path.begin(), path.end());
    }
    return path;
}

}  // namespace car
