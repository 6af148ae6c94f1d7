#pragma once
#include <cstdint>
#include "surface/colour.h"
#include "platform/posix/new_file.h"
