#include "sdk/dialogs/ExitGamePopup.h"
