#include "UIfDummyPainter.h"
