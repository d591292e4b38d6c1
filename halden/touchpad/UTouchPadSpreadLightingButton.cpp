/*
 * Lights a spread button by asking the parameter's owner. InitParam fetches the list of values
 * that count as lit, GetWidgetState compares the owner's current value with that list, and
 * OnUpdateCurrentData asks for a repaint so that a changed state can show.
 */
#include "UTouchPadSpreadLightingButton.h"

#include "HaldenIntList.h"
#include "UMessage.h"

#include <algorithm>

UTouchPadSpreadLightingButton::UTouchPadSpreadLightingButton(UObject* parent, int id, int x, int y, int width,
                                                             int height)
    : UTouchPadSpreadButton(parent, id, x, y, width, height)
{
}

UTouchPadSpreadLightingButton::~UTouchPadSpreadLightingButton() = default;

long long UTouchPadSpreadLightingButton::AskOwner(short wParam)
{
    const int owner = GetParamId();
    if (!UObject::IsObjectExistent(owner))
        return 0;
    return SendSyncMessage(owner, GetInMsg(), wParam, 0);
}

void UTouchPadSpreadLightingButton::InitParam()
{
    UTouchPadSpreadButton::InitParam();
    std::vector<int64_t> list;
    // When no list can be read from the answer, the earlier m_LightingList stays.
    if (haldenlist::ReadAnswerList(AskOwner(kAskLightingList), list))
        m_LightingList = list;
}

UWidget::UWidgetState UTouchPadSpreadLightingButton::GetWidgetState()
{
    if (!m_LightingList.empty())
    {
        const long long lighting = AskOwner(kAskLighting);
        const bool lit = std::find(m_LightingList.begin(), m_LightingList.end(), lighting) != m_LightingList.end();
        // With a list of 2 and 5, an answer of 5 gives STATE_SELECTED and 3 falls through; a
        // disabled or pressed button also falls through to the plain button's state.
        if (lit && !IsDisabled() && !IsSink())
            return STATE_SELECTED;
    }
    return UTouchPadButton::GetWidgetState();
}

void UTouchPadSpreadLightingButton::OnUpdateCurrentData(UMessage* msg)
{
    UParamTouchPadButton::OnUpdateCurrentData(msg);
    if (!m_LightingList.empty())
        Repaint();
}
