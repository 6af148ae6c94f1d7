#pragma once
#include <cstdint>

namespace hm {

// A colour as red, green and blue bytes. Packed() gives the 0x00BBGGRR value that
// GetPixel returns and that painters compare against.
struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;

  constexpr std::uint32_t Packed() const {
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
  }
  // Bits above 0x00FFFFFF (the palette-relative flag 0x02000000, say) do not change the colour.
  static constexpr Colour FromPacked(std::uint32_t v) {
    return Colour{std::uint8_t(v & 0xFF), std::uint8_t((v >> 8) & 0xFF), std::uint8_t((v >> 16) & 0xFF)};
  }
  friend constexpr bool operator==(Colour, Colour) = default;
};

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

// What GetPixel answers for a point off the canvas: no painted colour can equal it.
constexpr std::uint32_t kInvalidColour = 0xFFFFFFFFu;

}  // namespace hm
