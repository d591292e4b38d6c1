#include "UPageCtrl.h"

#include "UChildMessage.h"
#include "UWidgetPrivate.h"

namespace
{
// A tab asks whether it is a full-screen tab.
constexpr int kReqFullScreenTab = 0x100205F;
} // namespace

UPageCtrl::UPageCtrl(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory, OrientationMode mode, bool addButton)
    : UWidget(parent, id, x, y, width, height), m_pCtrlFactory(factory), m_OrientationMode(mode),
      m_MultiTabDisplayStyle(MultiTab_Normal), m_bLayoutAllTabs(false), m_bFullScreenTab(false),
      m_bAddButton(addButton), m_nTabWidth(-1), m_nTabDistance(0), m_nShowTabBackgroud(2), m_pBackgroudPic(nullptr)
{
    InitFocus();
    SetTransparentToParent(true);
    SetMouseTransparent(true);
}

UPageCtrl::~UPageCtrl()
{
    delete[] m_pBackgroudPic;
}

void UPageCtrl::SetShowTabBackgroud(bool show)
{
    m_nShowTabBackgroud = show ? 1 : 2;
}

bool UPageCtrl::IsShowTabBackgroud() const
{
    if (m_nShowTabBackgroud == 0)
        return m_OrientationMode == Orientation_North;
    return m_nShowTabBackgroud == 1;
}

void UPageCtrl::SetMultiTabDisplayStyle(UMultiTabDisplayStyle style)
{
    m_MultiTabDisplayStyle = style;
    if (style == MultiTab_Cascade)
    {
        m_bLayoutAllTabs = true;
        m_nTabDistance = 4;
    }
}

void UPageCtrl::SetBackgroudPic(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pBackgroudPic, name);
}

const char* UPageCtrl::GetBackgroudPic() const
{
    return m_pBackgroudPic;
}

void UPageCtrl::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == kReqFullScreenTab)
    {
        request->Result = m_bFullScreenTab ? 1 : 0;
        return;
    }
    UWidget::HandleChildRequest(request);
}
