#include "UAutoStartRulerController.h"
