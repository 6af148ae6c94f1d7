#pragma once
// What a process holds of the system's window and drawing objects, seen from outside.
#include <windows.h>

namespace e2e {

// The GDI objects of a process. GetGuiResources gives the count on Windows; Wine answers
// 0 there, so this falls back to counting the used entries of the GDI handle table that
// the system maps into the process (named in its process environment block) that belong
// to it or to nobody (the stock objects). -1 when neither way gives a figure.
long GdiObjectsOf(HANDLE process, DWORD pid);
// The USER objects of a process by GetGuiResources (0 under Wine, which does not count them).
long UserObjectsOf(HANDLE process);
// The windows of a process, top-level and children: the USER objects that can be counted
// from outside when the system gives no USER count.
long WindowsOf(DWORD pid);

}  // namespace e2e
