// The --paint list of hollowmere-render: parsed, and when it is valid, every painter in
// it run on a small canvas as the renderer runs them. A painter may fail with a run-time
// error (an overflow, say); anything the sanitizers see, or a painter that does not come
// back in reasonable time, is a fault.
#include <cstdint>
#include <string_view>

#include "host/runtime_error.h"
#include "platform/headless/headless_saver.h"
#include "platform/headless/paint_list.h"
#include "platform/headless/painter_table.h"

using namespace hm;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PaintListParse parse = ParsePaintList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parse.ok) return 0;
  HeadlessSaver painting(64, 48, 1);
  try {
    painting.Load();
    Saver& saver = painting.saver();
    PrepareForPainting(saver);
    RunPaintCalls(saver, parse.calls);
  } catch (const UnloadRequested&) {
  }
  return 0;
}
