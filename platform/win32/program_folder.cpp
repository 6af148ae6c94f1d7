#include "platform/win32/program_folder.h"

#include <vector>

namespace hm {

std::string FolderOfPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string_view::npos) return {};
  std::string folder(path.substr(0, slash));
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';  // a drive's root keeps its backslash
  return folder;
}

std::string ModuleFilePathWith(const std::function<DWORD(char* buffer, DWORD size)>& getModuleFileName) {
  // A name cut short fills the whole buffer (the answer is its size): try again with a
  // larger one, up to the longest path the system has.
  for (DWORD size = MAX_PATH + 1; size <= 65536; size *= 2) {
    std::vector<char> buffer(size, '\0');
    const DWORD n = getModuleFileName(buffer.data(), size);
    if (n == 0) return {};
    if (n < size) return std::string(buffer.data(), n);
  }
  return {};
}

std::string ModuleFilePath(HMODULE module) {
  return ModuleFilePathWith([module](char* buffer, DWORD size) { return GetModuleFileNameA(module, buffer, size); });
}

std::string ProgramFolder() { return FolderOfPath(ModuleFilePath()); }

}  // namespace hm
