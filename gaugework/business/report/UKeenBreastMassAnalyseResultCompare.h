#pragma once

#include "GaugeworkExport.h"
#include "UKeenBreastMassAnalyseResult.h"

// Two breast-mass results side by side, as the analysis panel compares
// them; copied and moved member by member.
struct GAUGEWORK_EXPORT UKeenBreastMassAnalyseResultCompare
{
    UKeenBreastMassAnalyseResultCompare();
    UKeenBreastMassAnalyseResultCompare(const UKeenBreastMassAnalyseResultCompare& other);
    UKeenBreastMassAnalyseResultCompare(UKeenBreastMassAnalyseResultCompare&& other) noexcept;
    UKeenBreastMassAnalyseResultCompare& operator=(const UKeenBreastMassAnalyseResultCompare& other);
    UKeenBreastMassAnalyseResultCompare& operator=(UKeenBreastMassAnalyseResultCompare&& other) noexcept;
    ~UKeenBreastMassAnalyseResultCompare();

    bool operator==(const UKeenBreastMassAnalyseResultCompare& other) const = default;

    UKeenBreastMassAnalyseResult first;
    UKeenBreastMassAnalyseResult second;
};
