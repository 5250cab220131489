/*
 * Reads a mesh from JSON into flat vertex and index arrays, checks it and measures its bounding
 * box. Loading goes through the geometry first, then the optional skin, whose size checks depend
 * on the vertex count, and the bounds last. A failure at a check returns null with the reason in
 * the error string, so a half-filled mesh is not handed out.
 */
#include "runtime/core/mesh_data.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

// Reads the skinning keys of a mesh file into `m`; an error names what is wrong.
bool load_skin(const nlohmann::json& j, MeshData& m, std::string& error) {
  // Without "bones" the mesh is rigid, and any other skin keys are ignored.
  if (!j.contains("bones")) return true;
  const auto& bones = j["bones"];
  const auto& binds = j.value("inverse_binds", nlohmann::json::array());
  const auto& joints = j.value("joints", nlohmann::json::array());
  const auto& weights = j.value("weights", nlohmann::json::array());
  const size_t n = m.positions.size();
  if (!bones.is_array() || bones.empty() || bones.size() > kMaxSkinBones) {
    error = "\"bones\" must list 1 to " + std::to_string(kMaxSkinBones) + " paths";
    return false;
  }
  // With 2 bones and 100 vertices this asks for 32 inverse-bind numbers, 400 joints and 400
  // weights. The loops below index these arrays without further size checks.
  if (binds.size() != 16 * bones.size() || joints.size() != 4 * n || weights.size() != 4 * n) {
    error = "the skin needs 16 inverse-bind numbers a bone and 4 joints and weights a vertex";
    return false;
  }
  for (const auto& b : bones) {
    if (!b.is_string()) {
      error = "a bone path is not a string";
      return false;
    }
    m.bones.push_back(b.get<std::string>());
  }
  for (size_t b = 0; b < bones.size(); ++b) {
    Mat4 bind(1);
    for (int k = 0; k < 16; ++k)
      bind[k / 4][k % 4] = binds[16 * b + k].get<float>();
    m.inverse_binds.push_back(bind);
  }
  for (size_t v = 0; v < n; ++v) {
    std::array<uint8_t, 4> js{};
    Vec4 ws(0);
    for (int k = 0; k < 4; ++k) {
      const int joint = joints[4 * v + k].get<int>();
      // Tested as an int before narrowing: a negative or large value would otherwise wrap into a
      // valid-looking byte. Indices that pass are below kMaxSkinBones, so they fit in uint8_t.
      if (joint < 0 || static_cast<size_t>(joint) >= bones.size()) {
        error = "a joint index is out of range";
        return false;
      }
      js[k] = static_cast<uint8_t>(joint);
      ws[k] = weights[4 * v + k].get<float>();
    }
    const float sum = ws.x + ws.y + ws.z + ws.w;
    // Written as a negation so that a NaN sum is refused along with zero and negative ones, before
    // the division below.
    if (!(sum > 0)) {
      error = "a vertex has no weight";
      return false;
    }
    m.joints.push_back(js);
    // Weights need not sum to 1 in the file: 2, 1, 1, 0 is stored as 0.5, 0.25, 0.25, 0.
    m.weights.push_back(ws / sum);
  }
  return true;
}

}  // namespace

void MeshData::compute_bounds() {
  if (positions.empty()) {
    bounds_min = bounds_max = Vec3(0);
    return;
  }
  // Starts from a real vertex; starting from zero would stretch the box to the origin for a mesh
  // that lies away from it.
  bounds_min = bounds_max = positions[0];
  for (const Vec3& p : positions) {
    bounds_min = glm::min(bounds_min, p);
    bounds_max = glm::max(bounds_max, p);
  }
}

std::shared_ptr<const MeshData> MeshData::load_asset(const std::string& full_path,
                                                     std::string& error) {
  std::ifstream in(full_path);
  if (!in) {
    error = "cannot read " + full_path;
    return nullptr;
  }
  // With exceptions switched off, a syntax error yields a discarded value, which the next test
  // turns into an error message.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("positions") || !j.contains("indices")) {
    error = full_path + " is not a mesh file";
    return nullptr;
  }
  auto m = std::make_shared<MeshData>();
  const auto& p = j["positions"];
  // Numbers left over after the last full triple are dropped: 7 numbers give 2 positions.
  for (size_t i = 0; i + 2 < p.size(); i += 3)
    m->positions.emplace_back(p[i].get<float>(), p[i + 1].get<float>(), p[i + 2].get<float>());
  if (j.contains("normals")) {
    const auto& n = j["normals"];
    for (size_t i = 0; i + 2 < n.size(); i += 3)
      m->normals.emplace_back(n[i].get<float>(), n[i + 1].get<float>(), n[i + 2].get<float>());
  }
  if (j.contains("uvs")) {
    const auto& u = j["uvs"];
    for (size_t i = 0; i + 1 < u.size(); i += 2)
      m->uvs.emplace_back(u[i].get<float>(), u[i + 1].get<float>());
  }
  for (const auto& idx : j["indices"])
    m->indices.push_back(idx.get<uint32_t>());
  for (uint32_t idx : m->indices)
    if (idx >= m->positions.size()) {
      error = full_path + ": index out of range";
      return nullptr;
    }
  if (m->indices.size() % 3 != 0) {
    error = full_path + ": indices not in triangles";
    return nullptr;
  }
  // get() throws when a JSON value has the wrong type; the catch turns that into an ordinary load
  // error.
  try {
    if (!load_skin(j, *m, error)) {
      error = full_path + ": " + error;
      return nullptr;
    }
  } catch (const nlohmann::json::exception&) {
    error = full_path + ": a skin value is not a number";
    return nullptr;
  }
  m->compute_bounds();
  return m;
}

}  // namespace rt
