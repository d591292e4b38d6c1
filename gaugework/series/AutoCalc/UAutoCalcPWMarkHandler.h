#pragma once

// The graphic side of one element of the automatic Zuvavir calculation
// (max trace 0, mean trace 1, point marks 2, cycle line k at 3 + k): a
// bit-pattern group the element's drawer paints on, and the event side
// the drawer reports to. Its canvas pieces light the element up under
// the mouse (request 26591 with the colour) and a press on one (request
// 26590 with the pressed position) activates the element for editing on
// the image's automatic calculation.

#include "GaugeworkExport.h"
#include "IOutlinerEventHandler.h"
#include "UBitPtnGroup.h"
#include "UGUID.h"

class URulerAutoCalc;

class GAUGEWORK_EXPORT UAutoCalcPWMarkHandler : public UBitPtnGroup, public IOutlinerEventHandler
{
public:
    static constexpr int s_nReqActivate = 26590;
    static constexpr int s_nReqColor = 26591;
    static constexpr int s_nMaxTrace = 0;
    static constexpr int s_nMeanTrace = 1;
    static constexpr int s_nLabel = 2;
    static constexpr int s_nFirstAxis = 3;

    UAutoCalcPWMarkHandler(URulerAutoCalc* p_owner, const UGUID& img, int n_index, int n_width, int n_height);
    ~UAutoCalcPWMarkHandler() override;

    const char* GetClassName() const override { return "UAutoCalcPWMarkHandler"; }
    // A mouse-transparent piece of the canvas kind of the index.
    UInGroupPtn* AddBitPtn(int n_id, int x, int y) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    const char* OnQueryName() override { return m_szName; }

    int GetIndex() const { return m_nIndex; }
    const UGUID& GetImgId() const { return m_imgId; }

private:
    const char* m_szName = nullptr;
    int32_t m_nIndex;
    UGUID m_imgId;
};
