#pragma once
// What the dialog tests share: settings in memory, no help file, and a way to look at a
// modal dialog while it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "dialogs/settings_dialog.h"
#include "help/help_topics.h"
#include "platform/win32/message_prompts_win32.h"
#include "platform/win32/settings_dialog_win32.h"
#include "settings/profile_store.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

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

// Tells the dialog its DPI changed to `dpi`, suggesting the place it has.
inline void SendDpiChange(HWND dialog, int dpi) {
  RECT suggested{};
  GetWindowRect(dialog, &suggested);
  SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Opens the settings dialog over settings of their defaults, calls `look` with its window,
// then destroys it and runs the quit message it posts.
inline void LookAtSettingsDialog(const std::function<void(HWND)>& look) {
  Settings store;
  MessageBoxPrompts prompts;
  NoHelp noHelp;
  Help help(noHelp);
  SettingsDialog model(store, prompts, nullptr);
  SettingsDialogWin32 view(GetModuleHandleA(nullptr), model, help);
  ASSERT_TRUE(view.Open());
  look(view.Hwnd());
  DestroyWindow(view.Hwnd());
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace hm::dialog_test
