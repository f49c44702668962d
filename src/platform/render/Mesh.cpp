/*
 * Keeps index lists by sub-mesh number and tolerates numbers it does not hold.
 */
#include "platform/render/Mesh.h"

namespace platform {

void Mesh::setTriangles(std::vector<int> indices, int submesh) {
    if (submesh < 0) {
        return;
    }
    if (static_cast<std::size_t>(submesh) >= submeshes_.size()) {
        submeshes_.resize(static_cast<std::size_t>(submesh) + 1);
    }
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(indices);
}

const std::vector<int>& Mesh::triangles(int submesh) const {
    // The result is a reference, so the empty answer needs storage that outlives the call.
    static const std::vector<int> none;
    if (submesh < 0 || static_cast<std::size_t>(submesh) >= submeshes_.size()) {
        return none;
    }
    return submeshes_[static_cast<std::size_t>(submesh)];
}

}  // namespace platform
