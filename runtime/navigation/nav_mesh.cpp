/*
 * Holds one Detour tile mesh with its query, answers position and path questions on it, and turns
 * it into bytes and back. Both pointers live in Impl: init() must succeed before tiles are added,
 * and the mesh owns the tile buffers it accepts. Queries snap a point to a polygon, work on
 * polygon references and convert the result to Vec3. The byte form is raw memory, so reading
 * checks magic, version, sizes and the exact end before a mesh is handed out.
 */
#include "runtime/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cstring>

#include "runtime/navigation/nav_mesh_impl.h"

namespace rt {
namespace {

constexpr uint32_t kMagic = 0x564E5654;  // "TVNV"
// Raise it when NavBakeSettings or the order of writes in serialize() changes: fields are stored
// as raw memory with nothing to tell them apart.
constexpr uint32_t kVersion = 1;
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

int align4(size_t size) {
  return static_cast<int>((size + 3) & ~size_t(3));
}

// The size Detour expects for a tile with this header; -1 when the counts are nonsense.
int expected_tile_size(const dtMeshHeader& h) {
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return -1;
  // One term per array of the tile, each padded on its own because Detour starts each array on a
  // 4-byte boundary.
  return align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * h.vertCount) +
         align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount) +
         align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
         align4(sizeof(float) * 3 * h.detailVertCount) + align4(4 * h.detailTriCount) +
         align4(sizeof(dtBVNode) * h.bvNodeCount) +
         align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
}

// Reads plain values from a byte buffer, failing (and staying failed) past its end.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <class T>
  bool read(T& out) {
    return bytes(&out, sizeof(T));
  }
  bool bytes(void* out, size_t n) {
    // Comparing with the bytes left, not offset_ + n, keeps a huge n from wrapping around.
    if (!ok_ || n > size_ - offset_) return ok_ = false;
    std::memcpy(out, data_ + offset_, n);
    offset_ += n;
    return true;
  }
  bool at_end() const { return ok_ && offset_ == size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
  bool ok_ = true;
};

template <class T>
void append(std::vector<uint8_t>& out, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof(T));
}

Vec3 to_vec(const float* v) {
  return Vec3(v[0], v[1], v[2]);
}

// A tile's data as a buffer Detour may own, or null when it does not look like a tile.
unsigned char* read_tile(Reader& in, int& size) {
  int32_t stored = 0;
  // The length is checked before allocating, so a damaged one cannot ask for more than 2^28 bytes.
  if (!in.read(stored) || stored < static_cast<int>(sizeof(dtMeshHeader)) || stored > (1 << 28))
    return nullptr;
  // dtAlloc, because the mesh later releases an accepted tile with dtFree.
  auto* data = static_cast<unsigned char*>(dtAlloc(stored, DT_ALLOC_PERM));
  if (!data) return nullptr;
  dtMeshHeader header;
  if (in.bytes(data, stored)) {
    std::memcpy(&header, data, sizeof header);
    // addTile() lays its array pointers over the buffer from the header's counts, so the size they
    // imply must match the stored one exactly.
    if (header.magic == DT_NAVMESH_MAGIC && header.version == DT_NAVMESH_VERSION &&
        expected_tile_size(header) == stored) {
      size = stored;
      return data;
    }
  }
  dtFree(data);
  return nullptr;
}

}  // namespace

NavMesh::Impl::~Impl() {
  // The query holds a pointer to the mesh, so it goes first; either may still be null after a
  // failed init().
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

bool NavMesh::Impl::init(const dtNavMeshParams& params, const NavBakeSettings& bake_settings) {
  settings = bake_settings;
  mesh = dtAllocNavMesh();
  query = dtAllocNavMeshQuery();
  if (!mesh || !query || dtStatusFailed(mesh->init(&params))) return false;
  filter.setIncludeFlags(kNavWalkFlag);
  filter.setExcludeFlags(0);
  // Half sizes of the snap box: the default settings give 4 * 0.5 = 2 m sideways and 1.8 + 0.6 =
  // 2.4 m up and down.
  snap_extents_[0] = snap_extents_[2] = 4 * settings.agent_radius;
  snap_extents_[1] = settings.agent_height + settings.max_climb;
  return dtStatusSucceed(query->init(mesh, kQueryNodes));
}

bool NavMesh::Impl::add_tile(unsigned char* data, int size) {
  if (dtStatusSucceed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) return true;
  dtFree(data);
  return false;
}

dtPolyRef NavMesh::Impl::nearest(Vec3 point, float* nearest_point) const {
  dtPolyRef ref = 0;
  const float p[3] = {point.x, point.y, point.z};
  if (dtStatusFailed(query->findNearestPoly(p, snap_extents_, &filter, &ref, nearest_point)))
    return 0;
  return ref;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

const NavBakeSettings& NavMesh::settings() const {
  return impl_->settings;
}

std::vector<uint8_t> NavMesh::serialize() const {
  std::vector<uint8_t> out;
  const dtNavMesh& mesh = *impl_->mesh;
  append(out, kMagic);
  append(out, kVersion);
  append(out, impl_->settings);
  append(out, *mesh.getParams());
  // tile_count() must skip the same tiles as the loop below, or deserialize() would read the wrong
  // number of them.
  append(out, static_cast<int32_t>(tile_count()));
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header || !tile->dataSize) continue;
    append(out, static_cast<int32_t>(tile->dataSize));
    out.insert(out.end(), tile->data, tile->data + tile->dataSize);
  }
  return out;
}

