#pragma once

#include "UDicomFileVistor.h"

// Tells an elastography file by its private mode text.
class UDicomFileVistorForElasto : public UDicomFileVistor
{
public:
    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override;

    bool IsElasto() const { return m_bElasto; }

private:
    bool m_bElasto = false;
};
