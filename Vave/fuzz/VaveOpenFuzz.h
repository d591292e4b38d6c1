#pragma once

// Shared by the exam-opening fuzz target and its replay test: the bytes
// become a DICOM file that the exam data manager opens (its records, private
// information and region packing); a small file that opens with a layout
// the engine reads is converted into RGB chunk files too. Whatever the
// bytes, nothing crashes, nothing is read or written out of bounds and
// nothing is written outside the temporary root.
//
// Needs the platform factory installed and the manager's temporary root
// configured.

#include "UDcm2RgbUtil.h"
#include "UVaveDcmFileRecord.h"
#include "UVaveExamDataMng.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace vave_open_fuzz
{
// Larger files are only opened: their conversion would only take time.
constexpr int64_t kMaxConvertedBytes = 4 * 1024 * 1024;

// True when the file opened.
inline bool RunOne(const std::string& file, const uint8_t* data, size_t size)
{
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.good())
            return false;
    }
    UVaveExamDataMng* manager = UVaveExamDataMng::GetInstance();
    UVaveDcmFileRecord record;
    if (!manager->OpenDcmFile(file, record))
        return false;
    const int64_t bytes = int64_t(record.m_nWidth) * record.m_nHeight * 3 * record.m_nFrameCount;
    if (record.m_bLayoutValid && bytes <= kMaxConvertedBytes && record.m_nFrameCount <= 64)
    {
        UDcm2RgbUtil conversion;
        // A changed input under the same name is converted afresh.
        conversion.AddFile(record.m_pFile.release(), record.m_strTempFolder, 4, record.m_strModelName, file);
        if (conversion.HasJobs() && conversion.Start(UDcm2RgbUtil::ThreadName, 0))
            conversion.End();
    }
    return true;
}
} // namespace vave_open_fuzz
