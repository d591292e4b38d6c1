#include "UStrainRulerController.h"
