#include "UWidgetUIDelegate.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorInfoFile.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"
#include "UWidget.h"
#include "UWidgetUIInfoLib.h"
#include "UZufGuiConfigManager.h"

UWidgetUIDelegate::UWidgetUIDelegate() = default;

UWidgetUIDelegate::UWidgetUIDelegate(const UWidgetUIDelegate& other) = default;

UWidgetUIDelegate& UWidgetUIDelegate::operator=(const UWidgetUIDelegate& other) = default;

UWidgetUIDelegate::~UWidgetUIDelegate() = default;

void UWidgetUIDelegate::Paint(UPainter* painter, UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    InitPainter(painter, widget);
    // A refused painter or target leaves nothing to paint with: painting
    // on would draw through the painter of an earlier widget.
    if (painter == nullptr || widget == nullptr)
    {
        m_pPainter = nullptr;
        return;
    }
    PaintEvent(target);
}

void UWidgetUIDelegate::InitPainter(UPainter* painter, UWidget* target)
{
    if (painter == nullptr || target == nullptr)
    {
        ZUF_ASSERT(painter&&target);
        m_pPainter = nullptr;
        return;
    }
    m_pPainter = painter;
    UFontDescriptor* font = target->GetTextFont();
    if (font != nullptr)
        font->UpdateFontDriver();
    m_pPainter->SetFont(font);
}

void UWidgetUIDelegate::PaintEvent(UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    if (widget == nullptr)
        return;
    PaintBkGround(widget);
    PaintCaption(widget);
    PaintBorder(widget, true, true, true, true);
}

void UWidgetUIDelegate::InitWidget(UGraphObject* target, UUIStyleType style)
{
    ZUF_ASSERT(target);
    if (target == nullptr)
        return;
    target->SetUiStyle(style);
}

UGraphObject* UWidgetUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                        UCtrlAbstractFactory*)
{
    return new UWidget(parent, id, x, y, width, height);
}

const char* UWidgetUIDelegate::GetFolderFileName(int type, UWidgetState state, const UGraphObject*)
{
    return UWidgetUIInfoLib::Instance()->GetUIInfo(type, state).m_strImgName.c_str();
}

namespace
{
// The colour of one of the roles of the widget's skin entry, in the colour
// group of its style; 0 without a group (reported by GetColorGroup).
unsigned WidgetRoleColour(UColorGroup* group, UWidget* target, const UString UUiInfo::*role)
{
    if (group == nullptr)
        return 0;
    const UUiInfo& info = UWidgetUIInfoLib::Instance()->GetUIInfo(target->GetType(), target->GetWidgetState());
    return group->GetSysColor(info.*role);
}
} // namespace

unsigned UWidgetUIDelegate::GetBkGroundColor(UWidget* target)
{
    return WidgetRoleColour(GetWidgetColorGroup(target), target, &UUiInfo::m_strBkGroundRole);
}

unsigned UWidgetUIDelegate::GetFontColor(UWidget* target)
{
    return WidgetRoleColour(GetWidgetColorGroup(target), target, &UUiInfo::m_strFontRole);
}

unsigned UWidgetUIDelegate::GetBorderColor(UWidget* target)
{
    return WidgetRoleColour(GetWidgetColorGroup(target), target, &UUiInfo::m_strLUBorderRole);
}

UColorGroup* UWidgetUIDelegate::GetWidgetColorGroup(UWidget* target)
{
    return GetColorGroup(target->GetUIStyleType());
}

unsigned UWidgetUIDelegate::RoleColour(UWidget* target, const char* role)
{
    UColorGroup* group = GetWidgetColorGroup(target);
    return group != nullptr ? group->GetSysColor(UString(role)) : 0;
}

unsigned UWidgetUIDelegate::SysRoleColour(const char* role)
{
    UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(UString(role)) : 0;
}

unsigned UWidgetUIDelegate::InfoColour(const char* key)
{
    return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue(key));
}

std::string UWidgetUIDelegate::ImageInfoName(const char* key)
{
    UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
    return info != nullptr ? std::string(info->GetImageName(key).CStr()) : std::string();
}

int UWidgetUIDelegate::LayoutIntNow(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

bool UWidgetUIDelegate::IsImgPasteUiStyle()
{
    return true;
}

void UWidgetUIDelegate::PaintBkGround(UWidget* target)
{
    if (target->GetTransparentToParent() && !target->GetForcePaintBackGround())
        return;
    const char* image = target->GetPasteImgName();
    if (image != nullptr && image[0] != '\0')
    {
        m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), image, nullptr);
        return;
    }
    PaintBkGround(target, GetBkGroundColor(target));
}

