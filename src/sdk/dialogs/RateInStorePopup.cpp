#include "sdk/dialogs/RateInStorePopup.h"