std::unique_ptr<NavMesh> NavMesh::deserialize(const uint8_t* data, size_t size) {
  Reader in(data, size);
  uint32_t magic = 0, version = 0;
  NavBakeSettings settings;
  dtNavMeshParams params;
  int32_t tiles = 0;
  if (!in.read(magic) || !in.read(version) || !in.read(settings) || !in.read(params) ||
      !in.read(tiles) || magic != kMagic || version != kVersion || tiles < 0 ||
      tiles > params.maxTiles)
    return nullptr;
  auto impl = std::make_unique<Impl>();
  if (!impl->init(params, settings)) return nullptr;
  for (int i = 0; i < tiles; ++i) {
    int tile_size = 0;
    unsigned char* tile = read_tile(in, tile_size);
    // On failure impl goes out of scope and frees the tiles added so far.
    if (!tile || !impl->add_tile(tile, tile_size)) return nullptr;
  }
  if (!in.at_end()) return nullptr;
  return std::make_unique<NavMesh>(std::move(impl));
}

std::optional<Vec3> NavMesh::sample_position(Vec3 point, float radius) const {
  if (radius <= 0) return std::nullopt;
  const float p[3] = {point.x, point.y, point.z};
  const float extents[3] = {radius, radius, radius};
  dtPolyRef ref = 0;
  float nearest[3];
  // A box without polygons is no failure: ref stays 0 and nearest is not to be read.
  if (dtStatusFailed(impl_->query->findNearestPoly(p, extents, &impl_->filter, &ref, nearest)) ||
      !ref)
    return std::nullopt;
  const Vec3 hit = to_vec(nearest);
  // The box reaches beyond the sphere: with radius 1, a hit offset by 0.9 in x and z is 1.27 away
  // and is rejected.
  if (distance(hit, point) > radius) return std::nullopt;
  return hit;
}

std::vector<Vec3> NavMesh::find_path(Vec3 from, Vec3 to, bool* complete) const {
  if (complete) *complete = false;
  const Impl& m = *impl_;
  float start[3], end[3];
  const dtPolyRef start_ref = m.nearest(from, start);
  const dtPolyRef end_ref = m.nearest(to, end);
  if (!start_ref || !end_ref) return {};
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  // The search writes to the query's shared node pool, so despite const two threads must not run
  // it on one mesh together.
  m.query->findPath(start_ref, end_ref, start, end, &m.filter, polys.data(), &count, kMaxPathPolys);
  if (count == 0) return {};
  // The corridor ends elsewhere when `to` is cut off, or when the node or polygon limit was hit;
  // the end then moves onto the last polygon found.
  const bool reached = polys[count - 1] == end_ref;
  if (!reached) m.query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
  std::vector<float> corners(3 * kMaxCorners);
  int corner_count = 0;
  m.query->findStraightPath(start, end, polys.data(), count, corners.data(), nullptr, nullptr,
                            &corner_count, kMaxCorners);
  std::vector<Vec3> out;
  out.reserve(corner_count);
  for (int i = 0; i < corner_count; ++i)
    out.push_back(to_vec(&corners[3 * i]));
  if (complete) *complete = reached;
  return out;
}

int NavMesh::tile_count() const {
  int count = 0;
  const dtNavMesh& mesh = *impl_->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header && tile->dataSize) ++count;
  }
  return count;
}

int NavMesh::polygon_count() const {
  int count = 0;
  const dtNavMesh& mesh = *impl_->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

std::vector<Vec3> NavMesh::triangles() const {
  std::vector<Vec3> out;
  const dtNavMesh& mesh = *impl_->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // These links have no detail mesh, so detailMeshes has no entry for them.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        for (int k = 0; k < 3; ++k) {
          // Indices below vertCount name the polygon's own vertices, the rest extra detail ones:
          // with vertCount 4 and vertBase 10, index 5 reads detail vertex 10 + 5 - 4 = 11.
          const float* v =
              tri[k] < poly.vertCount
                  ? &tile->verts[poly.verts[tri[k]] * 3]
                  : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          out.push_back(to_vec(v));
        }
      }
    }
  }
  return out;
}

}  // namespace rt
