#pragma once
// The POSIX form of creating a new file for a replacing write (settings/new_file.h): the
// file is created exclusively with its permissions from the start, and its bytes reach the
// disk (fsync) before the call returns.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace hm {

std::error_code CreateNewFilePosix(const std::filesystem::path& path, std::filesystem::perms perms,
                                   std::string_view bytes);

}  // namespace hm
