/*
 * Keeps a drop-down box and its separate bubble frame in step by passing each show, hide, move and
 * resize to both. A resize is bracketed: the frame first undoes its adjustment of the box, the box
 * takes the new size, and the frame then adjusts it again. The frame can go before the box and
 * clears m_pCalloutBox through ForgetCalloutBox, so the methods test the pointer before using it.
 */
#include "UTouchPadDropDownBoxCalloutBox.h"

#include "UTouchPadDynamicCalloutBox.h"

UTouchPadDropDownBoxCalloutBox::UTouchPadDropDownBoxCalloutBox(UGraphObject* target, int size,
                                                               ULayoutDirection direction,
                                                               Callout_Orientation orientation, int arrowOffset,
                                                               const char* arrowImage)
    : UTouchPadDropDownBox(target, size, direction), m_nArrowOffset(arrowOffset),
      m_ArrowImageName(arrowImage != nullptr ? arrowImage : "")
{
    // This must run before the frame is made: for an empty name ArrowOffsetFor also writes the
    // default picture's name into m_ArrowImageName, which is passed on below.
    if (m_nArrowOffset == -1)
        m_nArrowOffset = UTouchPadDynamicCalloutBox::ArrowOffsetFor(m_ArrowImageName, orientation);
    m_pCalloutBox = new UTouchPadDynamicCalloutBox(this, orientation, m_nArrowOffset, 0,
                                                   m_ArrowImageName.IsEmpty() ? nullptr : m_ArrowImageName.CStr());
    // Registers the box as owner, so that the frame's destructor can report back.
    m_pCalloutBox->SetTarget(this);
}

UTouchPadDropDownBoxCalloutBox::~UTouchPadDropDownBoxCalloutBox()
{
    if (UTouchPadDynamicCalloutBox* frame = m_pCalloutBox)
    {
        // Both links are cut before the delete, so the frame's destructor finds no owner and does
        // not call back into a box that is being destroyed.
        m_pCalloutBox = nullptr;
        frame->SetTarget(nullptr);
        delete frame;
    }
}

void UTouchPadDropDownBoxCalloutBox::ForgetCalloutBox(const UTouchPadDynamicCalloutBox* box)
{
    // The comparison keeps the current frame when some other frame reports that it is going.
    if (box == m_pCalloutBox)
        m_pCalloutBox = nullptr;
}

void UTouchPadDropDownBoxCalloutBox::Show()
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->Show();
    UTouchPadDropDownBox::Show();
}

void UTouchPadDropDownBoxCalloutBox::Hide()
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->Hide();
    UTouchPadDropDownBox::Hide();
}

void UTouchPadDropDownBoxCalloutBox::SetVisible(bool visible)
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->SetVisible(visible);
    UTouchPadDropDownBox::SetVisible(visible);
}

// The box moves first and the frame is given the same point; the frame then adjusts the box's
// position to fit inside it.
void UTouchPadDropDownBoxCalloutBox::SetPosi(short x, short y)
{
    UTouchPadDropDownBox::SetPosi(x, y);
    if (m_pCalloutBox == nullptr)
        return;
    m_pCalloutBox->SetPosi(x, y);
    m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, false);
}

// The width is applied twice, because the frame's adjustment may change it. The second call names
// the base class, so the frame is not adjusted again.
void UTouchPadDropDownBoxCalloutBox::SetWidth(short width)
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->RecoveryTargetWidgetPosi(this);
    UTouchPadDropDownBox::SetWidth(width);
    if (m_pCalloutBox == nullptr)
        return;
    m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, true);
    // The frame fitted the box alone: the panel and the buttons follow.
    UTouchPadDropDownBox::SetWidth(GetWidth());
}

void UTouchPadDropDownBoxCalloutBox::SetHeight(short height)
{
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->RecoveryTargetWidgetPosi(this);
    UTouchPadDropDownBox::SetHeight(height);
    if (m_pCalloutBox != nullptr)
        m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, true);
}

void UTouchPadDropDownBoxCalloutBox::AutoAdjustListPosi(UGraphObject* target)
{
    if (m_pCalloutBox == nullptr)
        return;
    // The centre widget is set before the layout, since AutoLayout itself is given only the box.
    m_pCalloutBox->SetCenterWidget(target);
    m_pCalloutBox->AutoLayout(this);
}
