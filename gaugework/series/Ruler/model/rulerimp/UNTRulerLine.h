#pragma once

// The line of a nuchal translucency measurement: a line ruler placed by
// the user or by a line-locate command, with the line ruler's frozen-image
// guard and without a cursor mark of its own.

#include "URulerLineBase.h"

class UNTBLineDrawer;

class GAUGEWORK_EXPORT UNTRulerLine : public URulerLineBase
{
public:
    UNTRulerLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~UNTRulerLine() override;

    void MouseLBDown(UMessage* p_msg) override;
    bool IsInRect(const URect& rect) override;
    void ParseCommand(URulerCmd* p_cmd) override;

private:
    UNTBLineDrawer* m_pLineDrawer = nullptr;
};
