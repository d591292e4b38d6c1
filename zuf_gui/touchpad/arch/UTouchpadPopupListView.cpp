#include "UTouchpadPopupListView.h"

#include "UNChoose1Button.h"
#include "UPoint.h"
#include "UScrollArea.h"
#include "UTouchPadDynamicCalloutBox.h"

#include <cstdint>

UTouchpadPopupListView::UTouchpadPopupListView(UGraphObject* parent, int id, int x, int y, int width, int height,
                                               UCtrlAbstractFactory* factory, Callout_Orientation orientation,
                                               int arrowOffset, const char* arrowImage)
    : UPopupListviewEx(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                       static_cast<short>(height), factory),
      m_nArrowOffset(arrowOffset), m_ArrowImageName(arrowImage != nullptr ? arrowImage : "")
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    if (m_nArrowOffset == -1)
        m_nArrowOffset = UTouchPadDynamicCalloutBox::ArrowOffsetFor(m_ArrowImageName, orientation);
    m_pCalloutBox = new UTouchPadDynamicCalloutBox(this, orientation, m_nArrowOffset, 0,
                                                   m_ArrowImageName.IsEmpty() ? nullptr : m_ArrowImageName.CStr());
    m_pCalloutBox->SetTarget(this);
}

UTouchpadPopupListView::~UTouchpadPopupListView()
{
    // The button that opened the list forgets it (the list's layer may free
    // it first).
    if (auto* button = dynamic_cast<UNChoose1Button*>(GetOwner()))
        button->ContainerDeleting();
    if (UTouchPadDynamicCalloutBox* frame = m_pCalloutBox)
    {
        m_pCalloutBox = nullptr;
        frame->SetTarget(nullptr);
        delete frame;
    }
}

void UTouchpadPopupListView::ForgetCalloutBox(const UTouchPadDynamicCalloutBox* box)
{
    if (box == m_pCalloutBox)
        m_pCalloutBox = nullptr;
}

void UTouchpadPopupListView::Show()
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->Show();
    UPopupListviewEx::Show();
}

void UTouchpadPopupListView::Hide()
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->Hide();
    UPopupListviewEx::Hide();
}

void UTouchpadPopupListView::SetVisible(bool visible)
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->SetVisible(visible);
    UPopupListviewEx::SetVisible(visible);
}

void UTouchpadPopupListView::ResetParent(UObjectData* newParent)
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->ResetParent(newParent);
    UPopupListviewEx::ResetParent(newParent);
}

void UTouchpadPopupListView::SetPosi(short x, short y)
{
    UPopupListviewEx::SetPosi(x, y);
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, false);
}

void UTouchpadPopupListView::MoveBy(const UPoint& d)
{
    UPopupListviewEx::MoveBy(d);
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, false);
}

void UTouchpadPopupListView::SetWidth(short width)
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->RecoveryTargetWidgetPosi(this);
    UPopupListviewEx::SetWidth(width);
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, true);
}

void UTouchpadPopupListView::SetHeight(short height)
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->RecoveryTargetWidgetPosi(this);
    UPopupListviewEx::SetHeight(height);
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, true);
}

int UTouchpadPopupListView::GetRealWidth()
{
    return m_pCalloutBox != nullptr ? m_pCalloutBox->GetWidth() : UPopupListviewEx::GetRealWidth();
}

int UTouchpadPopupListView::GetRealHeight()
{
    return m_pCalloutBox != nullptr ? m_pCalloutBox->GetHeight() : UPopupListviewEx::GetRealHeight();
}

UPoint UTouchpadPopupListView::GetRealPosi()
{
    return m_pCalloutBox != nullptr ? *m_pCalloutBox->GetPosi() : UPopupListviewEx::GetRealPosi();
}

void UTouchpadPopupListView::MoveByTarget(UGraphObject* target, UPoint*)
{
    if (m_pCalloutBox == nullptr)
        return;
    m_pCalloutBox->SetCenterWidget(target);
    m_pCalloutBox->AutoLayout(this);
}

void UTouchpadPopupListView::AddHandleObject(std::vector<UObject*>& objects)
{
    UPopupListviewEx::AddHandleObject(objects);
    if (m_pCalloutBox != nullptr)
        objects.push_back(m_pCalloutBox);
}

bool UTouchpadPopupListView::CanReceiveMouseButton(UMessage* msg)
{
    return UListView::CanReceiveMouseButton(msg);
}

bool UTouchpadPopupListView::CanReceiveMouseMove(short x, short y)
{
    return UScrollArea::CanReceiveMouseMove(x, y);
}

void UTouchpadPopupListView::OnTPGesture(UGestureInfo* info)
{
    UScrollArea::OnTPGesture(info);
    MailToLogicalPrent(MAIL_GESTURE, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
}
