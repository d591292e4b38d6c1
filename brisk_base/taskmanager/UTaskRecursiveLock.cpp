#include "UTaskRecursiveLock.h"

[[gnu::tls_model("initial-exec")]] thread_local char UTaskRecursiveLock::s_cMarker = 0;
