#include "UButtonWithPtn.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "USinglePtn.h"
#include "UWidgetPrivate.h"

UButtonWithPtn::UButtonWithPtn(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height), m_bUserDefinePtnColor(false), m_pPtn(nullptr), m_pPtnNames{}, m_bHeightLightState(false)
{
    // Without the system colour group (before start-up) the colours stay 0.
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    const unsigned normal = group != nullptr ? group->GetSysColor("COLOR_CHAR_DARK") : 0;
    for (unsigned& colour : m_PtnColors)
        colour = normal;
    m_PtnColors[STATE_DISABLE] = group != nullptr ? group->GetSysColor("WIDGET_DISABLE_FONT") : 0;
}

UButtonWithPtn::~UButtonWithPtn()
{
    for (char*& name : m_pPtnNames)
        delete[] name;
}

const char* UButtonWithPtn::GetPasteImgName()
{
    const UWidgetState state = GetWidgetState();
    if (state < 0 || state >= STATE_MAX)
        return nullptr;
    return m_pPtnNames[state];
}

unsigned UButtonWithPtn::GetPtnColor()
{
    return GetPtnColorOf(GetWidgetState());
}

unsigned UButtonWithPtn::GetPtnColorOf(UWidgetState state) const
{
    if (state < 0 || state >= STATE_MAX)
        return 0;
    return m_PtnColors[state];
}

void UButtonWithPtn::EnableUserDefinePtnColor(bool enable)
{
    m_bUserDefinePtnColor = enable;
}

void UButtonWithPtn::SetPtnColor(UWidgetState state, unsigned colour)
{
    if (state == STATE_MAX)
    {
        for (unsigned& c : m_PtnColors)
            c = colour;
    }
    else if (state >= 0 && state < STATE_MAX)
    {
        m_PtnColors[state] = colour;
    }
}

void UButtonWithPtn::SetPtnName(UWidgetState state, const char* name)
{
    if (state == STATE_MAX)
    {
        for (char*& slot : m_pPtnNames)
            UWidgetPrivate::ReplaceString(slot, name);
    }
    else if (state >= 0 && state < STATE_MAX)
    {
        UWidgetPrivate::ReplaceString(m_pPtnNames[state], name);
    }
}

void UButtonWithPtn::SetPtn(const short* bits, short x, short y, short width, short height)
{
    if (m_pPtn != nullptr)
        return;
    m_pPtn = new USinglePtn(this, 0, x, y, width, height);
    if (bits != nullptr)
        m_pPtn->LoadBitmap(bits);
    m_pPtn->ChangeColor(GetPtnColor());
}

void UButtonWithPtn::SetEnable(bool enable)
{
    UButton::SetEnable(enable);
    if (m_pPtn != nullptr)
        m_pPtn->ChangeColor(GetPtnColor());
}
