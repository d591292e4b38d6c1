#include "UItemImageGenerator.h"

#include "ItemTextColors.h"
#include "RudevUrudev.h"
#include "UDelegateOnceValues.h"
#include "UException.h"

namespace
{
enum
{
    ROW_SEL_FLOAT = 0,
    ROW_SEL = 1,
    ROW_FLOAT = 2,
    ROW_ODD = 3,
    ROW_EVEN = 4,
    TEXT_NORMAL = 4
};
}

UItemImageGenerator* UItemImageGenerator::Instance()
{
    return UDelegateOnceValues::Instance()->Once<UItemImageGenerator>("UItemImageGenerator",
                                                                      [] { return new UItemImageGenerator; });
}

UItemImageGenerator::UItemImageGenerator()
    : m_pImageNames{"Dialog_ListView_Item_Activated_Float", "Dialog_ListView_Item_Activated",
                    "Dialog_ListView_Item_Float", "Dialog_ListView_Item_Normal_ZebraLineDark",
                    "Dialog_ListView_Item_Normal_ZebraLineLight"},
      m_eStyle(SUPPORT_ALL_STATE)
{
    // Before the colour-role file is loaded there is no system group: the
    // colours are then 0 rather than read through a null group.
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    ZUF_ASSERT(group);
    ReadItemTextColors(group, m_nFontColors);
}

const char* UItemImageGenerator::GetImageName(bool selected, int, bool floating, bool evenRow)
{
    if (m_eStyle == SUPPORT_ALL_STATE && (selected || floating))
    {
        if (selected)
            return m_pImageNames[floating ? ROW_SEL_FLOAT : ROW_SEL];
        return m_pImageNames[ROW_FLOAT];
    }
    return m_pImageNames[evenRow ? ROW_EVEN : ROW_ODD];
}

unsigned UItemImageGenerator::GetFontColor(bool selected, int, bool floating)
{
    if (m_eStyle == SUPPORT_ALL_STATE && selected)
        return m_nFontColors[floating ? ROW_SEL_FLOAT : ROW_SEL];
    return m_nFontColors[floating ? ROW_FLOAT : TEXT_NORMAL];
}

void UItemImageGenerator::SetColorGeneratorStyle(SUPPORT_STATE style)
{
    m_eStyle = style;
}
