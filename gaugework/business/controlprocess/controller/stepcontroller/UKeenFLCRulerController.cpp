#include "UKeenFLCRulerController.h"
