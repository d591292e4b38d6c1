#pragma once

#include "GaugeworkExport.h"
#include "ULine.h"
#include "URulerCmd.h"

// Places a ruler made of several lines (bi-line and joint rulers). The
// command owns its line array; it cannot be copied, so each array is freed
// exactly once.
class GAUGEWORK_EXPORT URulerLinesLocate : public URulerCmd
{
public:
    // Takes over p_lines, an array from new[] of n_count lines (null with a
    // count of 0 for none).
    URulerLinesLocate(ULine* p_lines, int n_count);
    URulerLinesLocate(const URulerLinesLocate&) = delete;
    URulerLinesLocate& operator=(const URulerLinesLocate&) = delete;
    ~URulerLinesLocate() override;

    const ULine* GetLines() const { return m_pLines; }
    int GetLineCount() const { return m_nCount; }

private:
    ULine* m_pLines;
    int m_nCount;
};
