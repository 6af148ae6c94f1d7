#include "settings/ini_file.h"

#include <algorithm>
#include <vector>

#include "settings/text_encoding.h"

namespace hm::ini {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

namespace {

// One line of the file: [begin, end) its text, next the start of the line after it
// (end == next for a last line without a line break).
struct Line {
  std::size_t begin = 0, end = 0, next = 0;
};

// A UTF-8 byte-order mark is no part of the first line.
std::size_t TextStart(std::string_view file) { return file.starts_with("\xEF\xBB\xBF") ? 3 : 0; }

std::vector<Line> SplitLines(std::string_view file) {
  std::vector<Line> lines;
  std::size_t pos = TextStart(file);
  while (pos < file.size()) {
    Line line;
    line.begin = pos;
    std::size_t brk = file.find_first_of("\r\n", pos);
    if (brk == std::string_view::npos) {
      line.end = line.next = file.size();
    } else {
      line.end = brk;
      line.next = brk + 1;
      if (file[brk] == '\r' && brk + 1 < file.size() && file[brk + 1] == '\n') line.next = brk + 2;
    }
    lines.push_back(line);
    pos = line.next;
  }
  return lines;
}

enum class Kind { Blank, Section, Key };

// What a line holds, as offsets into the file.
struct Parsed {
  Kind kind = Kind::Blank;
  std::string_view name;              // section or key name, trimmed
  bool hasValue = false;              // a key line with "="
  std::size_t valueBegin = 0, valueEnd = 0;  // the value, trimmed
  std::size_t nameEnd = 0;            // end of a key name (where "=value" goes)
};

Parsed ParseLine(std::string_view file, const Line& line) {
  Parsed p;
  std::size_t b = line.begin, e = line.end;
  while (b < e && IsBlank(file[b])) ++b;
  while (e > b && IsBlank(file[e - 1])) --e;
  if (b == e) return p;
  std::string_view text = file.substr(b, e - b);
  if (text.front() == '[') {
    std::size_t close = text.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      p.kind = Kind::Section;
      p.name = Trim(text.substr(1, close - 1));
      return p;
    }
  }
  p.kind = Kind::Key;
  std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    p.name = text;
    p.nameEnd = e;
    return p;
  }
  p.name = Trim(text.substr(0, eq));
  p.nameEnd = b + eq;
  p.hasValue = true;
  p.valueBegin = b + eq + 1;
  while (p.valueBegin < e && IsBlank(file[p.valueBegin])) ++p.valueBegin;
  p.valueEnd = e;
  return p;
}

// Where a section and a key sit in the file.
struct Lookup {
  bool sectionFound = false;
  std::size_t insertAt = 0;    // after the section's last non-blank line
  bool insertNeedsBreak = false;  // that line has no line break
  bool keyFound = false;
  Parsed key;
};

Lookup Find(std::string_view file, std::string_view section, std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  Lookup found;
  // Lines before the first "[...]" form a section without a name.
  bool inSection = section.empty();
  if (inSection) found.sectionFound = true;
  found.insertAt = TextStart(file);
  for (const Line& line : SplitLines(file)) {
    Parsed p = ParseLine(file, line);
    if (p.kind == Kind::Section) {
      if (inSection) {
        break;
      }
      if (SameName(p.name, section)) {
        inSection = true;
        found.sectionFound = true;
        found.insertAt = line.next;
        found.insertNeedsBreak = line.end == line.next;
      }
      continue;
    }
    if (!inSection || p.kind == Kind::Blank) continue;
    found.insertAt = line.next;
    found.insertNeedsBreak = line.end == line.next;
    if (!found.keyFound && SameName(p.name, key)) {
      found.keyFound = true;
      found.key = p;
    }
  }
  return found;
}

// Copies a value into a buffer of len characters the way the profile calls do: a value in
// matching quotes loses them, but only when the value after the opening quote fits the
// buffer (so a quoted value of exactly len characters also loses its last character).
std::string CopyEntry(std::string_view value, std::size_t len) {
  if (len == 0) return {};
  std::size_t nul = value.find('\0');
  if (nul != std::string_view::npos) value = value.substr(0, nul);
  bool quoted = false;
  if (value.size() > 1 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front()) {
    quoted = true;
    value.remove_prefix(1);
  }
  std::string out(value.substr(0, std::min(value.size(), len - 1)));
  if (quoted && len >= value.size() && !out.empty()) out.pop_back();
  return out;
}

std::string_view TrimDefault(std::string_view def) {
  if (def.empty()) return def;
  std::size_t last = def.size() - 1;
  while (last > 0 && def[last] == ' ') --last;
  return def.substr(0, last + 1);
}

