/*
 * Keeps the CPU copy of triangle geometry consistent and controls when it is freed. Vertices come
 * first, because normals, UVs, colours and triangles are checked against them and refused if they
 * do not fit. Each accepted list moves the version on, which is the back-end's cue to upload
 * again. MarkNoLongerReadable requests the release of the arrays, Uploaded carries it out, and
 * ReleaseArrays leaves the index counts behind.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

template <class T>
bool LengthMatches(const Mesh& mesh, const std::vector<T>& list, const char* what) {
    // An empty list passes, which is how a caller removes normals, UVs or colours.
    if (list.empty() || list.size() == mesh.vertices().size()) return true;
    Debug::LogError("Mesh '" + mesh.name() + "': " + std::to_string(list.size()) + " " + what +
                    " for " + std::to_string(mesh.vertices().size()) + " vertices, refused");
    return false;
}

template <class T>
void DropIfMismatched(std::vector<T>& list, size_t count) {
    if (list.size() != count) list.clear();
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    vertexCount_ = static_cast<int>(vertices_.size());
    readable_ = true;
    // New vertices cancel an earlier MarkNoLongerReadable, so it must be called again for the new
    // geometry. If the arrays had been released, the index lists are empty and need setting again
    // too.
    releaseWhenUploaded_ = false;
    uploadedIndexCounts_.clear();
    DropIfMismatched(normals_, vertices_.size());
    DropIfMismatched(uv_, vertices_.size());
    DropIfMismatched(colors_, vertices_.size());
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!LengthMatches(*this, normals, "normals")) return;
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!LengthMatches(*this, uv, "UVs")) return;
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!LengthMatches(*this, colors, "colours")) return;
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    // At least one sub-mesh remains, even for 0 or a negative count. Shrinking discards the index
    // lists at the end, and growing adds empty ones.
    subMeshes_.resize(static_cast<size_t>(std::max(count, 1)));
    Touch();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int subMesh) {
    const std::string where = "Mesh '" + name_ + "'.SetTriangles: ";
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError(where + "no sub-mesh " + std::to_string(subMesh));
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError(where + std::to_string(triangles.size()) +
                        " indices is not whole triangles");
        return false;
    }
    // All checks run before the move below, so a refused list leaves the sub-mesh's old triangles
    // in place. With 4 vertices, indices 0 to 3 pass and 4 is refused.
    for (std::uint32_t index : triangles) {
        if (index >= vertices_.size()) {
            Debug::LogError(where + "index " + std::to_string(index) + " past " +
                            std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    Touch();
    return true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<std::uint32_t> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

int Mesh::GetIndexCount(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
    // After a release the index lists are empty, so the count comes from the saved numbers. A
    // sub-mesh added since then has no saved number and reads 0.
    if (!readable_) {
        const auto s = static_cast<size_t>(subMesh);
        return s < uploadedIndexCounts_.size() ? uploadedIndexCounts_[s] : 0;
    }
    return static_cast<int>(subMeshes_[static_cast<size_t>(subMesh)].size());
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    // The joined list loses the sub-mesh boundaries; it is empty once the arrays are released.
    for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// Area-weighted face normals summed per vertex: vertices shared by faces come out smooth,
// split vertices (box corners) keep hard edges.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size());
    for (const auto& list : subMeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const Vector3& a = vertices_[list[i]];
            const Vector3& b = vertices_[list[i + 1]];
            const Vector3& c = vertices_[list[i + 2]];
            // Clockwise front faces in a left-handed frame: this cross product points outwards.
            const Vector3 n = Vector3::Cross(b - a, c - a);
            // The cross product is left unnormalised because its length is twice the triangle's
            // area, which gives the weighting: legs of 2 and 3 at a right angle add a vector of
            // length 6.
            sums[list[i]] += n;
            sums[list[i + 1]] += n;
            sums[list[i + 2]] += n;
        }
    }
    for (Vector3& n : sums) n = n.normalized();
    normals_ = std::move(sums);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::MarkNoLongerReadable() {
    releaseWhenUploaded_ = true;
    // Without a back-end no Uploaded call would come to trigger the release.
    if (!RenderBackend::current()) ReleaseArrays();
}

void Mesh::Uploaded() {
    if (releaseWhenUploaded_) ReleaseArrays();
}

void Mesh::ReleaseArrays() {
    // A second pass would overwrite the saved counts with zeros from the emptied lists.
    if (!readable_) return;
    uploadedIndexCounts_.clear();
    for (auto& list : subMeshes_) {
        uploadedIndexCounts_.push_back(static_cast<int>(list.size()));
        // Swapping with a temporary gives the memory back, whereas clear() would keep the
        // capacity. There is no Touch() here, since a new version would make the back-end upload
        // the empty arrays.
        std::vector<std::uint32_t>().swap(list);
    }
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector2>().swap(uv_);
    std::vector<Color>().swap(colors_);
    readable_ = false;
}

void Mesh::Clear() {
    vertexCount_ = 0;
    readable_ = true;
    releaseWhenUploaded_ = false;
    uploadedIndexCounts_.clear();
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh, as in a newly constructed mesh. The name is kept.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    Touch();
}

}  // namespace engine
