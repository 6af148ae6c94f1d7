#include "dialogs/view.h"
#include "host/sprite_sheets.h"
