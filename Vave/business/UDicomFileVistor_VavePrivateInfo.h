#pragma once

#include "UDicomFileVistor.h"
#include "UVavePrivateInfo.h"

#include <cstdint>
#include <string>

// Reads a contrast loop's private image information, decides its conversion
// mode and reads its Manufacturer's Model Name (see UVavePrivateDefaults).
// Lives for one visit; the caller copies what it needs.
class UDicomFileVistor_VavePrivateInfo : public UDicomFileVistor
{
public:
    UDicomFileVistor_VavePrivateInfo();
    ~UDicomFileVistor_VavePrivateInfo() override;

    // Always true: missing values take the defaults.
    bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) override;

    const UVavePrivateInfo& GetPrivateInfo() const { return m_Info; }
    int32_t GetConversionMode() const { return m_nConversionMode; }
    const std::string& GetModelName() const { return m_strModelName; }

    UDicomFileVistor_VavePrivateInfo(const UDicomFileVistor_VavePrivateInfo&) = delete;
    UDicomFileVistor_VavePrivateInfo& operator=(const UDicomFileVistor_VavePrivateInfo&) = delete;

private:
    UVavePrivateInfo m_Info;
    int32_t m_nConversionMode = CONVERSION_LUMA;
    std::string m_strModelName;
};
