#pragma once
#include "dialogs/twips.h"
