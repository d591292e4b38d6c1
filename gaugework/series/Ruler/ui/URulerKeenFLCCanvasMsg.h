#pragma once

// What the follicle patterns tell their ruler: a click on a follicle and
// the mouse entering or leaving one. Ids are the patterns' object ids.

#include "GaugeworkExport.h"
#include "UPoint.h"

class GAUGEWORK_EXPORT URulerKeenFLCCanvasMsg
{
public:
    URulerKeenFLCCanvasMsg() = default;
    URulerKeenFLCCanvasMsg(const URulerKeenFLCCanvasMsg&) = default;
    URulerKeenFLCCanvasMsg& operator=(const URulerKeenFLCCanvasMsg&) = default;
    virtual ~URulerKeenFLCCanvasMsg();

    virtual void OnPatternClicked(int n_pattern, const UPoint& point) = 0;
    virtual void OnPatternMouseIn(int n_pattern) = 0;
    virtual void OnPatternMouseOut(int n_pattern) = 0;
};
