#pragma once

#include "UScanViewRegion.h"

// The common base of the straight-sided sample frames.
class UParallelogramRegion : public UScanViewRegion {
public:
    using UScanViewRegion::UScanViewRegion;
};
