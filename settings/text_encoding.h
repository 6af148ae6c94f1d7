#pragma once
#include <string>
#include <string_view>

namespace hm {

// The text encodings a profile file may come in. The program's own strings are in the
// Windows ANSI code page of Western Europe (Windows-1252), as the system's "A" calls give
// them; a UTF-16 profile file is read and written in UTF-8 between the two.

enum class Utf16Order { None, LittleEndian, BigEndian };

// The byte order a UTF-16 file's byte-order mark (FF FE or FE FF) names; None without one.
Utf16Order Utf16OrderOf(std::string_view bytes);

// UTF-16 code units (after the byte-order mark) as UTF-8. A lone surrogate is kept as its
// own three bytes, so that writing the text back gives the same code units; an odd last
// byte is no character and is dropped.
std::string Utf16ToUtf8(std::string_view units, Utf16Order order);
// The reverse, without a byte-order mark.
std::string Utf8ToUtf16(std::string_view text, Utf16Order order);

// Windows-1252 text as UTF-8, and back; a character Windows-1252 does not have becomes "?"
// as the system's conversion makes it.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view text);

}  // namespace hm
