#include "URulerController.h"
