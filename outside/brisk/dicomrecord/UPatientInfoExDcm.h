#pragma once

#include "BriskExport.h"
#include "USimplePersistTree.h"

// Values of a study and of a series that have no field of their own in the
// records, kept as keyed trees (for example the studies a file refers to).
class BRISK_EXPORT UPatientInfoExDcm
{
public:
    // Empties both trees.
    void Reset();

    USimplePersistTree m_StudyTree;
    USimplePersistTree m_SeriesTree;
};
