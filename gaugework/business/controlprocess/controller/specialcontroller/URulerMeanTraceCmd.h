#pragma once

#include "GaugeworkExport.h"
#include "URulerCmd.h"

// Tells an automatic trace ruler whether to draw the mean trace.
class GAUGEWORK_EXPORT URulerMeanTraceCmd : public URulerCmd
{
public:
    explicit URulerMeanTraceCmd(bool b_draw_mean_trace);
    URulerMeanTraceCmd(const URulerMeanTraceCmd& other) = default;
    URulerMeanTraceCmd& operator=(const URulerMeanTraceCmd& other) = default;
    ~URulerMeanTraceCmd() override;

    bool IsDrawMeanTrace() const { return m_bDrawMeanTrace; }

private:
    bool m_bDrawMeanTrace;
};
