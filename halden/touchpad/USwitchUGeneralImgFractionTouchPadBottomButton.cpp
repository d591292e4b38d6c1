/*
 * Cycles one bottom button through a list of functions. Init clones the caller's infos into a list
 * this button owns, SetCurIndex applies one of them to the button, and a click message moves on to
 * the next, wrapping at the end.
 */
#include "USwitchUGeneralImgFractionTouchPadBottomButton.h"

#include "BottomButtonGuard.h"
#include "UMessage.h"
#include "UTouchPadPresetWidgetInfo.h"

USwitchUGeneralImgFractionTouchPadBottomButton::USwitchUGeneralImgFractionTouchPadBottomButton(UObject* parent, int id,
                                                                                               int x, int y, int width,
                                                                                               int height)
    : UGeneralImgFractionTouchPadBottomButton(parent, id, x, y, width, height)
{
    SubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    SubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
}

USwitchUGeneralImgFractionTouchPadBottomButton::~USwitchUGeneralImgFractionTouchPadBottomButton()
{
    Clear();
}

void USwitchUGeneralImgFractionTouchPadBottomButton::Clear()
{
    for (UTouchPadPresetWidgetInfo* info : m_Infos)
        delete info;
    m_Infos.clear();
}

void USwitchUGeneralImgFractionTouchPadBottomButton::Init(const std::vector<UTouchPadPresetWidgetInfo*>& infos,
                                                          int startIndex)
{
    // Rejected input returns before Clear, so the previous list and index stay in use.
    if (infos.empty() || startIndex < 0)
        return;
    Clear();
    // Without this reset, a start index equal to the old one would make SetCurIndex return early
    // and the new function would not be taken over.
    m_nCurIndex = -1;
    for (const UTouchPadPresetWidgetInfo* info : infos)
    {
        // Null entries are skipped, so startIndex counts within the copies: for {a, null, b},
        // index 1 is b.
        if (info == nullptr)
            continue;
        if (auto* copy = dynamic_cast<UTouchPadPresetWidgetInfo*>(info->Clone()))
            m_Infos.push_back(copy);
    }
    SetCurIndex(startIndex);
}

void USwitchUGeneralImgFractionTouchPadBottomButton::SetCurIndex(int index)
{
    const int size = static_cast<int>(m_Infos.size());
    if (!BOTTOM_GUARD(index >= 0 && index < size, "index >= 0 && index < size"))
        return;
    if (index == m_nCurIndex)
        return;
    m_nCurIndex = index;
    const UTouchPadPresetWidgetInfo& info = *m_Infos[static_cast<size_t>(index)];
    TakeFunctionOf(info);
    if (info.HasParam("IsThreshhold"))
        SetThreshholdState(info.GetParam("IsThreshhold") == "yes");
    InitParam();
}

void USwitchUGeneralImgFractionTouchPadBottomButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == PUB_MULTI_BUTTON_CLICKED)
    {
        // Clicks are matched by the function shown at this moment; one meant for another function
        // is dropped and does not reach the base.
        if (msg->LParam == GetFuncId() && !m_Infos.empty())
        {
            // With three entries the index runs 0, 1, 2, 0.
            SetCurIndex((m_nCurIndex + 1) % static_cast<int>(m_Infos.size()));
            // The id is read again here, after the move, so it can differ from the one matched
            // above.
            PublishMessage(PUB_SHOWN_FUNCTION, 0, GetFuncId());
        }
        return;
    }
    UGeneralImgFractionTouchPadBottomButton::HandleSyncMessage(msg);
}