std::string_view NewlineOf(std::string_view file) {
  std::size_t brk = file.find_first_of("\r\n");
  if (brk == std::string_view::npos) return "\r\n";
  if (file[brk] == '\n') return "\n";
  if (brk + 1 < file.size() && file[brk + 1] == '\n') return "\r\n";
  return "\r";
}

// The stored value of a key (before quotes and the buffer count), or nothing.
std::optional<std::string_view> StoredValue(std::string_view file, std::string_view section, std::string_view key) {
  Lookup found = Find(file, section, key);
  if (found.keyFound && found.key.hasValue)
    return file.substr(found.key.valueBegin, found.key.valueEnd - found.key.valueBegin);
  return std::nullopt;
}

std::optional<std::string> PutStringInText(std::string_view file, std::string_view section, std::string_view key,
                                           std::string_view value);

}  // namespace

std::string GetString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, std::size_t bufferSize) {
  const Utf16Order order = Utf16OrderOf(file);
  if (order == Utf16Order::None) {
    if (auto value = StoredValue(file, section, key)) return CopyEntry(*value, bufferSize);
  } else {
    // Looked up in UTF-8; the value is counted against the buffer in the program's
    // characters, one byte each.
    const std::string text = Utf16ToUtf8(file.substr(2), order);
    if (auto value = StoredValue(text, AnsiToUtf8(section), AnsiToUtf8(key)))
      return CopyEntry(Utf8ToAnsi(*value), bufferSize);
  }
  return CopyEntry(TrimDefault(defaultValue), bufferSize);
}

std::int32_t ParseProfileInt(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  bool minus = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  unsigned base = 10;
  if (s.size() - i >= 2 && s[i] == '0') {
    if (s[i + 1] == 'b') base = 2;
    else if (s[i + 1] == 'o') base = 8;
    else if (s[i + 1] == 'x') base = 16;
    if (base != 10) i += 2;
  }
  std::uint32_t total = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    unsigned digit;
    if (c >= '0' && c <= '9') digit = unsigned(c - '0');
    else if (c >= 'A' && c <= 'Z') digit = unsigned(c - 'A' + 10);
    else if (c >= 'a' && c <= 'z') digit = unsigned(c - 'a' + 10);
    else break;
    if (digit >= base) break;
    total = total * base + digit;
  }
  if (minus) total = 0u - total;
  return static_cast<std::int32_t>(total);
}

std::int32_t GetInt(std::string_view file, std::string_view section, std::string_view key,
                    std::int32_t defaultValue) {
  std::string text = GetString(file, section, key, "", kIntBuffer);
  if (text.empty()) return defaultValue;
  return ParseProfileInt(text);
}

std::optional<std::string> PutString(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view value) {
  const Utf16Order order = Utf16OrderOf(file);
  if (order == Utf16Order::None) return PutStringInText(file, section, key, value);
  // Edited in UTF-8 and written back in the file's own byte order, mark first.
  const std::optional<std::string> text =
      PutStringInText(Utf16ToUtf8(file.substr(2), order), AnsiToUtf8(section), AnsiToUtf8(key), AnsiToUtf8(value));
  if (!text) return std::nullopt;
  // An odd last byte is no character, but it is the file's: it stays, last.
  const std::string_view odd = (file.size() - 2) % 2 ? file.substr(file.size() - 1) : std::string_view();
  return std::string(file.substr(0, 2)) + Utf8ToUtf16(*text, order) + std::string(odd);
}

namespace {

std::optional<std::string> PutStringInText(std::string_view file, std::string_view section, std::string_view key,
                                           std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  section = Trim(section);
  key = Trim(key);
  const std::string_view nl = NewlineOf(file);
  Lookup found = Find(file, section, key);
  std::string out(file);

  if (!found.sectionFound) {
    // A last line without a break gets one; a byte-order mark alone is no line.
    if (out.size() > TextStart(file) && out.back() != '\n' && out.back() != '\r') out += nl;
    out.append("[").append(section).append("]").append(nl);
    out.append(key).append("=").append(value).append(nl);
    return out;
  }
  if (found.keyFound) {
    const Parsed& k = found.key;
    if (!k.hasValue) {
      out.insert(k.nameEnd, std::string("=").append(value));
      return out;
    }
    std::string_view stored = file.substr(k.valueBegin, k.valueEnd - k.valueBegin);
    if (stored == value) return std::nullopt;
    out.replace(k.valueBegin, k.valueEnd - k.valueBegin, value);
    return out;
  }
  std::string line;
  if (found.insertNeedsBreak) line += nl;
  line.append(key).append("=").append(value).append(nl);
  // A lone CR just before a line that starts with LF would read as one CR LF break with
  // it and swallow that line: this new line then ends in CR LF.
  if (line.back() == '\r' && found.insertAt < file.size() && file[found.insertAt] == '\n') line += '\n';
  out.insert(found.insertAt, line);
  return out;
}

}  // namespace
}  // namespace hm::ini
