#pragma once
// The game modes belong to the rules core; the flow names them from here as it always has.
#include "game/rules/GameMode.h"
