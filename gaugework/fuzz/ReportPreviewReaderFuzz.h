#pragma once

// One fuzz input for the preview document reader: the bytes as the report
// data file a preview pack reads back. Nothing crashes or leaks; the read
// gives a tree or none, and a tree is freed whole. Shared by the fuzz
// program and the test that replays its inputs.

#include "UMeasReportPreviewDataPackImpl.h"
#include "UMeasReportPreviewReader.h"
#include "URptPreviewSections.h"
#include "URptUtility.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace preview_reader_fuzz
{
inline void CheckOneInput(const std::uint8_t* data, std::size_t size, const std::string& path)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A pack without a report: no template, the general readers.
    static UMeasReportPreviewDataPackImpl s_pack(nullptr);
    UMeasReportPreviewReader reader(s_pack);
    URptPreviewBase* p_tree = reader.ReadBack(path);
    URptUtility::DeleteItem(p_tree);
}
} // namespace preview_reader_fuzz
