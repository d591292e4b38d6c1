/*
 * Walks the arc into a point run on the stack, then flushes it to hand over the points still held.
 */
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
    UArc::PointRun run(arc);
    arc.WalkArcInto(run);
    run.Flush();
}
