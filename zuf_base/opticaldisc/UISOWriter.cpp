/*
 * Converts written bytes to KiB, keeps the part not yet reported in m_fPendingKB and passes whole
 * units to the notice; until SetTotalSize has set a share, Step reports nothing and succeeds.
 */
#include "UISOWriter.h"

#include "BurnProgressNotice.h"
#include "FsErrorCode.h"

#include <cmath>

UISOWriter::UISOWriter(BurnProgressNotice* notice, int32_t range)
    : m_nError(FS_ERR_NONE), m_nTotalSize(0), m_fPendingKB(0.0f), m_pNotice(notice), m_nRange(range),
      m_fKBPerUnit(0.0f), m_nReported(0)
{
}

UISOWriter::~UISOWriter() = default;

void UISOWriter::SetTotalSize(uint32_t sectors)
{
    m_nTotalSize = sectors;
    // A sector counts as 2 KiB: 1000 sectors over a range of 100 give 20 KiB per unit.
    if (sectors != 0 && m_nRange != 0)
        m_fKBPerUnit = static_cast<float>(sectors * 2.0 / m_nRange);
}

bool UISOWriter::Step(uint32_t bytes)
{
    m_fPendingKB += static_cast<float>(bytes / 1024.0);
    if (std::fabs(m_fKBPerUnit) < 0.000001f)
        return true;
    // At 20 KiB per unit, 32 KiB written complete one unit and leave 12 KiB pending.
    const int32_t units = static_cast<int32_t>(m_fPendingKB / m_fKBPerUnit);
    if (units > 0 && m_pNotice != nullptr && m_nReported < m_nRange)
    {
        // The last report is cut so that the total never passes the range.
        const uint32_t told = m_nReported + units < m_nRange ? static_cast<uint32_t>(units)
                                                              : static_cast<uint32_t>(m_nRange - m_nReported);
        if (!m_pNotice->Advance(told))
            return false;
    }
    m_nReported += units;
    m_fPendingKB -= std::floor(units * m_fKBPerUnit);
    return true;
}
