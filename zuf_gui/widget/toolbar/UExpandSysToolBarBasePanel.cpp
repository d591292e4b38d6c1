#include "UExpandSysToolBarBasePanel.h"

#include "UAbstractAnimationWidgetItem.h"
#include "UTopMoveInOrOutAnimationSystem.h"

#include <cstdint>

UExpandSysToolBarBasePanel::UExpandSysToolBarBasePanel(UObject* parent, int id, short x, short y, short width,
                                                       short height)
    : UWidget(parent, id, x, y, width, height), m_pAnimSystem(new UTopMoveInOrOutAnimationSystem(this)),
      m_pAnimItem(new UAbstractAnimationWidgetItem(this))
{
}

UExpandSysToolBarBasePanel::~UExpandSysToolBarBasePanel()
{
    delete m_pAnimItem;
    delete m_pAnimSystem;
}

UObject* UExpandSysToolBarBasePanel::GetLogicalparent()
{
    return GetDestObj(mLogicalParentId);
}

void UExpandSysToolBarBasePanel::OnAnimShow()
{
    mShown = true;
    if (mUseAnimation)
    {
        m_pAnimSystem->AnimShow();
    }
    else
    {
        SetCanBeVisible(true);
        Show();
    }
    TellShown();
}

void UExpandSysToolBarBasePanel::OnAnimHide()
{
    mShown = false;
    if (mUseAnimation)
    {
        m_pAnimSystem->AnimHide();
    }
    else
    {
        Hide();
        SetCanBeVisible(false);
    }
    TellShown();
}

void UExpandSysToolBarBasePanel::TellShown()
{
    if (mLogicalParentId != 0)
        MailToLogicalPrent(MAIL_PANEL_SHOWN, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    else
        MailToParent(MAIL_PANEL_SHOWN, 0);
}
