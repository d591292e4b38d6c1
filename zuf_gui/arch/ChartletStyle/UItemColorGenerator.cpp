/*
 * Answers which colours a list item gets from its selection, focus, attention and row parity. The
 * constructor reads all colours from the system group once, and the getters only pick from those
 * tables. The style set by SetColorGeneratorStyle decides whether selection counts at all.
 */
#include "UItemColorGenerator.h"

#include "ItemTextColors.h"
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UDelegateOnceValues.h"
#include "UException.h"

namespace
{
// These index m_nFontColors, which ReadItemTextColors fills, so the numbers must agree with the
// order used there; 3 is not used by the getters here.
enum
{
    TEXT_SEL_FOCUS = 0,
    TEXT_SEL_NONFOCUS = 1,
    TEXT_ATTEND = 2,
    TEXT_NORMAL = 4
};
}

UItemColorGenerator* UItemColorGenerator::Instance()
{
    return UDelegateOnceValues::Instance()->Once<UItemColorGenerator>("UItemColorGenerator",
                                                                      [] { return new UItemColorGenerator; });
}

UItemColorGenerator::UItemColorGenerator() : m_nBorderColor(0), m_eStyle(SUPPORT_ALL_STATE)
{
    // Before the colour-role file is loaded there is no system group: the
    // colours are then 0 rather than read through a null group.
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    ZUF_ASSERT(group);
    auto colour = [group](const char* role) { return group != nullptr ? group->GetSysColor(role) : 0u; };

    // The array index is the record number that GetBKColor looks up, so the order here must follow
    // the BK_ constants.
    static const char* const kBkRoles[BK_COUNT] = {
        "ItemColorGenerator_SelFocus", "ItemColorGenerator_SelNonFocus", "ItemColorGenerator_NonSelAttend",
        "ItemColorGenerator_NonSelNonAttendOdd", "ItemColorGenerator_NonSelNonAttendEven"};
    for (int i = 0; i < BK_COUNT; ++i)
    {
        const unsigned c = colour(kBkRoles[i]);
        // One role supplies all four values, so the top and bottom gradients start and end in the
        // same colour.
        m_BkColors[i] = BkColors{c, c, c, c};
    }
    m_nBorderColor = colour("LISTVIEW_LUBORDERCOLOR");
    ReadItemTextColors(group, m_nFontColors);
}

void UItemColorGenerator::GetBKColor(bool selected, int focus, bool attended, bool evenRow, unsigned& c1,
                                     unsigned& c2, unsigned& c3, unsigned& c4)
{
    int record;
    // Selection outranks attention, and attention outranks row parity: a selected, attended row
    // without focus gets BK_SEL_NONFOCUS. In any other style both flags are ignored and parity
    // alone decides.
    if (m_eStyle == SUPPORT_ALL_STATE && selected)
        record = focus != 0 ? BK_SEL_FOCUS : BK_SEL_NONFOCUS;
    else if (m_eStyle == SUPPORT_ALL_STATE && attended)
        record = BK_NONSEL_ATTEND;
    else
        record = evenRow ? BK_NONSEL_EVEN : BK_NONSEL_ODD;
    const BkColors& colours = m_BkColors[record];
    c1 = colours.m_nTopStart;
    c2 = colours.m_nTopEnd;
    c3 = colours.m_nBottomStart;
    c4 = colours.m_nBottomEnd;
}

unsigned UItemColorGenerator::GetFontColor(bool selected, int focus, bool attended)
{
    if (m_eStyle == SUPPORT_ALL_STATE && selected)
        return m_nFontColors[focus != 0 ? TEXT_SEL_FOCUS : TEXT_SEL_NONFOCUS];
    // Attention still counts here in every style, unlike in GetBKColor: outside SUPPORT_ALL_STATE
    // a selected, attended row gets the attention font on an odd or even row background.
    return m_nFontColors[attended ? TEXT_ATTEND : TEXT_NORMAL];
}

unsigned UItemColorGenerator::GetBorderColor()
{
    return m_nBorderColor;
}

void UItemColorGenerator::SetColorGeneratorStyle(SUPPORT_STATE style)
{
    // The colours are not read again; the new style simply applies to every later query on this
    // object.
    m_eStyle = style;
}
