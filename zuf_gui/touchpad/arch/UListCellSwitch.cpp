#include "UListCellSwitch.h"

#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UListCellIcons.h"
#include "UImage.h"
#include "UListView.h"
#include "UPainter.h"

#include <cstring>

UListCellSwitch::UListCellSwitch(UListItem* item) : UListCell(item)
{
}

UListCellSwitch::~UListCellSwitch() = default;

void UListCellSwitch::MouseLBDown(short x, short y, short width, short height, UMessage* msg)
{
    UListCell::MouseLBDown(x, y, width, height, msg);
    m_bSwitchOn = !m_bSwitchOn;
}

void UListCellSwitch::Paint(short x, short y, short width, UPainter* painter, unsigned fontColour, unsigned)
{
    UListView* view = GetListView();
    if (painter == nullptr || view == nullptr)
        return;
    const int rowHeight = view->GetItemHeight();
    const char* text = GetText();
    UFontDescriptor* font = view->GetTextFont();
    if (text != nullptr && *text != '\0' && font != nullptr)
    {
        painter->SetFont(font);
        painter->SetPenColor(fontColour);
        painter->WriteString(x, y + (rowHeight - font->MaxGlyphHeight()) / 2, text, static_cast<int>(std::strlen(text)));
    }
    const UString name(m_bSwitchOn ? "Touchpanel_Button_Switch_Open" : "Touchpanel_Button_Switch_OpenClose");
    const UImage* icon = UIconLib::Instance()->LoadIcon(name, true);
    if (icon != nullptr)
        painter->CopyPicture(x + width - icon->Width(), y + (rowHeight - icon->Height()) / 2, icon,
                             list_cell_icons::MaskColour(name, true));
}
