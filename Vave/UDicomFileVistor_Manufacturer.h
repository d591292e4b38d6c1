#pragma once

#include "UDicomFileVistor.h"

#include <string>

// Reads the Manufacturer (0008,0070) of a loop: only a file of more than
// one frame can carry the layout the maker's name stands for. Always
// answers true.
class UDicomFileVistor_Manufacturer : public UDicomFileVistor
{
public:
    UDicomFileVistor_Manufacturer();
    ~UDicomFileVistor_Manufacturer() override;

    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override;

    // Empty until a loop was visited.
    const std::string& GetManufacturer() const { return m_strManufacturer; }

private:
    std::string m_strManufacturer;
};
