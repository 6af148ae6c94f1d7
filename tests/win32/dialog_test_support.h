#pragma once
// What the dialog tests share: settings in memory, no help file, and a way to look at a
// modal dialog while it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "help/help_topics.h"
#include "settings/profile_store.h"

namespace hm::dialog_test {

// Settings in memory: every key reads its default, except those set.
class Settings final : public ProfileStore {
 public:
  std::int32_t ReadInt(std::string_view key, std::int32_t def) override {
    auto it = keys.find(std::string(key));
    return it == keys.end() ? def : std::stoi(it->second);
  }
  std::string ReadString(std::string_view key, std::string_view def) override { return ReadWholeString(key, def); }
  std::string ReadWholeString(std::string_view key, std::string_view def) override {
    auto it = keys.find(std::string(key));
    return it == keys.end() ? std::string(def) : it->second;
  }
  bool WriteString(std::string_view key, std::string_view value) override {
    keys[std::string(key)] = value;
    return true;
  }
  std::map<std::string, std::string> keys{{"Tip", "1"}};
};

class NoHelp final : public HelpPlatform {
 public:
  bool FileExists(const std::string&) override { return false; }
  void CallHelpViewer(std::intptr_t, const std::string&, Command, unsigned long) override {}
  void OpenPage(const std::string&, const std::string&) override {}
};

// The dialog window of this thread that is showing.
inline HWND ShownDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) {
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof(name));
        if (std::string(name) != "HollowmereDialogWindow" || !IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs a modal dialog; once it shows, `look` is called with its window, which is then
// destroyed (without the dialog's own close rules: some ask before closing).
inline void RunAndLook(const std::function<void()>& runModal, const std::function<void(HWND)>& look) {
  static const std::function<void(HWND)>* current = nullptr;
  static bool looked = false;
  current = &look;
  looked = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = ShownDialog();
    if (!dialog || looked) return;
    looked = true;
    (*current)(dialog);
    DestroyWindow(dialog);
  });
  runModal();
  KillTimer(nullptr, timer);
  EXPECT_TRUE(looked) << "the dialog never showed";
}

}  // namespace hm::dialog_test
