#include "UShadowRulerController.h"
#include "UContrastShadowParam.h"
