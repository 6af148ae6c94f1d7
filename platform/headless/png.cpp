#include "platform/headless/png.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "surface/canvas.h"

namespace hm {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kMaxStoredBlock = 65535;

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t GetBigEndian32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              std::span<const std::uint8_t> data) {
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian32(out, Crc32(std::span(out).subspan(typeStart)));
}

// The zlib stream of raw bytes in stored blocks.
std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> raw) {
  std::vector<std::uint8_t> z;
  z.reserve(raw.size() + raw.size() / kMaxStoredBlock * 5 + 16);
  z.push_back(0x78);  // deflate, 32 KiB window
  z.push_back(0x01);  // no dictionary, fastest; (0x78 << 8 | 0x01) is a multiple of 31
  std::size_t pos = 0;
  do {
    std::size_t len = std::min(kMaxStoredBlock, raw.size() - pos);
    bool last = pos + len == raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    z.push_back(static_cast<std::uint8_t>(len));
    z.push_back(static_cast<std::uint8_t>(len >> 8));
    z.push_back(static_cast<std::uint8_t>(~len));
    z.push_back(static_cast<std::uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
    pos += len;
  } while (pos < raw.size());
  PutBigEndian32(z, Adler32(raw));
  return z;
}

PngDecodeResult Fail(std::string reason) {
  PngDecodeResult r;
  r.error = std::move(reason);
  return r;
}

}  // namespace

RgbImage RgbImage::FromCanvas(const Canvas& canvas) {
  RgbImage image(canvas.Width(), canvas.Height());
  if (!image.pixels.empty())
    std::memcpy(image.pixels.data(), canvas.Pixels(), image.pixels.size() * sizeof(std::uint32_t));
  return image;
}

void RgbImage::Place(const RgbImage& image, int x, int y, int scale) {
  for (int sy = 0; sy < image.height; ++sy)
    for (int sx = 0; sx < image.width; ++sx) {
      std::uint32_t v = image.At(sx, sy);
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          int px = x + sx * scale + dx, py = y + sy * scale + dy;
          if (px >= 0 && py >= 0 && px < width && py < height) At(px, py) = v;
        }
    }
}

void RgbImage::Place(const Canvas& canvas, int x, int y, int scale) {
  Place(FromCanvas(canvas), x, y, scale);
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  const auto& table = CrcTable();
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // 5552 bytes is the most that can be summed before the 32-bit sums might overflow.
    std::size_t n = std::min<std::size_t>(5552, bytes.size() - i);
    for (std::size_t k = 0; k < n; ++k) {
      a += bytes[i + k];
      b += a;
    }
    a %= kMod;
    b %= kMod;
    i += n;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());

  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filter set 0, no interlace
  PutChunk(out, "IHDR", header);

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.height) * (1 + 3 * static_cast<std::size_t>(image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t v = image.At(x, y);
      raw.push_back(static_cast<std::uint8_t>(v >> 16));
      raw.push_back(static_cast<std::uint8_t>(v >> 8));
      raw.push_back(static_cast<std::uint8_t>(v));
    }
  }
  PutChunk(out, "IDAT", ZlibStored(raw));
  PutChunk(out, "IEND", {});
  return out;
}

PngDecodeResult DecodeStoredPng(std::span<const std::uint8_t> file) {
  if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin()))
    return Fail("not a PNG signature");

  std::size_t pos = kSignature.size();
  std::uint32_t width = 0, height = 0;
  bool haveHeader = false, haveEnd = false;
  std::vector<std::uint8_t> zlib;
  while (pos < file.size() && !haveEnd) {
    if (file.size() - pos < 12) return Fail("truncated chunk");
    std::uint32_t length = GetBigEndian32(&file[pos]);
    if (length > file.size() - pos - 12) return Fail("chunk longer than the file");
    std::span<const std::uint8_t> typeAndData = file.subspan(pos + 4, 4 + length);
    std::uint32_t crc = GetBigEndian32(&file[pos + 8 + length]);
    if (Crc32(typeAndData) != crc) return Fail("chunk CRC mismatch");
    std::string type(typeAndData.begin(), typeAndData.begin() + 4);
    std::span<const std::uint8_t> data = typeAndData.subspan(4);
    if (type == "IHDR") {
      if (length != 13) return Fail("bad IHDR length");
      width = GetBigEndian32(&data[0]);
      height = GetBigEndian32(&data[4]);
      if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return Fail("only 8-bit RGB without interlace is read");
      if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15)
        return Fail("unsupported size");
      haveHeader = true;
    } else if (type == "IDAT") {
      if (!haveHeader) return Fail("IDAT before IHDR");
      zlib.insert(zlib.end(), data.begin(), data.end());
    } else if (type == "IEND") {
      haveEnd = true;
    } else if ((type[0] & 0x20) == 0) {
      return Fail("unknown critical chunk " + type);
    }
    pos += 12 + length;
  }
  if (!haveHeader || !haveEnd) return Fail("missing IHDR or IEND");

  // zlib header, stored blocks, Adler-32.
  if (zlib.size() < 6) return Fail("zlib stream too short");
  if ((zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0 || (zlib[1] & 0x20))
    return Fail("bad zlib header");
  std::vector<std::uint8_t> raw;
  std::size_t z = 2;
  bool last = false;
  while (!last) {
    if (z + 5 > zlib.size()) return Fail("truncated deflate block");
    std::uint8_t blockHeader = zlib[z];
    last = blockHeader & 1;
    if ((blockHeader >> 1) != 0) return Fail("only stored deflate blocks are read");
    std::uint32_t len = zlib[z + 1] | (zlib[z + 2] << 8);
    std::uint32_t nlen = zlib[z + 3] | (zlib[z + 4] << 8);
    if ((len ^ 0xFFFFu) != nlen) return Fail("stored block length check failed");
    z += 5;
    if (z + len > zlib.size()) return Fail("truncated stored block");
    raw.insert(raw.end(), zlib.begin() + z, zlib.begin() + z + len);
    z += len;
  }
  if (z + 4 > zlib.size()) return Fail("missing Adler-32");
  if (GetBigEndian32(&zlib[z]) != Adler32(raw)) return Fail("Adler-32 mismatch");

  std::size_t stride = 1 + 3 * static_cast<std::size_t>(width);
  if (raw.size() != stride * height) return Fail("image data has the wrong size");
  PngDecodeResult result;
  result.image = RgbImage(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = &raw[y * stride];
    if (row[0] != 0) return Fail("only unfiltered rows are read");
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint8_t* p = row + 1 + 3 * x;
      result.image.At(static_cast<int>(x), static_cast<int>(y)) =
          (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
  }
  result.ok = true;
  return result;
}

bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error) {
  std::vector<std::uint8_t> bytes = EncodePng(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file) file.close();
  if (!file) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace hm
