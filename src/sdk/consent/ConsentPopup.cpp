#include "sdk/consent/ConsentPopup.h"
