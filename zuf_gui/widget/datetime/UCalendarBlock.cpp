/*
 * Draws one calendar cell and passes its clicks to the parent. Paint asks GetBlockColors and
 * GetPasteImgName for the present look, lays the image down first and centres the caption over it.
 * Both lookups rank selection above pressed and pressed above hovered, so text colour and image
 * agree. Mouse enter and leave only repaint, after the base class has handled the event.
 */
#include "UCalendarBlock.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UPainter.h"

#include <string>

UCalendarBlock::UCalendarBlock(UObject* parent, int id, short x, short y, short width, short height, BlockKind kind)
    : UWidget(parent, id, x, y, width, height), m_nValue(0), m_bOutOfRange(false), m_bSelected(false), m_eKind(kind)
{
}

UCalendarBlock::~UCalendarBlock() = default;

unsigned UCalendarBlock::RoleColor(const char* role)
{
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(role) : 0u;
}

void UCalendarBlock::GetBlockColors(unsigned& font, unsigned& background)
{
    // The first match wins: a selected cell keeps its selected colours while hovered, and an
    // out-of-range cell reads DISABLE only when neither pressed nor hovered. With the default
    // prefix a hovered cell reads CALENDAR_FLOAT_FONT and CALENDAR_FLOAT_BACKGROUND.
    const char* prefix = "NORMAL";
    const UWidgetState state = GetWidgetState();
    if (m_bSelected)
        prefix = "SELECTED";
    else if (state == STATE_SINK)
        prefix = "SINK";
    else if (state == STATE_FLOAT)
        prefix = "FLOAT";
    else if (m_bOutOfRange)
        prefix = "DISABLE";
    LookColors(prefix, font, background);
}

void UCalendarBlock::LookColors(const char* look, unsigned& font, unsigned& background) const
{
    font = RoleColor((m_RolePrefix + look + "_FONT").c_str());
    background = RoleColor((m_RolePrefix + look + "_BACKGROUND").c_str());
}

const char* UCalendarBlock::StatePasteImg()
{
    if (m_bSelected)
        return "Dialog_Calendar_Block_Active";
    const UWidgetState state = GetWidgetState();
    if (state == STATE_SINK)
        return "Dialog_Calendar_Block_Press";
    if (state == STATE_FLOAT)
        return "Dialog_Calendar_Block_Float";
    return nullptr;
}

const char* UCalendarBlock::GetPasteImgName()
{
    return StatePasteImg();
}

void UCalendarBlock::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    unsigned font = 0;
    unsigned background = 0;
    GetBlockColors(font, background);
    const char* paste = GetPasteImgName();
    if (paste != nullptr && *paste != '\0')
        painter->PaintImg(GetWidth(), GetHeight(), paste, nullptr);
    const char* visible = GetVisibleCaption();
    // Without a caption the cell shows its number, so value 7 is drawn as "7".
    const UString text(visible != nullptr && *visible != '\0' ? visible : std::to_string(m_nValue).c_str());
    ZUF_ASSERT(text.Length());
    UFontDescriptor* descriptor = GetTextFont();
    if (descriptor == nullptr)
        return;
    painter->SetFont(descriptor);
    painter->SetPenColor(font);
    const int width = descriptor->GetStringDim(text).width;
    const int x = (GetWidth() - width) / 2;
    const int y = (GetHeight() - descriptor->MaxGlyphHeight()) / 2;
    // Only the characters that end within the user area are drawn.
    const int room = UserAreaWidth() - x;
    // Ever longer prefixes are measured until one exceeds the room. With cell and user area 40
    // wide and a text of 60, x is -10 and room is 50, so the characters ending within the first 50
    // are drawn.
    int fit = 0;
    for (int n = 1; n <= text.Length(); ++n)
    {
        if (descriptor->GetStringDim(text, n).width > room)
            break;
        fit = n;
    }
    painter->WriteString(x, y, text, fit);
}

void UCalendarBlock::OnMouseIn(UMessage* msg)
{
    UWidget::OnMouseIn(msg);
    Repaint();
}

void UCalendarBlock::OnMouseOut()
{
    UWidget::OnMouseOut();
    Repaint();
}

void UCalendarBlock::MouseLBDown(UMessage* msg)
{
    RequestToParent(REQ_BLOCK_CLICKED, 0, reinterpret_cast<long long>(this));
    UWidget::MouseLBDown(msg);
}
