#include "UMessageBoxLayout.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UBaseDialog.h"
#include "UButton.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UMultiText.h"
#include "USysLayer.h"
#include "UZufGuiConfigManager.h"

UObject* UMessageBoxLayout::Parent()
{
    return static_cast<UObject*>(RudevUrudev::GetSysLayer());
}

int UMessageBoxLayout::Key(const char* key)
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue(key, 0);
}

UMessageBoxLayout UMessageBoxLayout::Read()
{
    UMessageBoxLayout l{};
    l.titleHeight = Key("ZUF_DIALOG_TITLE_HEIGHT");
    l.buttonWidth = Key("ZUF_COMMON_DLG_BUTTON_WIDTH");
    l.buttonHeight = Key("ZUF_COMMON_DLG_BUTTON_HEIGHT");
    l.xMargin = Key("XMarginSpace");
    l.yMargin = Key("YMarginSpace");
    l.buttonGap = Key("XMarginBetweenButtons");
    l.editHeight = Key("MinEditTextHeight");
    return l;
}

const UImage* UMessageBoxLayout::Icon(const char* imageKey, bool required)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName(imageKey) : UString();
    const UImage* icon = name.IsEmpty() ? nullptr : UIconLib::Instance()->LoadIcon(name, true);
    if (icon == nullptr && required)
    {
        UException::Assert("dlg_icon", "", __FILE__, __LINE__);
    }
    return icon;
}

const char* UMessageBoxLayout::Text(const char* text)
{
    return NLSTranslate(const_cast<char*>(text));
}

UMultiText* UMessageBoxLayout::CreateText(UBaseDialog* box, short x, short y, short width, short height,
                                          const char* caption)
{
    UCtrlAbstractFactory* factory = RudevUrudev::GetDlgCtrlFactory();
    UMultiText* text = factory != nullptr ? factory->CreateMultiText(box, -2, x, y, width, height) : nullptr;
    if (text != nullptr)
    {
        text->SetCaption(Text(caption));
        text->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    }
    return text;
}

UButton* UMessageBoxLayout::CreateButton(UBaseDialog* box, int id, short x, short y, short width, short height,
                                         const char* caption)
{
    UCtrlAbstractFactory* factory = box->GetFactory();
    UButton* button = factory != nullptr ? factory->CreateButton(box, id, x, y, width, height) : nullptr;
    if (button != nullptr && caption != nullptr)
    {
        button->SetCaption(Text(caption));
    }
    return button;
}

void UMessageBoxLayout::MakeDefault(UBaseDialog* box, UButton* button)
{
    if (button == nullptr)
    {
        UException::Assert("target", "", __FILE__, __LINE__);
        return;
    }
    box->SetDefaultButton(button);
    if (box->GetFocus() != button)
    {
        button->RequestFocus();
        box->MoveCursorToItemCenter(button);
    }
}
