// landgen: writes the valleys (content/terrain) and the textures (content/textures) of Tundra.
//
//   landgen [content folder] [--terrain | --textures] [--preview folder]
//
// The content folder defaults to ./content; both parts are written unless one is named.
// --preview also writes a picture of each valley from above into the given folder.

#include <stb/stb_image_write.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tools/landgen/landgen.h"

namespace landgen {
namespace {

// Appends the highest byte first, as PNG wants its integers: 201 becomes 0, 0, 0, 201.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, which is why the
// two are joined in body first. An empty chunk such as IEND still gets a CRC over its type.
void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put_u32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c. Ties must go to a,
// then b, because decoders repeat the same choice. For a = 10, b = 20, c = 15 the estimate is 15,
// so c wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row under PNG filter `type` (0 none, 1 sub, 2 up, 3 average, 4 paeth), `bpp` bytes a pixel.
std::vector<uint8_t> filtered_row(int type, const uint8_t* row, const uint8_t* above, size_t n,
                                  size_t bpp) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    // Neighbours outside the image count as 0. They are read from the unfiltered rows, which a
    // decoder has already rebuilt when it reaches this byte.
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = above ? above[i] : 0;
    const int c = (above && i >= bpp) ? above[i - bpp] : 0;
    const int predictors[5] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
    // The difference wraps modulo 256: 3 - 5 is stored as 254, and the decoder's wrapping addition
    // gives 3 again.
    out[i] = static_cast<uint8_t>(row[i] - predictors[type]);
  }
  return out;
}

// The filter that leaves the smallest sum of signed residuals, the usual heuristic.
int best_filter(const uint8_t* row, const uint8_t* above, size_t n, size_t bpp) {
  int best = 0;
  long best_cost = -1;
  for (int type = 0; type < 5; ++type) {
    long cost = 0;
    // Reading the residual as signed makes 254 cost 2 rather than 254, since it stands for a small
    // step down.
    for (uint8_t v : filtered_row(type, row, above, n, bpp))
      cost += std::abs(int8_t(v));
    // The strict comparison keeps the lowest type on a tie, so an all-zero row stays unfiltered.
    if (best_cost < 0 || cost < best_cost) best = type, best_cost = cost;
  }
  return best;
}

}  // namespace

// The samples must number exactly width * height, because raw is sized from the dimensions but
// filled by the sample count.
bool write_png_grey16(const std::filesystem::path& path, int width, int height,
                      const std::vector<uint16_t>& samples) {
  const size_t stride = static_cast<size_t>(width) * 2;
  std::vector<uint8_t> raw(stride * height);
  for (size_t i = 0; i < samples.size(); ++i) {
    raw[2 * i] = static_cast<uint8_t>(samples[i] >> 8);  // PNG samples are big-endian
    raw[2 * i + 1] = static_cast<uint8_t>(samples[i] & 0xff);
  }
  std::vector<uint8_t> scanlines;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = raw.data() + y * stride;
    const uint8_t* above = y > 0 ? row - stride : nullptr;
    // Two bytes a pixel, so high bytes are predicted from high bytes and low from low. Each
    // scanline starts with its filter type: 201 samples take 1 + 402 bytes.
    const int type = best_filter(row, above, stride, 2);
    scanlines.push_back(static_cast<uint8_t>(type));
    const auto f = filtered_row(type, row, above, stride, 2);
    scanlines.insert(scanlines.end(), f.begin(), f.end());
  }
  // The buffer starts at zlib's worst-case size; compress2 then replaces packed_size with the real
  // one, and the resize trims to it.
  uLongf packed_size = compressBound(static_cast<uLong>(scanlines.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, scanlines.data(), static_cast<uLong>(scanlines.size()),
                9) != Z_OK)
    return false;
  packed.resize(packed_size);

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  put_u32(header, static_cast<uint32_t>(width));
  put_u32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {16, 0, 0, 0, 0});  // 16 bits, grey, deflate, adaptive, progressive
  put_chunk(file, "IHDR", header);
  put_chunk(file, "IDAT", packed);
  put_chunk(file, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  return static_cast<bool>(out);
}

bool write_png_rgba8(const std::filesystem::path& path, int width, int height,
                     const std::vector<uint8_t>& pixels) {
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool write_text(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps line ends as they are, so the bytes match on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace landgen

// Returns 0 on success, 1 when a writer failed and 2 for bad usage.
int main(int argc, char** argv) {
  std::filesystem::path content = "content";
  std::filesystem::path preview;
  bool terrain = true, textures = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A trailing --preview with no folder falls through to the usage message.
    if (arg == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (arg == "--terrain") {
      textures = false;
    } else if (arg == "--textures") {
      terrain = false;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr,
                   "usage: landgen [content folder] [--terrain | --textures] [--preview folder]\n");
      return 2;
    } else {
      content = arg;
    }
  }
  // Applies to the PNGs written through stb; the 16-bit writer passes its own level to zlib.
  stbi_write_png_compression_level = 9;
  bool ok = true;
  if (terrain) {
    std::filesystem::create_directories(content / "terrain");
    if (!preview.empty()) std::filesystem::create_directories(preview);
    ok = landgen::write_terrain(content / "terrain", preview) && ok;
  }
  if (textures) {
    std::filesystem::create_directories(content / "textures");
    // The call stands left of && so that the textures are written even after the terrain has
    // failed.
    ok = landgen::write_textures(content / "textures") && ok;
  }
  return ok ? 0 : 1;
}
