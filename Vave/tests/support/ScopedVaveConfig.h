#pragma once

// The environment configuration bound to an envconfig.ini of the given lines
// (section CONFIG) for the scope, forgotten at its end.

#include "ScopedEnvConfig.h"

using ScopedVaveConfig = ScopedEnvConfig;
