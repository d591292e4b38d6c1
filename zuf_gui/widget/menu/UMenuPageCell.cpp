#include "UMenuPageCell.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UGuiLogger.h"
#include "UIconLib.h"
#include "ULayoutInfoFile.h"
#include "UMenuPagePanel.h"

#include <string>

namespace
{
const char* TipOf(UPageType type)
{
    switch (type)
    {
    case Page_Top:
        return "Go Top";
    case Page_Previous:
        return "Prev. Pg";
    case Page_Next:
        return "Next Pg";
    case Page_Bottom:
        return "Go Bottom";
    }
    return nullptr;
}

const char* IconPartOf(UPageType type)
{
    switch (type)
    {
    case Page_Top:
        return "Top_";
    case Page_Previous:
        return "PreviousItem_";
    case Page_Next:
        return "NextItem_";
    case Page_Bottom:
        return "Bottom_";
    }
    return nullptr;
}

const char* StatePartOf(int state)
{
    switch (state)
    {
    case UWidget::STATE_DISABLE:
        return "Invalid";
    case UWidget::STATE_FLOAT:
        return "Float";
    case UWidget::STATE_SINK:
        return "Normal_Press";
    default:
        return "Normal";
    }
}
} // namespace

UMenuPageCell::UMenuPageCell(UMenuPagePanel* panel, int id, UPageType type) : UAbstractPageItem(panel, id, type)
{
    SetHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("Menu_PageItem_Height")));
    if (const char* tip = TipOf(type))
        SetTip(NLSTranslate(const_cast<char*>(tip)));
    else
        UException::Assert("false", "", __FILE__, __LINE__);
    SetTipEnable(true);
    SetTransparentToParent(true);
}

UMenuPageCell::~UMenuPageCell() = default;

void UMenuPageCell::MouseLBUp(UMessage* msg)
{
    // Only a press that began on this cell turns the page.
    if (!BeMouseLBDown())
        return;
    OnCommand(MenuCommand_Mouse, 0);
    UAbstractPageItem::MouseLBUp(msg);
    Repaint();
    UGuiLogger::LogUI("Menu Select", GetDescription().CStr());
}

const char* UMenuPageCell::GetIconName()
{
    static std::string s_Name;
    const char* typePart = IconPartOf(GetPageDir());
    if (typePart == nullptr)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return nullptr;
    }
    s_Name = "LCD_Menu_Icon_";
    s_Name += typePart;
    s_Name += StatePartOf(GetWidgetState());
    return s_Name.c_str();
}

const UImage* UMenuPageCell::GetIcon()
{
    const char* name = GetIconName();
    return name != nullptr ? UIconLib::Instance()->LoadIcon(UString(name), false) : nullptr;
}
