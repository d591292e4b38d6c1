#pragma once

// The free-hand trace of a region or a distance on a grey-scale image: an
// area trace (its outputs include the area, the histogram or the
// circumference) closes its outline on finishing, a distance trace stays
// open. The histogram takes a frozen image only.

#include "USingleOutlinerRuler.h"

class UDrawerTrace;

class GAUGEWORK_EXPORT URulerTrace : public USingleOutlinerRuler
{
public:
    URulerTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerTrace() override;

    void MouseLBDown(UMessage* p_msg) override;
    void MouseLBDoubleClick(UMessage* p_msg) override;
    UPoint GetStartPos() override;
    UPoint GetEndPos() override;
    bool IsFinishing() override;
    bool IsInRect(const URect& rect) override;
    void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    bool IsClosedContour() const;

private:
    // The first (0) or last (1) point of the trace, or the default point.
    UPoint TraceEnd(int n_end) const;

    UDrawerTrace* m_pTraceDrawer = nullptr;
};
