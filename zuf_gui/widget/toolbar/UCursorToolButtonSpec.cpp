/*
 * Builds a cursor button in two steps: OnCreateButton makes the bare widget, then OnInitialButton
 * gives it the applicant and the icons named by the picture name. Clones share the applicant
 * pointer, so the applicant must outlive their use of it.
 */
#include "UCursorToolButtonSpec.h"

#include "UCursorToolButton.h"

#include <cstdio>


UCursorToolButtonSpec::UCursorToolButtonSpec(int groupIndex, const char* picName, const char* tip, int id)
    : UToolButtonSpec(id, picName, tip, groupIndex)
{
}

UCursorToolButtonSpec::UCursorToolButtonSpec(const UCursorToolButtonSpec& other) = default;

UCursorToolButtonSpec::~UCursorToolButtonSpec() = default;

UAbstractToolButtonSpec* UCursorToolButtonSpec::Clone() const
{
    return new UCursorToolButtonSpec(*this);
}

UToolButton* UCursorToolButtonSpec::OnCreateButton(int width, int height)
{
    auto* button =
        new UCursorToolButton(nullptr, GetId(), 0, 0, static_cast<short>(width), static_cast<short>(height));
    button->SetFocusEnable(false);
    button->SetTipEnable(true);
    return button;
}

void UCursorToolButtonSpec::OnInitialButton(UToolButton* button)
{
    // The common setup applies to any button type; what follows needs a cursor button.
    UToolButtonSpec::OnInitialButton(button);
    auto* cursor = dynamic_cast<UCursorToolButton*>(button);
    if (cursor == nullptr)
        return;
    cursor->SetResApp(m_pResApp);
    std::printf("OnInitialButton:  %s\n", GetPicName().c_str());
    // Centring uses the button's width, so the button must have its size by now; OnCreateButton
    // gives it in the constructor.
    cursor->AddStateIcons(GetPicName().c_str());
    for (UCornerDirection corner : {Corner_TopLeft, Corner_TopRight, Corner_BottomRight, Corner_BottomLeft})
        cursor->SetCornerEnable(corner, true);
    cursor->SetMouseTransparent(true);
}
