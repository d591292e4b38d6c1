#pragma once

// The left-ventricle contour of the method of discs drawn as a free-hand
// trace (ruler type 39).

#include "URulerLV.h"

class UDrawerTrace;

class GAUGEWORK_EXPORT URulerLVSimpsonTrace : public URulerLV
{
public:
    URulerLVSimpsonTrace(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerLVSimpsonTrace() override;

    // False only when the contour is not inside.
    bool IsInRect(const URect& rect) override;
    int GetContour(UPoint*& p_points) override;

    UDrawerTrace* GetTraceDrawer() const { return m_pDrawerTrace; }

private:
    UDrawerTrace* m_pDrawerTrace = nullptr;
};
