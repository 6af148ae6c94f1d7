#pragma once
#include <windows.h>

#include "dialogs/twips.h"

namespace hm {

// Reading and scaling by the DPI, in one place. Newer systems give a DPI per monitor and
// per window; their calls are looked up at run time, since older systems lack them.

// A function of a loaded module, null when the module or the function is missing (the
// run-time loader of every optional call).
template <typename Fn>
Fn ModuleFunction(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
// A function of user32.dll, which every program has loaded.
template <typename Fn>
Fn User32Function(const char* name) {
  return ModuleFunction<Fn>(GetModuleHandleA("user32.dll"), name);
}

// The DPI of the screen as a whole (the system's), 96 where it cannot be told.
int ScreenDpi();
// The DPI of the monitor the window is on; the screen's where the system cannot tell.
int WindowDpi(HWND hwnd);
// n pixels at 96 DPI, at this DPI.
inline int ScaleToDpi(int n, int dpi) { return MulDiv(n, dpi, kDefaultDpi); }
// The whole-number zoom of a picture drawn pixel for pixel (1 up to 191 DPI, 2 from 192):
// a fraction would smear its pixels.
inline int WholeZoomForDpi(int dpi) { return dpi >= 2 * kDefaultDpi ? dpi / kDefaultDpi : 1; }

}  // namespace hm
