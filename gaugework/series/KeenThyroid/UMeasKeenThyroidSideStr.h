#pragma once

#include "GaugeworkExport.h"
#include "UParamToStr.h"

// The thyroid nodule panel's side button text: the translated lobe name
// of side 0 (left), 1 (right) or 2 (isthmus), empty for any other.
class GAUGEWORK_EXPORT UMeasKeenThyroidSideStr : public UParamToStr
{
public:
    // Made on first use and kept for the process.
    static UMeasKeenThyroidSideStr* Instance();

    // A new 64-byte text (at most 63 characters) freed with delete[].
    char* Execute(long long value) const override;
};
