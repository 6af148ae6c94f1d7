#include "settings/profile_file_store.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

#include "settings/file_bytes.h"
#include "settings/ini_file.h"

namespace hm {
namespace fs = std::filesystem;
namespace {

// The file's bytes; empty when it does not exist; nothing when it exists but cannot be read.
std::optional<std::string> Load(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return ec ? std::nullopt : std::optional<std::string>(std::string());
  return ReadFileBytes(file);
}

std::string Contents(const fs::path& file) { return Load(file).value_or(std::string()); }

}  // namespace

ProfileFileStore::ProfileFileStore(fs::path file, std::string section, CreateNewFileFn createNew)
    : file_(std::move(file)), section_(std::move(section)), createNew_(createNew) {}

std::int32_t ProfileFileStore::ReadInt(std::string_view key, std::int32_t defaultValue) {
  return ini::GetInt(Contents(file_), section_, key, defaultValue);
}

std::string ProfileFileStore::ReadString(std::string_view key, std::string_view defaultValue) {
  return ini::GetString(Contents(file_), section_, key, defaultValue, ini::kStringBuffer);
}

std::string ProfileFileStore::ReadWholeString(std::string_view key, std::string_view defaultValue) {
  return ini::GetString(Contents(file_), section_, key, defaultValue, ini::kWholeValue);
}

std::string ProfileFileStore::FilePath() const { return file_.string(); }

bool ProfileFileStore::WriteString(std::string_view key, std::string_view value) {
  writeError_.clear();
  auto fail = [this](const std::string& reason) {
    writeError_ = reason;
    return false;
  };
  // Write through a link to the file it names, not over the link.
  std::error_code ec;
  fs::path target = file_;
  if (fs::symlink_status(file_, ec).type() == fs::file_type::symlink) {
    target = fs::weakly_canonical(file_, ec);
    if (ec) return fail(ec.message());
  }
  std::optional<std::string> old = Load(target);
  if (!old) return fail("the file cannot be read");

  // A file the user may not write is refused, not replaced: renaming over it would ignore
  // its mode. The new file keeps the old one's permissions.
  fs::perms perms = fs::perms::unknown;  // a new file: as the system makes new files
  const fs::file_status status = fs::status(target, ec);
  if (!ec && fs::exists(status)) {
    perms = status.permissions() & fs::perms::mask;
    if ((perms & fs::perms::owner_write) == fs::perms::none)
      return fail(std::make_error_code(std::errc::permission_denied).message());
    errno = 0;
    std::FILE* probe = std::fopen(target.string().c_str(), "r+b");
    if (probe == nullptr) return fail(std::error_code(errno != 0 ? errno : EACCES, std::generic_category()).message());
    std::fclose(probe);
  }

  std::optional<std::string> updated = ini::PutString(*old, section_, key, value);
  if (!updated) return true;  // the key already holds that value

  // A temporary file of a fresh name beside the target, created only where nothing of
  // that name exists, so that no link or folder planted there is written through or lost.
  std::random_device entropy;
  std::uint64_t salt = (std::uint64_t{entropy()} << 32) ^ entropy();
  fs::path temp;
  std::error_code created = std::make_error_code(std::errc::file_exists);
  for (int attempt = 0; attempt < 16 && created == std::errc::file_exists; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(salt));
    temp = target;
    temp += suffix;
    created = createNew_(temp, perms, *updated);
    salt = salt * 6364136223846793005ULL + 1442695040888963407ULL;
  }
  if (created) return fail(created.message());
  fs::rename(temp, target, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(temp, ec);
    return fail(reason);
  }
  return true;
}

}  // namespace hm
