#pragma once

// One fuzz input for the report format table: the bytes as the format
// file. Nothing crashes; a load that fails leaves the table as it was, and
// a load that succeeds keeps one format per type, each under its own type.
// Shared by the fuzz program and the test that replays its inputs.

#include "FormatInfo.h"
#include "UMeasReportFormatAnalyze.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace report_format_fuzz
{
inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

// Text no XML attribute can hold (a control character), so only the known
// entry put in below carries it.
inline const char* KnownMark() { return "\x01known"; }

inline bool IsKnown(const FormatInfo& info)
{
    return info.items.size() == 1 && info.items.front().m_strType == KnownMark();
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size, const std::string& path)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    UMeasReportFormatAnalyze table;
    // A known table first: a failed load must leave it. A load that
    // succeeds frees it, and a new format may then take its address, so
    // after a success it is looked for by its content, never its pointer.
    auto* p_known = new FormatInfo();
    p_known->formatType = -77;
    p_known->items.push_back(FormatItem{KnownMark(), "", ""});
    table.GetReportFormat().emplace(-77, p_known);
    if (!table.InitReportFormat(path))
    {
        Require(table.GetReportFormat().size() == 1);
        Require(table.GetReportFormat().begin()->second == p_known && IsKnown(*p_known));
        return;
    }
    for (const auto& entry : table.GetReportFormat())
    {
        Require(entry.second != nullptr && !IsKnown(*entry.second));
        Require(entry.second->formatType == entry.first);
    }
}
} // namespace report_format_fuzz
