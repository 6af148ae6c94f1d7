/*
 * Converts profile-file text between UTF-16, UTF-8 and Windows-1252, one code point at a time.
 * Decoding UTF-8 goes through NextCodePoint, which never fails: a byte that starts no whole
 * sequence reads as Latin-1, so any byte string converts. Surrogates pair only when a high unit is
 * followed by a low one. An unpaired one passes through UTF-8 as three bytes and comes back as the
 * same unit, so UTF-16 text read and written back keeps its units.
 */
#include "settings/text_encoding.h"

#include <cstdint>

namespace hm {
namespace {

// Windows-1252's bytes 0x80 to 0x9F; the five it leaves free stand for the same C1 codes.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends one code point (a lone surrogate included) in UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point at text[i], moving i past it; a byte that starts no whole sequence reads
// as itself taken as Latin-1.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  // extra is the number of continuation bytes the lead byte announces. The check below needs all
  // of them inside text, or the byte falls back to Latin-1.
  const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (extra > 0 && i + static_cast<std::size_t>(extra) < text.size()) {
    // The lead byte keeps 5, 4 or 3 payload bits for extra 1, 2 or 3. For example, 0xC3 0xA9 gives
    // (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = b & (0x3F >> extra);
    bool whole = true;
    for (int k = 1; k <= extra && whole; ++k) {
      whole = (byte(i + static_cast<std::size_t>(k)) & 0xC0) == 0x80;
      c = (c << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    if (whole) {
      i += static_cast<std::size_t>(extra) + 1;
      return c;
    }
  }
  // A continuation byte, an ASCII byte or a broken sequence moves on one byte only, so the next
  // byte is tried as a fresh start.
  ++i;
  return b;
}

std::uint16_t UnitAt(std::string_view units, std::size_t i, Utf16Order order) {
  const auto lo = static_cast<unsigned char>(units[order == Utf16Order::BigEndian ? i + 1 : i]);
  const auto hi = static_cast<unsigned char>(units[order == Utf16Order::BigEndian ? i : i + 1]);
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

void AppendUnit(std::string& out, std::uint32_t unit, Utf16Order order) {
  const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>((unit >> 8) & 0xFF);
  if (order == Utf16Order::BigEndian) {
    out += hi;
    out += lo;
  } else {
    out += lo;
    out += hi;
  }
}

}  // namespace

Utf16Order Utf16OrderOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Order::LittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return Utf16Order::BigEndian;
  return Utf16Order::None;
}

std::string Utf16ToUtf8(std::string_view units, Utf16Order order) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    char32_t c = UnitAt(units, i, order);
    // i + 3 < size means a whole second unit follows. For example, 0xD83D then 0xDE00 give 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600, and i skips both units.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < units.size()) {
      const char32_t low = UnitAt(units, i + 2, order);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::string Utf8ToUtf16(std::string_view text, Utf16Order order) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (c >= 0x10000) {
      AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10), order);
      AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), order);
    } else {
      AppendUnit(out, c, order);
    }
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char ch : ansi) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes below 0x80 and from 0xA0 to 0xFF have the same code point in Windows-1252, so only
    // 0x80 to 0x9F need the table.
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      out += static_cast<char>(c);
      continue;
    }
    char mapped = '?';
    // The whole table is searched. A code point above 0xFF that it lacks, or one from 0x80 to 0x9F
    // that it lacks, stays '?'.
    for (int k = 0; k < 32; ++k)
      if (kHighControls[k] == c) mapped = static_cast<char>(0x80 + k);
    out += mapped;
  }
  return out;
}

}  // namespace hm
