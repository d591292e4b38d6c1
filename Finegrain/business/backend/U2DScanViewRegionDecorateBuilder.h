#pragma once

#include "UScanViewRegionDecorateBuilder.h"

// The decorators of the 2-D sample frame finders, by finder name and state.
class U2DScanViewRegionDecorateBuilder : public UScanViewRegionDecorateBuilder {
public:
    UScanViewRegionDecorate::UDecorator* Build(const std::string& name, bool active, UBitPattern* pattern,
                                               UScanViewRegion* region, U2DScanPhysicalRange* range,
                                               UCoordiConvert* convert, UCoordiConvert* clipConvert) override;
};
