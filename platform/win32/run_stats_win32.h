#pragma once
#include <windows.h>

#include <cstdint>

namespace hm {

struct Saver;

// Counts of what the saver asks of the system, written once a second to the standard
// error stream when HOLLOWMERE_STATS is set (bench/wine-cpu.sh reads them). Off, every
// count is one test of a flag.
class RunStats {
 public:
  RunStats();
  bool On() const { return on_; }

  void Wait() { if (on_) ++waits_; }
  void DoEvents() { if (on_) ++doEvents_; }
  void Peek() { if (on_) ++peeks_; }
  void Present(int copies) {
    if (on_ && copies > 0) {
      ++presents_;
      copies_ += copies;
    }
  }
  // Notes whether the saver is snowing now (a snowfall with no tree left to paint) and
  // writes and restarts the counts when a second has passed since the last line. The
  // line says snow=1 when every look during its second saw snow.
  void Tick(double seconds, const Saver* saver);

 private:
  bool on_ = false;
  HANDLE out_ = nullptr;
  double lineStart_ = -1.0;
  bool allSnow_ = true;
  std::uint32_t waits_ = 0, doEvents_ = 0, peeks_ = 0, presents_ = 0, copies_ = 0;
};

}  // namespace hm