void UWidgetUIDelegate::PaintBkGround(UWidget* target, unsigned colour)
{
    if (target->GetTransparentToParent())
        return;
    m_pPainter->SetBrushColor(colour);
    m_pPainter->FillRectangle(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
}

void UWidgetUIDelegate::PaintCaption(UWidget* target)
{
    if (target->GetCaptionShowMode() == 0)
        PaintSingleLineTextCaption(target);
    else
        PaintMultiLineTextCaption(target);
}

void UWidgetUIDelegate::PaintSingleLineTextCaption(UWidget* target)
{
    const char* caption = target->GetVisibleCaption();
    if (caption == nullptr || caption[0] == '\0')
        return;
    m_pPainter->SetPenColor(GetFontColor(target));
    const UString text(caption);
    const UPoint textPosi = target->GetTextPosi(text);
    const UPoint* posi = target->GetPosi();
    const int x = textPosi.GetX() - posi->GetX();
    const int y = textPosi.GetY() - posi->GetY();
    const bool fits = m_pPainter->WriteString(x, y, target->UserAreaWidth(), caption);
    target->SetMouseHabitatCaptionCanBeDisplayComplete(fits);
}

void UWidgetUIDelegate::PaintMultiLineTextCaption(UWidget* target)
{
    const char* caption = target->GetVisibleCaption();
    if (caption == nullptr || caption[0] == '\0')
        return;
    m_pPainter->SetPenColor(GetFontColor(target));
    const int left = target->GetTextLeftMargin();
    const int right = target->GetTextRightMargin();
    const int v = target->GetTextVMargin();
    m_pPainter->WriteText(left, v, target->GetWidth() - right - left, target->GetHeight() - 2 * v, caption, 0,
                          target->GetTextHAlign(), target->GetTextVAlign());
}

void UWidgetUIDelegate::PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right)
{
    const unsigned colour = GetBorderColor(target);
    PaintBorder(target, colour, colour, top, bottom, left, right);
}

void UWidgetUIDelegate::PaintBorder(UWidget* target, unsigned luColour, unsigned rdColour, bool top, bool bottom,
                                    bool left, bool right)
{
    if (!target->GetHasBorder())
        return;
    m_pPainter->FullMode();
    const int r = target->GetWidth() - 1;
    const int b = target->GetHeight() - 1;
    const int belowTop = top ? 1 : 0;
    const int aboveBottom = bottom ? 1 : 0;
    // The thickness is asked again after every ring, as a delegate that
    // changes it while painting expects.
    for (int i = 0; i < target->GetBorderThickness(); ++i)
    {
        m_pPainter->SetPenColor(luColour);
        if (top)
            m_pPainter->WriteHLine(i, r - i, i);
        if (left)
            m_pPainter->WriteVLine(i, i + belowTop, b - i);
        m_pPainter->SetPenColor(rdColour);
        if (bottom)
            m_pPainter->WriteHLine(i, r - i, b - i);
        if (right)
            m_pPainter->WriteVLine(r - i, i + belowTop, b - aboveBottom - i);
    }
    m_pPainter->NormalMode();
}

void UWidgetUIDelegate::PaintCornerBorder(UWidget* target, unsigned luColour, unsigned rdColour, bool top,
                                          bool bottom, bool left, bool right)
{
    if (!target->GetHasBorder())
        return;
    m_pPainter->FullMode();
    m_pPainter->SetPenColor(luColour);
    const URect rect(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
    UBorderProperty prop;
    prop.top = top;
    prop.bottom = bottom;
    prop.left = left;
    prop.right = right;
    prop.topLeft = target->GetCornerEnable(Corner_TopLeft);
    prop.topRight = target->GetCornerEnable(Corner_TopRight);
    prop.bottomLeft = target->GetCornerEnable(Corner_BottomLeft);
    prop.bottomRight = target->GetCornerEnable(Corner_BottomRight);
    m_pPainter->PaintCornerRectBorder(&rect, static_cast<short>(target->GetCornerLongRadius()),
                                      static_cast<short>(target->GetCornerShortRadius()), luColour, rdColour, prop,
                                      true, false);
    m_pPainter->NormalMode();
}

void UWidgetUIDelegate::PaintImgByName(UWidget* target, const std::string& name, bool)
{
    const char* image = name.empty() ? "Not_Found" : name.c_str();
    m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), image, nullptr);
}

bool UWidgetUIDelegate::MouseHabitatCaptionCanBeDisplayComplete(UWidget* target)
{
    const UWidget* p_target = target;
    ZUF_ASSERT(p_target);
    if (p_target == nullptr)
        return true;
    UFontDescriptor* p_font = target->GetTextFont();
    ZUF_ASSERT(p_font);
    if (p_font == nullptr)
        return true;
    UString caption;
    target->GetMouseHabitatCaption(caption);
    if (caption.IsEmpty())
        return true;
    const int width = p_font->GetStringDim(caption).width;
    if (width < 1)
        return true;
    return width <= target->UserAreaWidth();
}
