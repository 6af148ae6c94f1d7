#include "platform/win32/profile_store_win32.h"

#include <windows.h>

#include <string>
#include <vector>

namespace hm {
namespace {

std::string ReadWithBuffer(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& def, DWORD size, DWORD& returned) {
  std::vector<char> buffer(size, '\0');
  returned = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer.data(), size, file.c_str());
  if (returned >= size) returned = size ? size - 1 : 0;
  return std::string(buffer.data(), returned);
}

}  // namespace

Win32ProfileStore::Win32ProfileStore(std::string file, std::string section)
    : file_(std::move(file)), section_(std::move(section)) {}

std::int32_t Win32ProfileStore::ReadInt(std::string_view key, std::int32_t defaultValue) {
  return static_cast<std::int32_t>(
      GetPrivateProfileIntA(section_.c_str(), std::string(key).c_str(), defaultValue, file_.c_str()));
}

std::string Win32ProfileStore::ReadString(std::string_view key, std::string_view defaultValue) {
  DWORD returned = 0;
  return ReadWithBuffer(file_, section_, std::string(key), std::string(defaultValue), 256, returned);
}

std::string Win32ProfileStore::ReadWholeString(std::string_view key, std::string_view defaultValue) {
  // A value that filled the buffer may have been cut, and a quoted value one character
  // short of the buffer loses its last character, so only an answer at least two
  // characters short of the buffer is known to be whole.
  const std::string k(key), def(defaultValue);
  for (DWORD size = 512;; size *= 2) {
    DWORD returned = 0;
    std::string value = ReadWithBuffer(file_, section_, k, def, size, returned);
    if (returned + 2 < size || size >= (1u << 30)) return value;
  }
}

bool Win32ProfileStore::WriteString(std::string_view key, std::string_view value) {
  writeError_.clear();
  SetLastError(ERROR_SUCCESS);
  if (WritePrivateProfileStringA(section_.c_str(), std::string(key).c_str(), std::string(value).c_str(),
                                 file_.c_str())) {
    return true;
  }
  const DWORD code = GetLastError();
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  writeError_ = text ? text : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!writeError_.empty() && (writeError_.back() == '\n' || writeError_.back() == '\r' ||
                                  writeError_.back() == ' ' || writeError_.back() == '.')) {
    writeError_.pop_back();
  }
  if (writeError_.empty()) writeError_ = "error " + std::to_string(code);
  return false;
}

std::string Win32ProfileStore::FilePath() const {
  // The profile calls look for a bare file name in the Windows directory.
  if (file_.find_first_of("\\/:") != std::string::npos) return file_;
  char folder[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return file_;
  std::string path(folder, length);
  if (path.back() != '\\') path += '\\';
  return path + file_;
}

}  // namespace hm
