/*
 * Writes the failure report. It first collects machine figures through SystemFigures, each system
 * call inside Try so a throwing call leaves its value empty or 0. It then writes the "General"
 * keys and the error number into the log file beside the program. Helpers format the version,
 * processor and memory figures. Writing ends early when the program folder is unknown (nothing is
 * written) or the program name is (no error entry).
 */
#include "host/failure_log.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "host/try_step.h"
#include "settings/profile_store.h"

namespace hm {
namespace {

// A value in hundredths, shown with at least one integer digit and two decimals.
std::string FixedHundredths(std::int64_t hundredths) {
  // The sign is written on its own and the digits come from the magnitude, so -5 gives "-0.05".
  std::string text = hundredths < 0 ? "-" : "";
  const std::int64_t magnitude = std::llabs(hundredths);
  const std::int64_t fraction = magnitude % 100;
  text += std::to_string(magnitude / 100);
  text += '.';
  // Example: 1234 gives "12", '.', '3', '4', that is "12.34"; 7 gives "0.07".
  text += char('0' + fraction / 10);
  text += char('0' + fraction % 10);
  return text;
}

std::string Description(SystemFigures& figures, std::string_view key) {
  std::string text = figures.DriverDescription(key);
  return text.empty() ? "unknown" : text;
}

}  // namespace

std::string FailureLogPath(std::string_view programDirectory) {
  std::string path(programDirectory);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + kFailureLogName;
}

std::string VersionText(std::uint32_t v) {
  // Low byte major, next byte minor: 0x0A03 gives 3 * 100 + 10 = 310, that is "3.10".
  return FixedHundredths(std::int64_t(v & 255) * 100 + ((v >> 8) & 255));
}

std::string DosVersionText(std::uint32_t v) {
  // The high word of the version as a signed 32-bit value; both parts truncate toward
  // zero, so they carry the same sign.
  const std::int32_t h = static_cast<std::int32_t>(v) / 65536;
  // Example: a high word of 0x0616 gives h = 1558, 1558 / 256 = 6 and 1558 % 256 = 22, so 622,
  // that is "6.22".
  return FixedHundredths(std::int64_t(h / 256) * 100 + h % 256);
}

std::string CpuText(std::uint32_t flags) {
  std::string text;
  // The checks run from the highest processor bit down, so the first bit set names the processor.
  // With none set the text stays empty, and a coprocessor suffix then stands alone with its
  // leading space.
  if (flags & 0x08)
    text = "486";
  else if (flags & 0x04)
    text = "386";
  else if (flags & 0x02)
    text = "286";
  if (flags & 0x400) text += " or above (with Math coprocessor)";
  return text;
}

std::string ThousandsText(std::uint64_t value) {
  if (value == 0) return "";  // a digit placeholder shows nothing for zero
  std::string digits = std::to_string(value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit with a multiple of three digits still to come: 1234567 gives
    // "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

void WriteFailureLog(std::int16_t errorNumber, SystemFigures& figures,
                     const ProfileSectionOpener& open) {
  // Gather the figures first, then write the keys in their order.
  std::string time, win, dos, cpu, memory, video, mouse, network, lang, keyboard, rez, colors;
  std::string directory, program;
  std::uint32_t modeFlags = 0;
  std::array<int, 3> resources{};

  Try([&] { time = figures.DateTimeText(); });
  // The flags are read before the version because Win's mode suffix depends on them. If the call
  // throws, the flags stay 0, which gives "(Standard Mode)" and an empty CPU text.
  Try([&] { modeFlags = figures.ModeFlags(); });
  Try([&] {
    const std::uint32_t v = figures.VersionWord();
    win = VersionText(v) + ((modeFlags & 0x20) ? "(Enhanced Mode)" : "(Standard Mode)");
    dos = DosVersionText(v);
  });
  cpu = CpuText(modeFlags);
  Try([&] { memory = ThousandsText(figures.MemoryFigure()); });
  // A figure the system cannot give is 0 for the first and the previous one for the others.
  int previous = 0;
  for (int which = 0; which < 3; ++which) {
    Try([&] {
      // Example: the system figure gives 80 and GDI gives nothing, so GDI records 80 as well.
      if (auto figure = figures.FreeResources(which)) previous = *figure;
    });
    resources[which] = previous;
  }
  Try([&] { video = Description(figures, "display.drv"); });
  Try([&] { mouse = figures.MousePresent() ? Description(figures, "mouse.drv") : "No mouse"; });
  Try([&] { network = Description(figures, "network.drv"); });
  Try([&] { lang = Description(figures, "language.dll"); });
  Try([&] { keyboard = Description(figures, "keyboard.typ"); });
  Try([&] {
    rez = std::to_string(figures.ScreenWidthPixels()) + " x " +
          std::to_string(figures.ScreenHeightPixels());
  });
  Try([&] { colors = std::to_string(figures.ColorCount()); });
  Try([&] { directory = figures.ProgramDirectory(); });
  Try([&] { program = figures.ProgramName(); });

  // Without the program's folder there is no place beside it to write to.
  if (directory.empty()) return;
  const std::string path = FailureLogPath(directory);

  // The null entries mark the three resource keys; they take resources in order (System, GDI,
  // User) as a number with "%".
  const std::vector<std::pair<const char*, const std::string*>> general = {
      {"Time", &time},       {"Win", &win},         {"Dos", &dos},
      {"CPU", &cpu},         {"Memory", &memory},   {"System", nullptr},
      {"GDI", nullptr},      {"User", nullptr},     {"Vid Driver", &video},
      {"Rez", &rez},         {"Colors", &colors},   {"Network", &network},
      {"Lang", &lang},       {"Keyboard", &keyboard}, {"Mouse", &mouse},
      {"Path", &directory},
  };
  // Each key is written in its own Try, so one failed write does not stop the rest. A null store
  // skips the whole "General" section.
  Try([&] {
    std::unique_ptr<ProfileStore> store = open(path, kFailureLogGeneral);
    if (!store) return;
    int resource = 0;
    for (const auto& entry : general) {
      const std::string text =
          entry.second ? *entry.second : std::to_string(resources[resource++]) + "%";
      Try([&] { store->WriteString(entry.first, text); });
    }
  });
  if (program.empty()) return;
  Try([&] {
    std::unique_ptr<ProfileStore> store = open(path, program);
    // The key is the error number and the value the time, so each error number keeps the time of
    // its latest failure.
    if (store) store->WriteString(std::to_string(errorNumber), time);
  });
}

}  // namespace hm
