#pragma once

// Thyroid measurements show their position properties with the thyroid
// captions: right (14), left (15) and isthmus (30) read as 61, 62 and 63.
// Which operations do so is a property of the definitions: the definition
// layer registers their ids when it loads them.

#include "GaugeworkExport.h"

class UMeasQualifier;

class GAUGEWORK_EXPORT UMeasThyroidQualModify
{
public:
    static bool IsCanModify(int id);
    // For an id that allows it, changes position property 15 to 62, 14 to
    // 61 and 30 to 63; nothing for a null qualifier or another id.
    static void CheckModifyQual(int id, UMeasQualifier* qualifier);
    // The thyroid variant of a position property; other values unchanged.
    static int GetThyroidProperty(int property);

    static void RegisterThyroidId(int id);
    // For tests: no id registered, as in a new process.
    static void ResetForTesting();
};
