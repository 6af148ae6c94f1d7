#include "host/pictures/pixel_art.h"
#include "trees/ornaments.h"
