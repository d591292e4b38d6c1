/*
 * Builds a group button widget from a stored position and size, and keeps the member specs handed
 * to it until it is destroyed.
 */
#include "UGroupTouchPadButtonSpec.h"

#include "UGroupTouchPadButton.h"

UGroupTouchPadButtonSpec::UGroupTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UGroupTouchPadButtonSpec");
}

// The member list is not copied: with the raw pointers shared, both destructors would delete the
// same members.
UGroupTouchPadButtonSpec::UGroupTouchPadButtonSpec(const UGroupTouchPadButtonSpec& other)
    : UTouchPadButtonSpec(other)
{
}

UGroupTouchPadButtonSpec::~UGroupTouchPadButtonSpec()
{
    for (UTouchPadCtrlSpec* spec : m_vecCtrlSpec)
        delete spec;
}

UWidget* UGroupTouchPadButtonSpec::CreateCtrl(UObject* parent)
{
    // x and y serve twice, as the widget's position and again as its cell for InitViewMode.
    auto* button = new UGroupTouchPadButton(parent, GetCtrlId(), GetX(), GetY(), GetWidth(), GetHeight());
    button->InitViewMode(GetX(), GetY(), kGridColumns, kGridRows, false);
    return button;
}

UTouchPadCtrlSpec* UGroupTouchPadButtonSpec::Clone() const
{
    return new UGroupTouchPadButtonSpec(*this);
}

void UGroupTouchPadButtonSpec::InitSpecByXmlNode(UXmlNode*)
{
}

void UGroupTouchPadButtonSpec::AddCtrlSpec(UTouchPadCtrlSpec* spec)
{
    if (spec != nullptr)
        m_vecCtrlSpec.push_back(spec);
}
