#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hm::ini {

// The project's own profile-file reader and writer. They work on the file's bytes and
// answer as the system's private-profile calls do (the Win32 build checks the two against
// each other):
//  - lines end at CR LF, LF or a lone CR; blanks (space, tab, VT, FF, CR, LF, Ctrl-Z) around
//    section names, key names and values do not count;
//  - "[name]" opens a section (the name runs to the last "]" of the line); lines before the
//    first section belong to a section without a name; every other line is a key line, "key"
//    or "key=value", comment lines included (a ";" line is just a key nobody asks for);
//  - names compare without regard to ASCII case; only the first section of a name and the
//    first key of a name in it count;
//  - a value in matching single or double quotes is read without them;
//  - a key line without "=" reads as absent;
//  - a UTF-8 byte-order mark at the start is skipped (the bytes of values are returned as
//    they are, not converted);
//  - a file that starts with a UTF-16 byte-order mark (FF FE, or FE FF) is UTF-16 text:
//    names and values are Windows-1252 on this side (settings/text_encoding.h), and a
//    write keeps the file in UTF-16 with its mark.
// Writes change one key and keep every other byte of the file.

inline constexpr std::size_t kStringBuffer = 256;  // a text read sees at most 255 characters
inline constexpr std::size_t kIntBuffer = 30;      // an integer read sees at most 29 characters
// The text without the blanks the reader ignores around names and values.
std::string_view Trim(std::string_view s);
// Section and key names compare without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);

inline constexpr std::size_t kWholeValue = static_cast<std::size_t>(-1);

// What a text read with a buffer of bufferSize characters returns (at most bufferSize - 1
// characters; kWholeValue for no limit). Trailing spaces of the default are dropped.
std::string GetString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, std::size_t bufferSize);

// An integer read: the value's text (as a 30-character buffer sees it) read as an integer
// with an optional sign and an optional "0x", "0o" or "0b" base prefix, up to the first
// character that is no digit, wrapping at 32 bits. An absent or empty value gives the
// default; a value that does not start with a number gives 0.
std::int32_t GetInt(std::string_view file, std::string_view section, std::string_view key,
                    std::int32_t defaultValue);

// The integer the text reads as (the rule above, without the buffer limit).
std::int32_t ParseProfileInt(std::string_view text);

// The file after key = value is written; nothing when the file would not change (the key
// already holds that value). Leading blanks of the value are not written. An existing key
// keeps its line and only its value changes; a new key goes after the last non-blank line
// of its section; a new section goes at the end of the file. New lines end the way the
// file's first line ends (CR LF in an empty file, and CR LF where a lone CR would join the
// LF that starts the next line).
std::optional<std::string> PutString(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view value);

}  // namespace hm::ini
