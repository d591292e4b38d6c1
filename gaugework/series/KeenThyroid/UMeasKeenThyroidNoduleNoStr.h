#pragma once

#include "GaugeworkExport.h"
#include "UParamToStr.h"

// The thyroid nodule panel's nodule button text: the translated "Nodule"
// and the nodule number, held to 1 to 10.
class GAUGEWORK_EXPORT UMeasKeenThyroidNoduleNoStr : public UParamToStr
{
public:
    // Made on first use and kept for the process.
    static UMeasKeenThyroidNoduleNoStr* Instance();

    // A new 64-byte text (at most 63 characters) freed with delete[].
    char* Execute(long long value) const override;
};
