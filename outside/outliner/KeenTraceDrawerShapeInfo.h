#pragma once

// The record of the automatic trace drawer: the trace fields, then the two
// measurement lines the drawer laid across the traced region.

#include "TraceDrawerShapeInfo.h"
#include "ULine.h"

class OUTLINER_EXPORT KeenTraceDrawerShapeInfo : public TraceDrawerShapeInfo
{
public:
    KeenTraceDrawerShapeInfo() = default;
    ~KeenTraceDrawerShapeInfo() override;

    ULine m_firstLine;
    ULine m_secondLine;
};
