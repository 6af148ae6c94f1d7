/*
 * Creates a file exclusively with the C library, sets its permissions, writes and flushes the
 * bytes, and removes the half-made file when any later step fails.
 */
#include "settings/new_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace hm {
namespace fs = std::filesystem;

std::error_code CreateNewFilePortable(const fs::path& path, fs::perms perms, std::string_view bytes) {
  // Cleared so that a failure leaving errno untouched is reported as EIO rather than as a stale
  // code.
  errno = 0;
  std::FILE* raw = std::fopen(path.string().c_str(), "wbx");
  if (raw == nullptr) {
    // A taken name is reported as such even where the C library says it differently.
    std::error_code exists;
    if (errno == EEXIST || fs::symlink_status(path, exists).type() != fs::file_type::not_found)
      return std::make_error_code(std::errc::file_exists);
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(raw, std::fclose);
  std::error_code ec;
  // The handle is closed before the file is removed, and the removal's own error is ignored so
  // that the first failure is the one returned.
  auto fail = [&](std::error_code why) {
    file.reset();
    std::error_code ignored;
    fs::remove(path, ignored);
    return why;
  };
  if (perms != fs::perms::unknown) {
    fs::permissions(path, perms, ec);
    if (ec) return fail(ec);
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), raw) != bytes.size())
    return fail(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
  if (std::fflush(raw) != 0) return fail(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
  if (std::fclose(file.release()) != 0) return fail(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
  return {};
}

}  // namespace hm
