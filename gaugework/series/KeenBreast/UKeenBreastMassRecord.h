#pragma once

#include "GaugeworkExport.h"
#include "UKeenBreastMassAnalyseResult.h"

#include <string>
#include <vector>

class UDBInterface;

// What the breast mass window keeps of a mass the user looked at and then
// left: the findings as they stood on the widgets, the label texts, and the
// result the window had loaded for the mass (the base against which the
// edited marks are worked out when the findings are written).
struct GAUGEWORK_EXPORT UKeenBreastMassRecord
{
    // Every int -1, every list empty, every flag false, every text empty.
    UKeenBreastMassRecord();

    UKeenBreastMassAnalyseResult result;
    bool bArchitectural = false;
    bool bDuct = false;
    bool bEdema = false;
    // Values of the selected skin-change rows, as selected.
    std::vector<int> vecSkinChanges;
    int nElasticity = -1;
    std::string strSizeText;
    std::string strPositionText;
    std::string strProbabilityText;
    UKeenBreastMassAnalyseResult baseline;

    // Writes the record's findings under its side and mass number, each
    // single choice and list with its edited mark. A cleared associated
    // feature writes nothing, so an older stored value stays. Every item
    // is attempted; false when there is no store or any write failed.
    bool Save(UDBInterface* p_db) const;
};
