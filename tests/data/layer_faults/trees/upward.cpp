#include "trees/upward.h"

#include <vector>

#include "host/saver.h"
#include "paint/shade.h"
#include "scenery/sky.h"
#include "local.h"
// #include "cycle/scene_cycle.h"
  #  include "animation/snowfall.h"
