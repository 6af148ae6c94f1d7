#include "platform/posix/posix_new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hm {

std::error_code CreateNewFilePosix(const std::filesystem::path& path, std::filesystem::perms perms,
                                   std::string_view bytes) {
  const bool asNew = perms == std::filesystem::perms::unknown;
  const auto mode = asNew ? mode_t{0666} : static_cast<mode_t>(perms & std::filesystem::perms::mask);
  // O_EXCL fails on any entry of the name, a link included, and never follows one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(path.c_str());
    return std::error_code(error, std::generic_category());
  };
  // The umask may have taken bits away from the mode asked for.
  if (!asNew && ::fchmod(fd, mode) != 0) return fail(errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    return std::error_code(error, std::generic_category());
  }
  return {};
}

}  // namespace hm
