#include "UArcUnAntialiasScanConvertStrategy.h"

#include "UArc.h"
#include "UException.h"

void UArcUnAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertArc)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertArc);
        return;
    }
    UArc& arc = *m_pScanConvertArc;
    arc.WalkArc([&arc](int16_t x, int16_t y) { arc.Export(x, y); });
}
