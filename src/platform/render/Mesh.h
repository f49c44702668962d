#pragma once

#include <vector>

#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace platform {

// Triangles built at run time: local vertex positions, texture coordinates (0..1 from the
// texture's bottom left) and one index list per sub-mesh, each drawn with its own material.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;

    void clear() {
        vertices.clear();
        uvs.clear();
        submeshes_.clear();
    }
    int submeshCount() const { return static_cast<int>(submeshes_.size()); }
    void setSubmeshCount(int count) {
        submeshes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    }
    // Three indices a triangle; the sub-mesh list grows to hold `submesh`.
    void setTriangles(std::vector<int> indices, int submesh = 0);
    const std::vector<int>& triangles(int submesh) const;

private:
    std::vector<std::vector<int>> submeshes_;
};

}  // namespace platform
