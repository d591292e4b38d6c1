#pragma once

// Shared by the DICOM file fuzz target and its replay test: the bytes become
// a file that the platform's reader loads; a file that loads has its records,
// its regions, its first frame and its first stored frame read. Whatever the
// bytes, nothing crashes and nothing is read or written out of bounds.

#include "FuzzInputFile.h"
#include "UDicomFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dicom_file_fuzz
{
// The largest first frame read; bigger ones are only loaded.
constexpr int kMaxFrameBytes = 64 * 1024 * 1024;

// True when the file loaded. Needs the platform factory installed.
inline bool RunOne(const std::string& file, const uint8_t* data, size_t size)
{
    if (!fuzz_input_file::Write(file, data, size))
        return false;
    UDicomFile reader;
    if (!reader.LoadFile(file.c_str()))
        return false;
    UPatientInfoDcm* patient = nullptr;
    UPatientInfoExDcm* patientEx = nullptr;
    UExamFilesInfoDcm* image = nullptr;
    reader.GetPatientInfo(&patient, &patientEx, &image);
    std::vector<URegionDcmFormat> regions;
    reader.GetImgRegionInfo(regions);

    const int frameSize = reader.GetDcmFileBasicInfo().m_nFrameSize;
    const int capacity = frameSize > 0 && frameSize <= kMaxFrameBytes ? frameSize : 0;
    std::vector<unsigned char> buffer(static_cast<size_t>(capacity) + 1);
    int length = 0;
    if (capacity > 0)
        reader.GetFrame(0, capacity, buffer.data(), length);
    reader.GetFrameRawData(0, capacity, buffer.data(), length);
    return true;
}
} // namespace dicom_file_fuzz
