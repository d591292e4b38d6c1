#pragma once

#include "BriskExport.h"
#include "USimplePersistTree.h"

// Values of a study and of a series that have no column of their own (such
// as the study a DICOM file refers to), as keyed trees. The archive stores
// them with a study or series that it adds.
class BRISK_EXPORT UPatientInfoEx {
public:
    USimplePersistTree m_StudyExtra;
    USimplePersistTree m_SeriesExtra;

    void Reset();
};
