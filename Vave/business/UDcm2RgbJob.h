#pragma once

#include "UDicomFile.h"

#include <cstdint>
#include <memory>
#include <string>

// One DICOM file waiting for its conversion to RGB chunk files.
struct UDcm2RgbJob
{
    std::unique_ptr<UDicomFile> m_pFile;
    int32_t m_nFramesPerChunk = 100;
    std::string m_strFolder;
    // The exam's model name (for the region correction).
    std::string m_strModelName;
    // What the folder's source record names once the conversion is complete.
    std::string m_strSourceRecord;
    // The file's path, for what is said of it.
    std::string m_strSourcePath;
};
