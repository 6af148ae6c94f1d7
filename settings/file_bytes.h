#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace hm {

// The whole file's bytes; nothing when it does not exist, is no regular file (a folder,
// say) or cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

}  // namespace hm
