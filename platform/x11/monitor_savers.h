#pragma once
#include <X11/Xlib.h>

#include "platform/x11/saver_run.h"

namespace hm {

// --root: a saver on every monitor (the "Monitors" setting 1, the default) or one on the
// primary with the others black (0). Each runs on a thread of its own with its own X
// connection, window area, canvas, random stream, scenes, pacing and end phases; this
// thread watches them and the monitor layout:
// - a termination signal ends them all (each sees it itself; this one waits for them);
// - a saver that ends by itself (a failing scene) ends the others, and the exit status is
//   the worst of them;
// - a new layout stops the savers whose monitor went away and starts one on each new
//   monitor; those whose monitor stayed keep running (with the scene on the primary only,
//   a new primary restarts it).
// `control` is this thread's connection; the savers open their own to the same display.
int RunRootSavers(Display* control, const SaverRunShared& shared);

}  // namespace hm
