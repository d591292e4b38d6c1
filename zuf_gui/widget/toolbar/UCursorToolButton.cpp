/*
 * Lets the mouse-over state win over the state UToolButton would report, matches keys against the
 * button's applicant and loads its icons. OnMouseIn and OnMouseOut keep the flag that
 * GetWidgetState reads.
 */
#include "UCursorToolButton.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UResourceApplicant.h"
#include "UToolButtonSpec.h"

#include <cstdint>

UCursorToolButton::UCursorToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UToolButton(parent, id, x, y, width, height)
{
    SetCursorType(static_cast<CursorList>(0));
    SetCornerSpec(6, 6);
}

UCursorToolButton::~UCursorToolButton() = default;

bool UCursorToolButton::Check(long long key) const
{
    // A button without an applicant matches no key, not even 0.
    if (m_pResApp == nullptr)
        return false;
    const auto* app = reinterpret_cast<const UResourceApplicant*>(static_cast<intptr_t>(key));
    return app == m_pResApp || m_pResApp->BeJuniorAppOf(app);
}

UWidget::UWidgetState UCursorToolButton::GetWidgetState()
{
    return mMouseIn ? STATE_FLOAT : UToolButton::GetWidgetState();
}

void UCursorToolButton::OnMouseIn(UMessage* msg)
{
    // Set before the base call, so a state query made during that call already sees the new value.
    mMouseIn = true;
    UToolButton::OnMouseIn(msg);
}

void UCursorToolButton::OnMouseOut()
{
    mMouseIn = false;
    UToolButton::OnMouseOut();
}

void UCursorToolButton::AddStateIcons(const char* name)
{
    const UString base(name != nullptr ? name : "");
    const auto add = [this](const UString& icon, UWidgetState state) {
        const UImage* image = UIconLib::Instance()->LoadIcon(icon, false);
        const int width = image != nullptr ? image->Width() : 0;
        // A 24 wide icon in a 40 wide button starts at (40 - 24) / 2 = 8; an icon wider than the
        // button gets a negative offset.
        AddIcon(image, static_cast<short>((GetWidth() - width) / 2), UToolButtonSpec::DefaultMaskColor, state);
    };
    add(base + UString("_Normal"), STATE_MAX);
    add(base + UString("_Activated"), STATE_ACTIVE);
}
