#pragma once
#include <cstdint>
#include <sys/mman.h>
#include "surface/colour.h"
#include "platform/posix/new_file.h"
