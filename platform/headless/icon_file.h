#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/png.h"

namespace hm {

// The sizes of the program icon, in pixels (square).
inline constexpr int kIconSizes[] = {16, 32, 48, 256};

// The program icon at one size (opaque, square): a snowy fir on a snow field under a
// night sky with a star, drawn on a canvas.
RgbImage DrawIcon(int size);

// A complete .ico file holding the opaque square images (1 to 256 pixels) in order:
// images of 256 pixels as PNG entries, smaller ones as 32-bit BMP entries (bottom-up
// rows, alpha 255) followed by an all-clear AND mask. Empty when an image does not fit.
std::vector<std::uint8_t> EncodeIco(const std::vector<RgbImage>& images);

// Draws every size of kIconSizes and writes them as one .ico; false, with the reason, when
// the file cannot be written.
bool WriteIconFile(const std::string& path, std::string* error = nullptr);

}  // namespace hm
