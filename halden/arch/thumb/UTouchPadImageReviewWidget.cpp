/*
 * Gives the base review panel a touch-styled list view and an owned thumbnail control.
 * CreateNewListView must run before SetThumbCtrl if the border style is to be set, as SetThumbCtrl
 * skips a missing view. The control's play state becomes true on attaching and after hiding, and
 * false after showing; a panel without a control just shows and hides.
 */
#include "UTouchPadImageReviewWidget.h"

#include "RudevUrudev.h"
#include "UID.h"
#include "UNewListView.h"
#include "UScrollType.h"
#include "UString.h"
#include "UThumbCtrl.h"
#include "UUIDelegateBuilder.h"

UTouchPadImageReviewWidget::UTouchPadImageReviewWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UAbstractImageReviewWidget(parent, id, x, y, width, height)
{
}

UTouchPadImageReviewWidget::~UTouchPadImageReviewWidget()
{
    delete m_pThumbCtrl;
    m_pThumbCtrl = nullptr;
}

void UTouchPadImageReviewWidget::CreateNewListView(int x, int y, int width, int height)
{
    const int id = UID::GetInstance()->GetNewLocalID();
    // The view takes shorts, so position and size must stay within -32768 to 32767.
    auto* view = new UNewListView(this, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                                  static_cast<short>(height), RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad));
    UID::GetInstance()->RegisterID(id, view);
    m_pNewListView = view;
    UString delegateName("UTouchPadNewListViewUIDel");
    view->SetUserDefUIDelegate(UUIDelegateBuilder::Instance()->CreateUIDelegate(delegateName));
    view->SetTransparentToParent(true);
    view->SetPasteImgName("Thumbnail_Background", STATE_MAX);
    view->SetLayoutType(UNewListView::HorizontalLayout);
    view->SetHScrollBarStyle(static_cast<UScrollType>(1));
    view->SetVScrollBarStyle(NEVER_SCROLLBAR);
    view->SetDifferentMouseLbDown(true);
    view->SetPageAttribute(true);
    view->SetTipEnable(false);
    view->SetClickedDelayed(true);
}

void UTouchPadImageReviewWidget::SetThumbCtrl(UThumbCtrl* ctrl)
{
    // Setting the same control again must not delete it; null deletes the old one and leaves the
    // panel without a control.
    if (ctrl != m_pThumbCtrl)
        delete m_pThumbCtrl;
    m_pThumbCtrl = ctrl;
    if (m_pNewListView != nullptr)
        m_pNewListView->SetBorderStyle(static_cast<UBorderStyle>(0), 1);
    if (m_pThumbCtrl != nullptr)
        m_pThumbCtrl->SetThumbListPlayState(true);
}

void UTouchPadImageReviewWidget::ShowImageReviewWidget()
{
    UAbstractImageReviewWidget::ShowImageReviewWidget();
    if (m_pThumbCtrl != nullptr)
        m_pThumbCtrl->SetThumbListPlayState(false);
}

void UTouchPadImageReviewWidget::HideImageReviewWidget()
{
    UAbstractImageReviewWidget::HideImageReviewWidget();
    if (m_pThumbCtrl != nullptr)
        m_pThumbCtrl->SetThumbListPlayState(true);
}
