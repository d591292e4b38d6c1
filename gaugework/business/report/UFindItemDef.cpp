#include "UFindItemDef.h"
