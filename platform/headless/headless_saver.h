#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "host/saver.h"
#include "settings/profile_store.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_window.h"

namespace hm {

// A settings file held in memory; empty unless a test writes to it.
class MemoryProfile : public ProfileStore {
 public:
  std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) override;
  std::string ReadString(std::string_view key, std::string_view defaultValue) override;
  std::string ReadWholeString(std::string_view key, std::string_view defaultValue) override;
  bool WriteString(std::string_view key, std::string_view value) override;
  std::string WriteError() const override { return writeError_; }
  std::string FilePath() const override;

  std::map<std::string, std::string, std::less<>> keys;
  // When set, every write fails with this reason and changes nothing.
  std::string failWrites;

 private:
  std::string writeError_;
};

// A saver process without a screen: the virtual-clock host, a window of the given client
// size and the Saver itself. The window's time of day (from which the load step seeds the
// random generator) and the host's clock both come from the seed, so the same seed paints
// the same picture every time.
// Without a profile the full-screen saver reads an empty settings file of its own, so
// every setting takes its default; the preview reads none.
class HeadlessSaver {
 public:
  // Seeds are milliseconds of a day, since the load step seeds from the time of day.
  static constexpr std::uint64_t kSeedLimit = 86400000;

  HeadlessSaver(int width, int height, std::uint64_t seed, bool preview = false,
                ProfileStore* profile = nullptr);
  HeadlessSaver(const HeadlessSaver&) = delete;
  HeadlessSaver& operator=(const HeadlessSaver&) = delete;

  // The window's load step; the form then stands for the screen of the host.
  void Load();

  // The time of day whose milliseconds, as the load step computes them, equal the seed
  // (taken modulo kSeedLimit).
  static double TimeOfDayForSeed(std::uint64_t seed);

  HeadlessHost& host() { return host_; }
  HeadlessWindow& window() { return window_; }
  Saver& saver() { return saver_; }

 private:
  HeadlessHost host_;
  HeadlessWindow window_;
  MemoryProfile emptyProfile_;
  Saver saver_;
};

}  // namespace hm
