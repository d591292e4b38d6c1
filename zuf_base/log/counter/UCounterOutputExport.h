#pragma once

// The counter output is one source compiled into two shared libraries: the
// framework base and the log bridge, whose system log counts with it too.
// The log bridge builds (and is used) with ZUF_COUNTER_OUTPUT_IN_LOGBRIDGE,
// so the classes carry the export of whichever library holds them.
#if defined(ZUF_COUNTER_OUTPUT_IN_LOGBRIDGE)
#include "LogbridgeExport.h"
#define ZUF_COUNTER_OUTPUT_EXPORT LOGBRIDGE_EXPORT
#else
#include "ZufBaseExport.h"
#define ZUF_COUNTER_OUTPUT_EXPORT ZUF_BASE_EXPORT
#endif
