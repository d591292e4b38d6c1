#pragma once

#include "UDicomFileVistor.h"

// Tells a photoacoustic file by its private scan text, whatever its case.
class UDicomFileVistorForPA : public UDicomFileVistor
{
public:
    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override;

    bool IsPA() const { return m_bPA; }

private:
    bool m_bPA = false;
};
