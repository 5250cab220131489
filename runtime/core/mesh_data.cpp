#include "runtime/core/mesh_data.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace rt {

void MeshData::compute_bounds() {
  if (positions.empty()) {
    bounds_min = bounds_max = Vec3(0);
    return;
  }
  bounds_min = bounds_max = positions[0];
  for (const Vec3& p : positions) {
    bounds_min = glm::min(bounds_min, p);
    bounds_max = glm::max(bounds_max, p);
  }
}

std::shared_ptr<const MeshData> MeshData::load_asset(const std::string& full_path,
                                                     std::string& error) {
  std::ifstream in(full_path);
  if (!in) return error = "cannot read " + full_path, nullptr;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("positions") || !j.contains("indices"))
    return error = full_path + " is not a mesh file", nullptr;
  auto m = std::make_shared<MeshData>();
  const auto& p = j["positions"];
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
    if (idx >= m->positions.size()) return error = full_path + ": index out of range", nullptr;
  if (m->indices.size() % 3 != 0) return error = full_path + ": indices not in triangles", nullptr;
  m->compute_bounds();
  return m;
}

}  // namespace rt
