#pragma once
// Creating a file that must not exist yet, for writes that replace a file through a
// temporary one beside it.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace hm {

// Creates `path` with `perms` (fs::perms::unknown: as the system makes new files) only if no entry of that name exists (a link or a folder
// included; a link is never followed), writes `bytes` to it and flushes them. Returns
// std::errc::file_exists when the name is taken; on any other failure the file is removed
// again and the error returned.
using CreateNewFileFn = std::error_code (*)(const std::filesystem::path& path, std::filesystem::perms perms,
                                            std::string_view bytes);

// The C library's form: an exclusive fopen ("wbx"), the permissions set before the first
// byte is written, and a flush to the system (which may keep the bytes in its cache for a
// while). The platform layer offers a form that also flushes them to the disk.
std::error_code CreateNewFilePortable(const std::filesystem::path& path, std::filesystem::perms perms,
                                      std::string_view bytes);

}  // namespace hm
