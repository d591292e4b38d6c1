#pragma once

#include "UDicomFileVistor.h"

// Tells a super-resolution contrast file by its private mode text.
class UDicomFileVistorForSRVave : public UDicomFileVistor
{
public:
    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override;

    bool IsSRVave() const { return m_bSRVave; }

private:
    bool m_bSRVave = false;
};
