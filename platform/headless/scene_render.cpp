/*
 * Runs one repetition of a scene without a window, on a virtual clock, either to watch it to the
 * end of its hold or to take its picture during the hold. SceneProblem first rejects scene choices
 * that cannot be shown; Run then builds a headless saver that reads its settings from an in-memory
 * profile or from a settings file with the scene choice overridden, and records any run-time error
 * number. WatchScene ticks the saver until its SceneStart flag is set again. RenderScene takes
 * that run's length, reruns from the same seed and stops it at the middle of the hold by an unload
 * at that time.
 */
#include "platform/headless/scene_render.h"

#include <algorithm>
#include <exception>

#include "cycle/scene_cycle.h"
#include "host/failure_log.h"
#include "host/runtime_error.h"
#include "platform/headless/headless_saver.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/user_entries.h"
#include "surface/canvas_trace.h"

namespace hm {
namespace {

// Far more ticks than any repetition takes: a scene that never ends is a failure.
constexpr int kMaxTicks = 100000;
// The hold after the end phase, before the screen clears.
constexpr std::int64_t kHoldMs = 2000;

// Keeps the last error number the saver reports, so that a run which unloads can be named in the
// error text.
class RecordingLog : public FailureLogSink {
 public:
  void WriteFailureLog(std::int16_t errorNumber) override { error = errorNumber; }
  std::int16_t error = 0;
};

// A settings file's section as the saver reads it, with another scene chosen. Read only.
class SettingsWithScene : public ProfileStore {
 public:
  SettingsWithScene(std::string bytes, std::int32_t scene) : bytes_(std::move(bytes)), scene_(scene) {}
  std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) override {
    // The scene choice always comes from the options; every other key is read from the file's
    // settings section.
    if (key == std::string_view(key::SaverModule)) return scene_;
    return ini::GetInt(bytes_, kSettingsSection, key, defaultValue);
  }
  std::string ReadString(std::string_view key, std::string_view defaultValue) override {
    return ini::GetString(bytes_, kSettingsSection, key, defaultValue, ini::kStringBuffer);
  }
  std::string ReadWholeString(std::string_view key, std::string_view defaultValue) override {
    return ini::GetString(bytes_, kSettingsSection, key, defaultValue, ini::kWholeValue);
  }
  // Writes are refused, so the saver leaves the settings bytes as given.
  bool WriteString(std::string_view, std::string_view) override { return false; }

 private:
  std::string bytes_;
  std::int32_t scene_;
};

// Members are built in declaration order, so profile and file exist before headless takes a
// pointer to one of them.
struct Run {
  MemoryProfile profile;
  std::optional<SettingsWithScene> file;
  RecordingLog log;
  HeadlessSaver headless;

  explicit Run(const SceneRenderOptions& o)
      : file(o.settings ? std::optional<SettingsWithScene>(std::in_place, *o.settings, o.scene) : std::nullopt),
        headless(o.clientWidth, o.clientHeight, o.seed, false, file ? static_cast<ProfileStore*>(&*file) : &profile) {
    // These profile keys are only read when no settings file is given, since headless then points
    // at the file instead.
    profile.keys[key::SaverModule] = std::to_string(o.scene);
    profile.keys[key::Pause] = std::to_string(o.pauseLength);
    headless.Load();
    headless.saver().failureLog = &log;
  }
};

// Why the scene cannot be shown with these settings; empty when it can.
std::string SceneProblem(const SceneRenderOptions& o) {
  if (o.scene < 0) return "no scene " + std::to_string(o.scene);
  // Scenes 0 to 8 are built in and need no settings file.
  if (o.scene <= 8) return {};
  if (!o.settings)
    return "scene " + std::to_string(o.scene) + " is a user scene: give the settings file that holds it with --ini FILE";
  SettingsWithScene file(*o.settings, o.scene);
  // The highest user scene is the last own entry plus 9: an entry of 3 allows scenes 9 to 12, so
  // scene 13 is refused.
  const std::int32_t last = ReadLastOwnEntry(file) + 9;
  if (o.scene > last)
    return "no scene " + std::to_string(o.scene) + ": the settings file holds user scenes 9 to " + std::to_string(last);
  return {};
}

}  // namespace

SceneRenderResult WatchScene(const SceneRenderOptions& o, const SceneWatcher& watch) {
  SceneRenderResult result;
  result.error = SceneProblem(o);
  if (!result.error.empty()) return result;
  Run run(o);
  Saver& saver = run.headless.saver();
  if (watch)
    run.headless.host().SetEventHook([&](HeadlessHost& host) { watch(saver.form, host.ElapsedMs()); });
  try {
    // The loop runs at least one tick and stops when SceneStart is set again, which marks the end
    // of the hold, or at kMaxTicks.
    do {
      Timer1Tick(saver);
      ++result.ticks;
    } while (!saver.flags.SceneStart && result.ticks < kMaxTicks);
  } catch (const UnloadRequested&) {
    result.error = "the scene failed with run-time error " + std::to_string(run.log.error);
    return result;
  }
  if (!saver.flags.SceneStart) {
    result.error = "the scene did not end within " + std::to_string(kMaxTicks) + " ticks";
    return result;
  }
  result.virtualSeconds = static_cast<double>(run.headless.host().ElapsedMs()) / 1000.0;
  result.ok = true;
  return result;
}

SceneRenderResult RenderScene(const SceneRenderOptions& o) {
  // First run: how long the repetition takes, to the end of its hold.
  SceneRenderResult result = WatchScene(o, {});
  if (!result.ok) return result;
  // Reset so that every early return of the second run reports failure.
  result.ok = false;
  // Rounded to whole milliseconds: 12.3456 seconds gives 12346.
  const auto endMs = static_cast<std::int64_t>(result.virtualSeconds * 1000.0 + 0.5);
  // Second run from the same seed, stopped in the middle of the hold.
  Run run(o);
  Saver& saver = run.headless.saver();
  // With a 2000 ms hold the unload comes 1000 ms before the end: for an end of 12346 ms, at 11346
  // ms.
  run.headless.host().UnloadAtMs(endMs - kHoldMs / 2);
  std::optional<CanvasTraceWriter> trace;
  if (o.trace) {
    trace.emplace(*o.trace, saver.form);
    saver.form.RecordTo(&*trace);
  }
  // Declared after trace, so it is destroyed first and detaches the writer on every exit,
  // exceptions included, before the writer goes.
  struct StopRecording {
    Canvas& form;
    ~StopRecording() { form.RecordTo(nullptr); }
  } stop{saver.form};
  try {
    // Same seed and tick count as the first run; finishing every tick without the unload means the
    // hold was never reached.
    for (int tick = 0; tick < result.ticks; ++tick) Timer1Tick(saver);
    result.error = "the second run did not reach the hold";
    return result;
  } catch (const UnloadRequested&) {
  }
  result.picture = saver.form;
  result.ok = true;
  return result;
}

}  // namespace hm
