// The INI reader and writer, and the file store on disk, with the rules of a write:
// the key reads back as written, every other key reads as before, no line break of the
// file is lost, and the store leaves nothing but the file behind.
//
// Input: a first line "[section]key=value" or "key=value" (the saver's own section), then
// the file's bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_file.h"
#include "settings/profile_file_store.h"
#include "settings/profile_store.h"
#include "settings/text_encoding.h"

namespace fs = std::filesystem;
using namespace hm;
using hm::ini::SameName;
using hm::ini::Trim;

namespace {

// A name the program could ask for: not empty, no line break, no blanks around it.
bool UsableName(std::string_view name) {
  return !name.empty() && name.find_first_of("\r\n") == std::string_view::npos && Trim(name) == name;
}

[[noreturn]] void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "write rule broken: %s %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The section and key names that appear in the file, as candidates for "every other key".
void NamesIn(std::string_view file, std::vector<std::string>& sections, std::vector<std::string>& keys) {
  constexpr std::size_t kMaxSections = 8, kMaxKeys = 32;  // enough to see a neighbour change
  std::size_t pos = 0;
  while (pos < file.size()) {
    std::size_t brk = file.find_first_of("\r\n", pos);
    std::string_view line = file.substr(pos, brk == std::string_view::npos ? std::string_view::npos : brk - pos);
    pos = brk == std::string_view::npos ? file.size() : brk + 1;
    line = Trim(line);
    if (line.starts_with('[') && line.rfind(']') != std::string_view::npos && line.rfind(']') > 0) {
      std::string name(Trim(line.substr(1, line.rfind(']') - 1)));
      if (sections.size() < kMaxSections && std::find(sections.begin(), sections.end(), name) == sections.end())
        sections.push_back(name);
    } else if (std::size_t eq = line.find('='); eq != std::string_view::npos) {
      std::string name(Trim(line.substr(0, eq)));
      if (keys.size() < kMaxKeys && std::find(keys.begin(), keys.end(), name) == keys.end()) keys.push_back(name);
    }
  }
}

std::size_t LineBreaks(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) ++n;
  return n;
}

const fs::path& WorkFolder() {
  static const fs::path folder = [] {
    std::random_device random;
    fs::path p = fs::temp_directory_path() / ("hollowmere-fuzz-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directory(p);
    std::atexit([] { std::error_code ec; fs::remove_all(WorkFolder(), ec); });
    return p;
  }();
  return folder;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t headerEnd = input.find('\n');
  std::string_view header = input.substr(0, headerEnd);
  const std::string_view file = headerEnd == std::string_view::npos ? std::string_view() : input.substr(headerEnd + 1);

  std::string_view section = kSettingsSection;
  if (header.starts_with('[')) {
    const std::size_t close = header.find(']');
    if (close == std::string_view::npos) return -1;
    section = header.substr(1, close - 1);
    header.remove_prefix(close + 1);
  }
  const std::size_t eq = header.find('=');
  const std::string_view key = header.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : header.substr(eq + 1);
  if (!UsableName(section) || !UsableName(key) || key.starts_with('[') || key.find('=') != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string_view::npos)
    return -1;

  // What a file holding only that key reads: the value as the reader sees it.
  const std::string alone = "[" + std::string(section) + "]\r\n" + std::string(key) + "=" + std::string(value) + "\r\n";
  const std::string expected = ini::GetString(alone, section, key, "", ini::kWholeValue);

  const std::optional<std::string> put = ini::PutString(file, section, key, value);
  const std::string after = put ? *put : std::string(file);
  if (ini::GetString(after, section, key, "\x01", ini::kWholeValue) != expected) Fail("the key does not read back:", key);
  if (!put && ini::GetString(file, section, key, "\x01", ini::kWholeValue) != expected)
    Fail("no change, yet the key held another value");
  ini::GetInt(after, section, key, 0);
  ini::GetString(after, section, key, "", ini::kStringBuffer);

  // Every other byte stays: what the write took out lies within one line. A UTF-16 file is
  // compared as the text it holds; its byte-order mark and an odd last byte must stay.
  std::string before(file), written(after);
  if (const Utf16Order order = Utf16OrderOf(file); order != Utf16Order::None) {
    if (std::string_view(after).substr(0, 2) != file.substr(0, 2)) Fail("the byte-order mark was lost");
    if (file.size() % 2 != after.size() % 2 || (file.size() % 2 && after.back() != file.back()))
      Fail("the odd last byte was lost");
    before = Utf16ToUtf8(file.substr(2), order);
    written = Utf16ToUtf8(std::string_view(after).substr(2), order);
  }
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < written.size() && before[prefix] == written[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < written.size() - prefix &&
         before[before.size() - 1 - suffix] == written[written.size() - 1 - suffix])
    ++suffix;
  const std::string_view removed = std::string_view(before).substr(prefix, before.size() - prefix - suffix);
  const std::string_view added = std::string_view(written).substr(prefix, written.size() - prefix - suffix);
  if (removed.find_first_of("\r\n") != std::string_view::npos) Fail("a line break was lost");
  if (LineBreaks(added) > 3) Fail("more than a section and a key were added");

  // Every other key reads as before.
  std::vector<std::string> sections{std::string(section)}, keys{std::string(key)};
  NamesIn(file, sections, keys);
  for (const std::string& s : sections)
    for (const std::string& k : keys) {
      if (SameName(s, section) && SameName(k, key)) continue;
      if (ini::GetString(file, s, k, "\x01", ini::kWholeValue) != ini::GetString(after, s, k, "\x01", ini::kWholeValue))
        Fail("another key changed:", k);
    }

  // The same write through the store on disk.
  const fs::path path = WorkFolder() / kSettingsFile;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  ProfileFileStore store(path, std::string(section));
  if (!store.WriteString(key, value)) Fail("the store's write failed:", store.WriteError());
  if (ReadAll(path) != after) Fail("the store wrote other bytes than the writer");
  if (store.ReadWholeString(key, "\x01") != expected) Fail("the store does not read the key back");
  store.ReadInt(key, 0);
  store.ReadString(key, "");
  for (const auto& entry : fs::directory_iterator(WorkFolder()))
    if (entry.path().filename() != kSettingsFile) Fail("left behind:", entry.path().filename().string());
  return 0;
}
