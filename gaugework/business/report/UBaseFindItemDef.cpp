#include "UBaseFindItemDef.h"
