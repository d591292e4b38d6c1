#include "UMenuItemElemUIdel.h"

#include "UColorGroup.h"
#include "UDelegateOnceValues.h"
#include "UImageInfoFileParser.h"
#include "UMenuElement.h"
#include "UPainter.h"
#include "UWidget.h"
#include "UZufGuiConfigManager.h"

UMenuItemElemUIdel::~UMenuItemElemUIdel() = default;

unsigned UMenuItemElemUIdel::GetFontColor(UWidget* target)
{
    const char* key = nullptr;
    switch (target->GetWidgetState())
    {
    case STATE_NORMAL:
        key = "MenuItemFontColor_Normal";
        break;
    case STATE_DISABLE:
        key = "MenuItemFontColor_Invalid";
        break;
    case STATE_FLOAT:
        key = "MenuItemFontColor_Float";
        break;
    case STATE_SINK:
        key = "MenuItemFontColor_Normal_Press";
        break;
    case STATE_ACTIVE:
    case STATE_SELECTED:
        key = "MenuItemFontColor_Activated";
        break;
    case STATE_SINK_SELECTED:
        key = "MenuItemFontColor_Activated_Press";
        break;
    default:
        return UWidgetUIDelegate::GetFontColor(target);
    }
    return static_cast<unsigned>(UDelegateOnceValues::Instance()->LayoutInt(key));
}

UString UMenuItemElemUIdel::GetBkIconName(UWidget* target)
{
    const char* paste = target->GetPasteImgName();
    if (paste != nullptr && paste[0] != '\0')
        return UString(paste);
    const char* key = "LCD_Menu_Item_Normal_Key";
    switch (target->GetWidgetState())
    {
    case STATE_DISABLE:
        key = "LCD_Menu_Item_Invalid_Key";
        break;
    case STATE_FLOAT:
        key = "LCD_Menu_Item_Float_Key";
        break;
    case STATE_SINK:
        key = "LCD_Menu_Item_Normal_Press_Key";
        break;
    case STATE_ACTIVE:
    case STATE_SELECTED:
        key = "LCD_Menu_Item_Activated_Key";
        break;
    case STATE_SINK_SELECTED:
        key = "LCD_Menu_Item_Activated_Press_Key";
        break;
    default:
        break;
    }
    return UZufGuiConfigManager::GetImageInfoFile()->GetImageName(key);
}

unsigned UMenuItemElemUIdel::GetBkGroundColorByLevel(int level)
{
    const char* key = "ThirdLevelMenuItemBkGroundColor";
    if (level == 1)
        key = "FirstLevelMenuItemBkGroundColor";
    else if (level == 2)
        key = "SecondLevelMenuItemBkGroundColor";
    return static_cast<unsigned>(UDelegateOnceValues::Instance()->LayoutInt(key));
}

unsigned UMenuItemElemUIdel::MenuRoleBackground(UWidget* target)
{
    UColorGroup* group = GetWidgetColorGroup(target);
    return group != nullptr ? group->GetSysColor(UString("MENUITEMELEM_NORMAL_BACKGROUND")) : 0;
}

void UMenuItemElemUIdel::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const auto* element = dynamic_cast<UMenuElement*>(target);
    const int level = element != nullptr ? element->GetLevel() : 0;
    unsigned colour = 0;
    if (level < 2)
    {
        const UString name = GetBkIconName(target);
        if (!name.IsEmpty())
        {
            m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), name.CStr(), nullptr);
            return;
        }
        colour = MenuRoleBackground(target);
    }
    else
    {
        colour = GetBkGroundColorByLevel(level);
        if (colour == 0)
            colour = MenuRoleBackground(target);
    }
    m_pPainter->SetBrushColor(colour);
    m_pPainter->FillRectangle(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
}

void UMenuItemElemUIdel::PaintBorder(UWidget*, bool, bool, bool, bool)
{
}
