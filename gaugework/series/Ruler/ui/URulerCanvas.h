#pragma once

// The bit-pattern group a ruler's drawers paint on. Every piece added to
// it is a UInCanvas, so a finished ruler lights up under the cursor and is
// taken up again by a click; the requests of those pieces travel through
// the canvas to the ruler's adapter.

#include "GaugeworkExport.h"
#include "UBitPtnGroup.h"

class GAUGEWORK_EXPORT URulerCanvas : public UBitPtnGroup
{
public:
    // The pieces' requests of the ruler.
    static constexpr int s_nReqCanEdit = 26547;
    static constexpr int s_nReqRestingColor = 26548;
    static constexpr int s_nReqReActivate = 26590;
    static constexpr int s_nReqPenColor = 26591;
    static constexpr int s_nReqHover = 26604;
    static constexpr int s_nReqSideLine = 26605;
    static constexpr int s_nReqMouseOut = 26642;
    static constexpr int s_nReqMouseIn = 26643;
    // The hit area around each drawn dot.
    static constexpr int s_nExtendParam = 10;

    URulerCanvas(UObject* p_parent, int n_id, unsigned int n_colour, int x, int y, int w, int h);
    ~URulerCanvas() override;

    // A mouse-transparent UInCanvas child with those values.
    UInGroupPtn* AddBitPtn(int n_id, int x, int y) override;
    void HandleChildRequest(UChildMessage* p_request) override;
};
