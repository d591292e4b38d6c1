/*
 * Collects points per series name in memory and turns them into a text report when tracking is
 * switched off. EnableTrack is the toggle that drives this: one call starts the recording, the
 * next one stops it, writes the report and empties the series. RecordTrack adds points only in
 * between, so callers may leave their calls in place. All state sits in one shared Data block,
 * which copies of the tracker use too.
 */
#include "UMouseMoveTracker.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFile.h"
#include "UZufGuiConfigManager.h"

#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct UMouseMoveTracker::Data
{
    bool tracking = false;
    // std::string orders byte-wise, a shorter name first on a common prefix.
    std::map<std::string, std::vector<std::pair<int, int>>> series;
};

namespace
{
// Formats twice: the first pass only measures the length, so a long series name is never cut off.
// An empty result or a format error appends nothing.
void AppendFormat(std::string& out, const char* format, auto... args)
{
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0)
        return;
    // The extra byte takes the terminating zero that snprintf writes; the resize below removes it
    // again.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(size));
    out += text;
}
} // namespace

UMouseMoveTracker* UMouseMoveTracker::GetInstance()
{
    static UMouseMoveTracker instance;
    return &instance;
}

UMouseMoveTracker::UMouseMoveTracker() : m_pData(std::make_shared<Data>())
{
}

UMouseMoveTracker::UMouseMoveTracker(const UMouseMoveTracker& other) : m_pData(other.m_pData)
{
}

UMouseMoveTracker::~UMouseMoveTracker() = default;

bool UMouseMoveTracker::IsTracking() const
{
    return m_pData->tracking;
}

void UMouseMoveTracker::RecordTrack(const char* name, int x, int y)
{
    if (!m_pData->tracking)
        return;
    // A null name is filed under the empty name. The series is created together with its first
    // point, so no stored series is empty; WriteReport relies on that when it calls front().
    m_pData->series[name != nullptr ? name : ""].emplace_back(x, y);
}

void UMouseMoveTracker::EnableTrack()
{
    if (!m_pData->tracking)
    {
        m_pData->tracking = true;
        return;
    }
    m_pData->tracking = false;
    WriteReport();
    // WriteReport gives no result, so the series are dropped even when the record file could not
    // be opened.
    m_pData->series.clear();
}

void UMouseMoveTracker::WriteReport()
{
    std::string report;
    for (const auto& [name, points] : m_pData->series)
    {
        AppendFormat(report, "%s:\n", name.c_str());
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        std::pair<int, int> minP = points.front();
        std::pair<int, int> maxP = points.front();
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto& p = points[i];
            AppendFormat(report, "(%d, %d)  ", p.first, p.second);
            // Breaks the line after every fifth point, at i = 4, 9, 14 and so on.
            if (i % 5 == 4)
                report += "\n";
            minX = std::min(minX, p.first);
            maxX = std::max(maxX, p.first);
            minY = std::min(minY, p.second);
            maxY = std::max(maxY, p.second);
            // Pairs compare by x first and by y only on a tie, so minP is a point that was
            // recorded, unlike (minX, minY). For (1, 9) and (2, 3) minP is (1, 9), while minX is 1
            // and minY is 3.
            if (p < minP)
                minP = p;
            if (maxP < p)
                maxP = p;
        }
        report += "\n";
        AppendFormat(report,
                     "count = %d, minX = %d, minY = %d, minP = (%d, %d), maxX = %d, maxY = %d, maxP = (%d, %d)\n",
                     static_cast<int>(points.size()), minX, minY, minP.first, minP.second, maxX, maxY, maxP.first,
                     maxP.second);
    }
    // A row of 50 stars closes each report, also one without any series.
    report += std::string(50, '*') + "\n";

    UEnvironmentConfigParser* config = UZufGuiConfigManager::GetEnvironmentConfig();
    const char* path = config != nullptr ? config->GetLocation("MouseMoveRecord", true) : nullptr;
    ZUF_ASSERT(path);
    if (path == nullptr)
        return;
    UFile file;
    // Read and write, created when missing, positioned at its end.
    const bool open = file.Open(path, 0x0002 | 0x0100 | 0x0008);
    ZUF_ASSERT(open);
    if (!open)
        return;
    file.Write(reinterpret_cast<unsigned char*>(report.data()), static_cast<int32_t>(report.size()));
    const bool close = file.Close();
    ZUF_ASSERT(close);
}
