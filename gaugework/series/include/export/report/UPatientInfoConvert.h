#pragma once

#include "GaugeworkExport.h"
#include "UOBCalculator.h"

#include <string>

// Captions of the patient information of obstetric reports.
class GAUGEWORK_EXPORT UPatientInfoConvert
{
public:
    UPatientInfoConvert() = delete;

    // The translated "LMP", "IVF", "PRV", "BBT", "EDD" or "DOC" of a
    // reference kind; "UNDEFINED TYPE" for any other kind.
    static std::string GetGAAndEDDItemStringFromType(OBEDDTYPE e_type);
};
