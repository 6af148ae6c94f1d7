#include "settings/profile_file_store.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "settings/ini_file.h"

namespace hm {
namespace fs = std::filesystem;
namespace {

// The file's bytes; empty when it does not exist; nothing when it exists but cannot be read.
std::optional<std::string> Load(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return ec ? std::nullopt : std::optional<std::string>(std::string());
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string Contents(const fs::path& file) { return Load(file).value_or(std::string()); }

}  // namespace

ProfileFileStore::ProfileFileStore(fs::path file, std::string section)
    : file_(std::move(file)), section_(std::move(section)) {}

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
  std::optional<std::string> updated = ini::PutString(*old, section_, key, value);
  if (!updated) return fail("the key or section cannot be written");

  fs::path temp = target;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::error_code(errno, std::generic_category()).message());
    out.write(updated->data(), static_cast<std::streamsize>(updated->size()));
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return fail("the file could not be written completely");
    }
  }
  // The new file keeps the old one's permissions.
  const fs::file_status old_status = fs::status(target, ec);
  if (!ec && fs::exists(old_status)) fs::permissions(temp, old_status.permissions(), ec);
  fs::rename(temp, target, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(temp, ec);
    return fail(reason);
  }
  return true;
}

}  // namespace hm
