#pragma once

#include "UScanViewRegionDecorate.h"

#include <string>

// Chooses how a finder of a given name and state draws its region.
class UScanViewRegionDecorateBuilder {
public:
    virtual ~UScanViewRegionDecorateBuilder() = default;
    // A new decorator, owned by the caller.
    virtual UScanViewRegionDecorate::UDecorator* Build(const std::string& name, bool active, UBitPattern* pattern,
                                                       UScanViewRegion* region, U2DScanPhysicalRange* range,
                                                       UCoordiConvert* convert, UCoordiConvert* clipConvert) = 0;
};
