#pragma once

#include "UDicomFileVistor.h"

#include <string>

// Tells a contrast loop: a file of more than one frame whose private mode
// text names a contrast mode (but not the super-resolution one), or whose
// private series text does.
class UDicomFileVistorForVAVE : public UDicomFileVistor
{
public:
    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override;

    bool IsVAVE() const { return m_bVAVE; }
    // The private text the joint analysis compares between two loops; empty
    // for a file of one frame.
    const std::string& GetJointText() const { return m_strJointText; }

private:
    bool m_bVAVE = false;
    std::string m_strJointText;
};
