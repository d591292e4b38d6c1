#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"

// Which exam files a listing returns: those of one series, and of those only
// the file of one name when a name is set. A series index of 0 or less lists
// the files of every series.
class BRISK_EXPORT UExamFileFilter {
public:
    explicit UExamFileFilter(std::int32_t series_index = 0);

    void SetSeriesIndex(std::int32_t series_index);
    void SetFileName(const char* file_name);

    std::int32_t GetSeriesIndex() const { return m_nSeriesIndex; }
    // True once a file name was set, even an empty one.
    bool HasFileName() const { return m_bHasFileName; }
    const std::string& GetFileName() const { return m_strFileName; }

private:
    std::int32_t m_nSeriesIndex;
    bool m_bHasFileName;
    std::string m_strFileName;
};
