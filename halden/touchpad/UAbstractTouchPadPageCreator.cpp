#include "UAbstractTouchPadPageCreator.h"
