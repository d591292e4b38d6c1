#pragma once

// The follicle ruler's canvas over the image: a group of invisible
// patterns, one per follicle, that catch clicks and hover and report them
// to the ruler.

#include "GaugeworkExport.h"
#include "UBitPtnGroup.h"

class URulerKeenFLCCanvasMsg;

class GAUGEWORK_EXPORT URulerKeenFLCCanvas : public UBitPtnGroup
{
public:
    static constexpr int s_nExtendParam = 10;

    URulerKeenFLCCanvas(UObject* p_parent, int n_id, unsigned int n_colour, int x, int y, int w, int h,
                        URulerKeenFLCCanvasMsg* p_msg);
    ~URulerKeenFLCCanvas() override;

    // A new pattern with a new global id at (x, y); n_id is not used.
    UInGroupPtn* AddBitPtn(int n_id, int x, int y) override;

private:
    URulerKeenFLCCanvasMsg* m_pMsg;
};
