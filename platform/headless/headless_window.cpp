/*
 * Records each platform call the saver's load and unload steps make in calls, as a name plus its
 * argument, and keeps the resulting window state in public fields that tests read. The getters
 * return the size and time of day fixed at construction, or the display settings a test set.
 */
#include "platform/headless/headless_window.h"

namespace hm {
namespace {
// Booleans appear in the call record as 1 or 0, for example "SetTopmost 1".
std::string Flag(bool b) { return b ? "1" : "0"; }
}  // namespace

double HeadlessWindow::TimeOfDay() {
  calls.push_back("TimeOfDay");
  return timeOfDay_;
}

void HeadlessWindow::EmbedInPreviewParent(std::int32_t parent) {
  calls.push_back("EmbedInPreviewParent " + std::to_string(parent));
  previewParent = parent;
}

void HeadlessWindow::SetCaption(const std::string& text) {
  calls.push_back("SetCaption " + text);
  caption = text;
}

int HeadlessWindow::ClientWidth() {
  calls.push_back("ClientWidth");
  return clientWidth_;
}

int HeadlessWindow::ClientHeight() {
  calls.push_back("ClientHeight");
  return clientHeight_;
}

int HeadlessWindow::BitsPerPixel() {
  calls.push_back("BitsPerPixel");
  return bitsPerPixel;
}

int HeadlessWindow::Planes() {
  calls.push_back("Planes");
  return planes;
}

void HeadlessWindow::NotifySaverRunning(bool running) {
  calls.push_back("NotifySaverRunning " + Flag(running));
  saverRunning = running;
}

void HeadlessWindow::Show() {
  calls.push_back("Show");
  shown = true;
}

void HeadlessWindow::HideCursor() {
  calls.push_back("HideCursor");
  // Like calling ShowCursor(False) until the count is below zero.
  if (cursorDisplayCount >= 0) cursorDisplayCount = -1;
}

void HeadlessWindow::ShowCursorOnce() {
  calls.push_back("ShowCursorOnce");
  // Each call raises the show count by one, so after HideCursor's -1 a single call brings it to 0
  // and the pointer shows again.
  ++cursorDisplayCount;
}

void HeadlessWindow::StartTimer(int intervalMs) {
  calls.push_back("StartTimer " + std::to_string(intervalMs));
  timerRunning = true;
  timerIntervalMs = intervalMs;
}

void HeadlessWindow::StopTimer() {
  calls.push_back("StopTimer");
  // timerIntervalMs keeps the last interval after the timer stops.
  timerRunning = false;
}

void HeadlessWindow::SetTopmost(bool on) {
  calls.push_back("SetTopmost " + Flag(on));
  topmost = on;
}

void HeadlessWindow::SetScreenSaveActive(bool active) {
  calls.push_back("SetScreenSaveActive " + Flag(active));
  screenSaveActive = active;
}

}  // namespace hm
