#pragma once

#include "UDicomFile.h"
#include "UVaveFrameCoding.h"
#include "URegionDcmFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One DICOM file opened while an exam's file list is loaded.
struct UVaveDcmFileRecord
{
    // The packed RGB frame size.
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nFrameCount = 0;
    int32_t m_nBitsPerPixel = 0;
    int32_t m_nFrameRate = 0;
    // The acquisition time's low 32 bits, and the whole value (milliseconds).
    int32_t m_nAcquisitionTime32 = 0;
    int64_t m_nAcquisitionTime = 0;
    // Packed and corrected.
    std::vector<URegionDcmFormat> m_Regions;
    std::string m_strTempFolder;
    std::unique_ptr<UDicomFile> m_pFile;
    std::string m_strPath;
    // How the file's first frame was coded.
    UVaveFrameCoding m_Coding;
    // The file's own model name, which its region correction used.
    std::string m_strModelName;
    // False for what the engine cannot read: regions it cannot pack or that
    // lie outside the image, frames other than 3 bytes per pixel, frames
    // of more than INT32_MAX bytes.
    bool m_bLayoutValid = false;
};
