#pragma once

// The record of a trace drawer: the trace, whether the second trace is a
// ring (shell) around the first, and the second trace (null without one).
// Both traces are owned.

#include "DrawerShapeInfo.h"
#include "UErose.h"

class OUTLINER_EXPORT TraceDrawerShapeInfo : public DrawerShapeInfo
{
public:
    TraceDrawerShapeInfo() = default;
    TraceDrawerShapeInfo(const TraceDrawerShapeInfo&) = delete;
    TraceDrawerShapeInfo& operator=(const TraceDrawerShapeInfo&) = delete;
    ~TraceDrawerShapeInfo() override;

    UErose* m_pTrace = nullptr;
    bool m_bShell = false;
    UErose* m_pSecondTrace = nullptr;
};
