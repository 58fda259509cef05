#pragma once
// The booster kinds belong to the rules core; the boosters name them from here as they always have.
#include "game/rules/BoosterType.h"
