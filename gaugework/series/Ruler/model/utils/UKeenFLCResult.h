#pragma once

// The follicle result the follicle ruler's data request shares with the
// image side's follicle service, which gets its address in every editing
// call: two values of the service's own, the follicles (owned) and the
// numbers of the follicles the last edit changed.

#include "GaugeworkExport.h"
#include "ULine.h"

#include <cstdint>
#include <memory>
#include <vector>

struct GAUGEWORK_EXPORT UKeenFLCResult
{
    struct Follicle
    {
        // The outline in screen coordinates.
        std::vector<int32_t> vecX;
        std::vector<int32_t> vecY;
        int32_t nPointNum = 0;
        int32_t nNumber = 0;
        ULine longAxis;
        ULine shortAxis;
        // The integer means of the outline; 0 for an empty outline.
        int16_t nCentreX = 0;
        int16_t nCentreY = 0;
    };

    UKeenFLCResult();
    UKeenFLCResult(const UKeenFLCResult&) = delete;
    UKeenFLCResult& operator=(const UKeenFLCResult&) = delete;
    ~UKeenFLCResult();

    int32_t nValue0 = 0;
    int32_t nValue1 = 0;
    std::vector<std::unique_ptr<Follicle>> vecFollicles;
    std::vector<int32_t> vecChanged;
};
