/*
 * Creates the canvas pieces for one element of the calculation and answers the requests they send
 * up. The index fixed at construction picks the kind of piece and later tells the ruler which
 * element a press activates. Colour changes stay within the group, activation goes to the ruler
 * the manager finds for the image, and other requests go to the base group.
 */
#include "UAutoCalcPWMarkHandler.h"

#include "UAxisCanvas.h"
#include "UChildMessage.h"
#include "ULabelCanvas.h"
#include "UMaxTraceCanvas.h"
#include "UMeanTraceCanvas.h"
#include "UMeasAutoCalcMng.h"
#include "URulerAutoCalc.h"

UAutoCalcPWMarkHandler::UAutoCalcPWMarkHandler(URulerAutoCalc* p_owner, const UGUID& img, int n_index, int n_width,
                                               int n_height)
    : UBitPtnGroup(p_owner, 0, 0xFFFFFF, 0, 0, n_width, n_height), m_nIndex(n_index), m_imgId(img)
{
    Show();
}

UAutoCalcPWMarkHandler::~UAutoCalcPWMarkHandler() = default;

UInGroupPtn* UAutoCalcPWMarkHandler::AddBitPtn(int n_id, int x, int y)
{
    UInGroupPtn* p_piece = nullptr;
    switch (m_nIndex)
    {
    case s_nMaxTrace:
        p_piece = new UMaxTraceCanvas(this, n_id, x, y);
        break;
    case s_nMeanTrace:
        p_piece = new UMeanTraceCanvas(this, n_id, x, y);
        break;
    case s_nLabel:
        p_piece = new ULabelCanvas(this, n_id, x, y);
        break;
    // Indexes from 3 up are cycle lines, so the default is their normal case.
    default:
        p_piece = new UAxisCanvas(this, n_id, x, y);
        break;
    }
    p_piece->SetMouseTransparent(true);
    p_piece->Show();
    return p_piece;
}

void UAutoCalcPWMarkHandler::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    switch (p_request->Message)
    {
    case s_nReqActivate:
        // The ruler is looked up on each press; without one for the image the press is dropped.
        if (URulerAutoCalc* p_ruler = UMeasAutoCalcMng::GetInstance()->GetAutoCalcRuler(m_imgId))
        {
            // x sits in the low 16 bits and y in the high 16, both signed: 0xFFFE0005 gives x 5
            // and y -2.
            const auto n_pos = static_cast<uint32_t>(p_request->LParam);
            p_ruler->Active(m_nIndex, static_cast<int16_t>(n_pos & 0xFFFF), static_cast<int16_t>(n_pos >> 16));
        }
        return;
    case s_nReqColor:
        ChangeColor(static_cast<unsigned int>(p_request->LParam));
        return;
    default:
        UBitPtnGroup::HandleChildRequest(p_request);
        return;
    }
}
