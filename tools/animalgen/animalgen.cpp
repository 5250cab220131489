// Writes content/meshes/<species>.json (a skinned mesh), <species>_far.json (the same, coarser,
// for far views and shadows) and content/textures/coat_<species>.png for each species, reading
// the bones' rest poses from content/templates/<species>.json.
//
//   g++ -std=c++20 -O2 -ffp-contract=off -I. tools/animalgen/*.cpp -o /tmp/animalgen
//   /tmp/animalgen content
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tools/animalgen/coatgen.h"

namespace {

using nlohmann::json;
using namespace coatgen;

vec3 read3(const json& o, const char* key, vec3 fallback) {
  if (!o.contains(key)) return fallback;
  const auto& a = o[key];
  return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

// The part's pose in its parent: z turn first, then x, then y.
glm::mat4 local_pose(const json& part) {
  const vec3 p = read3(part, "position", vec3(0));
  const vec3 r = glm::radians(read3(part, "rotation", vec3(0)));
  const vec3 s = read3(part, "scale", vec3(1));
  const glm::quat q = glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0)) *
                      glm::angleAxis(r.z, vec3(0, 0, 1));
  return glm::translate(glm::mat4(1), p) * glm::mat4_cast(q) * glm::scale(glm::mat4(1), s);
}

// The bone's rest pose in the animal's space, following the path from the root.
bool rest_pose(const json& root, const std::string& path, glm::mat4& out) {
  out = glm::mat4(1);
  const json* at = &root;
  std::stringstream parts(path);
  std::string name;
  while (std::getline(parts, name, '/')) {
    const json* next = nullptr;
    const auto children = at->find("children");
    if (children == at->end()) return false;
    for (const auto& c : *children)
      if (c.value("name", "") == name) next = &c;
    if (!next) return false;
    out = out * local_pose(*next);
    at = next;
  }
  return true;
}

// Rounded to `places` decimals, so that the files stay small: millimetres for positions,
// a fifth of a texel for uvs, a hundredth for normals and weights.
double rounded(double x, int places) {
  const double scale = std::pow(10.0, places);
  return std::round(x * scale) / scale;
}

json mesh_json(const Mesh& m, const std::vector<std::string>& bones,
               const std::vector<glm::mat4>& inverse_binds) {
  json positions = json::array(), normals = json::array(), uvs = json::array();
  json joints = json::array(), weights = json::array(), binds = json::array();
  for (size_t i = 0; i < m.positions.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      positions.push_back(rounded(m.positions[i][k], 3));
      normals.push_back(rounded(m.normals[i][k], 2));
    }
    uvs.push_back(rounded(m.uvs[i].x, 4));
    uvs.push_back(rounded(m.uvs[i].y, 4));
    for (int k = 0; k < 4; ++k) {
      joints.push_back(m.joints[i][k]);
      weights.push_back(rounded(m.weights[i][k], 2));
    }
  }
  for (const glm::mat4& b : inverse_binds)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        binds.push_back(rounded(b[c][r], 5));
  return {
      {"bones", bones}, {"inverse_binds", binds}, {"positions", positions}, {"normals", normals},
      {"uvs", uvs},     {"joints", joints},       {"weights", weights},     {"indices", m.indices}};
}

bool make(const Species& s, const std::string& content) {
  std::ifstream in(content + "/templates/" + s.name + ".json");
  const json root = json::parse(in, nullptr, false);
  if (root.is_discarded()) {
    std::cerr << "animalgen: cannot read the template of " << s.name << "\n";
    return false;
  }
  std::vector<glm::mat4> binds;
  for (const std::string& bone : s.bones) {
    glm::mat4 pose;
    if (!rest_pose(root, bone, pose)) {
      std::cerr << "animalgen: " << s.name << " has no part " << bone << "\n";
      return false;
    }
    binds.push_back(glm::inverse(pose));
  }
  const Mesh m = build_mesh(s);
  std::ofstream(content + "/meshes/" + s.name + ".json")
      << mesh_json(m, s.bones, binds).dump() << "\n";
  // The same skeleton and weights, coarser: it skins alike, so the renderer can swap it in.
  const Mesh far = build_mesh(s, kFarDetail);
  std::ofstream(content + "/meshes/" + s.name + "_far.json")
      << mesh_json(far, s.bones, binds).dump() << "\n";
  constexpr int kSize = 512;
  const std::vector<uint8_t> coat = paint_coat(s, kSize);
  const std::string png = content + "/textures/coat_" + s.name + ".png";
  if (!stbi_write_png(png.c_str(), kSize, kSize, 4, coat.data(), kSize * 4)) {
    std::cerr << "animalgen: cannot write " << png << "\n";
    return false;
  }
  std::printf("%-6s %6zu vertices %6zu triangles, far %5zu triangles\n", s.name.c_str(),
              m.positions.size(), m.indices.size() / 3, far.indices.size() / 3);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string content = argc > 1 ? argv[1] : "content";
  bool ok = true;
  for (const Species& s : all_species())
    ok = make(s, content) && ok;
  return ok ? 0 : 1;
}
