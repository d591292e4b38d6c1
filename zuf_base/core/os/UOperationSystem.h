#pragma once

// The whole platform layer: the factory and its abstract bases, the facades
// and the C functions.

#include "OSFunctions.h"
#include "UEvent.h"
#include "UOSLock.h"
#include "UOSSemaphore.h"
#include "UPALFactory.h"
#include "UPipe.h"
#include "UTickClock.h"
#include "UTimer.h"
