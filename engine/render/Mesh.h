#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangles on the CPU: positions, normals, texture coordinates, optional vertex colours and
// one index list per sub-mesh (each sub-mesh draws with the renderer's material of that index).
// The GL back-end uploads again whenever version() changes.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;
    ~Mesh() {
        if (destroyHook_) destroyHook_(this);
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Still the count once the arrays have gone to the GPU (see MarkNoLongerReadable).
    int vertexCount() const { return vertexCount_; }

    // Setting vertices drops normals, UVs or colours of a different length, which would no
    // longer match them.
    void SetVertices(std::vector<Vector3> vertices);
    // Lists whose length differs from the vertex count are refused with one log line.
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Index lists must be whole triangles of existing vertices; others are refused with a log.
    bool SetTriangles(std::vector<std::uint32_t> triangles, int subMesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
    int GetIndexCount(int subMesh) const;
    // Every sub-mesh's triangles, in order.
    std::vector<std::uint32_t> triangles() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Drops everything, as a new mesh.
    void Clear();
    std::uint64_t version() const { return version_; }

    // For geometry that nothing reads back (a city's static batches hold tens of megabytes):
    // the CPU arrays are freed once the GPU back-end has its copy, and at once when there is no
    // back-end, as nothing would ever read them. Bounds, vertex and index counts stay, so the
    // mesh still draws from its GPU copy; new vertices make it readable again.
    void MarkNoLongerReadable();
    // Told by the GPU back-end once its copy is made.
    void Uploaded();
    bool isReadable() const { return readable_; }

    // Told about every mesh that goes away, so a GPU copy can be freed with it.
    using DestroyHook = std::function<void(const Mesh*)>;
    static void SetDestroyHook(DestroyHook hook) { destroyHook_ = std::move(hook); }

private:
    void ReleaseArrays();
    void Touch() { version_ = ++versionCounter_; }

    static inline std::uint64_t versionCounter_ = 0;
    static inline DestroyHook destroyHook_;
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    int vertexCount_ = 0;
    bool readable_ = true;
    bool releaseWhenUploaded_ = false;
    std::vector<int> uploadedIndexCounts_;  // per sub-mesh, once not readable
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
