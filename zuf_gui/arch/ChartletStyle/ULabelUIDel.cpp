#include "ULabelUIDel.h"

#include "UColorGroup.h"
#include "UDIB.h"
#include "UException.h"
#include "UFollowWidgetDisplayData.h"
#include "UFontManager.h"
#include "UImage.h"
#include "UImageManager.h"
#include "ULabel.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"
#include "RudevUrudev.h"
#include "USharedImage.h"

#include <algorithm>
#include <new>

ULabelUIDel::ULabelUIDel() = default;

ULabelUIDel::ULabelUIDel(const ULabelUIDel& other) = default;

ULabelUIDel& ULabelUIDel::operator=(const ULabelUIDel& other) = default;

ULabelUIDel::~ULabelUIDel() = default;

unsigned ULabelUIDel::GetFontColor(UWidget* target)
{
    if (target == nullptr)
        return UWidgetUIDelegate::GetFontColor(target);
    const UWidgetState state = target->GetWidgetState();
    const bool storage = state == STATE_STORAGE_NORMAL || state == STATE_STORAGE_DISABLE ||
                         state == STATE_STORAGE_FLOAT;
    UWidget* lead = target->GetLeadDisplayWidget();
    if (storage || lead == nullptr)
        return UWidgetUIDelegate::GetFontColor(target);
    return lead->GetFollowWidgetDisplayData().GetFontColor();
}

UGraphObject* ULabelUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                  UCtrlAbstractFactory*)
{
    ULabel* label = new (std::nothrow) ULabel(parent, id, x, y, width, height);
    if (label != nullptr)
        label->SetTransparentToParent(true);
    return label;
}

void ULabelUIDel::InitPainter(UPainter* painter, UWidget* target)
{
    ZUF_ASSERT(painter&&target);
    if (painter == nullptr || target == nullptr)
    {
        // Nothing of an earlier paint may be used by this one.
        m_pPainter = nullptr;
        return;
    }
    m_pPainter = painter;
    UWidget* lead = target->GetLeadDisplayWidget();
    UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
    if (lead != nullptr && fonts != nullptr)
    {
        const UString fontName = lead->GetFollowWidgetDisplayData().GetFontName();
        if (!fontName.IsEmpty())
        {
            fonts->InstallFont(fontName.CStr(), &m_FollowFont, false);
            m_pPainter->SetFont(&m_FollowFont);
            return;
        }
    }
    m_pPainter->SetFont(target->GetTextFont());
}

void ULabelUIDel::PaintEvent(UGraphObject* target)
{
    PaintLabel(dynamic_cast<UWidget*>(target));
}

void ULabelUIDel::PaintMultiTextCaption(UWidget* target)
{
    PaintMultiLineTextCaption(target);
}

void ULabelUIDel::PaintLabel(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* paste = target->GetPasteImgName();
    if (paste == nullptr || *paste == '\0')
        PaintBkGround(target, RoleColour(target, "LABEL_NORMAL_BACKGROUND"));
    else if (!target->GetTransparentToParent())
        m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), paste, nullptr);
    PaintLabelPicture(target, false);
    if (target->GetCaptionShowMode() != 0)
        PaintMultiTextCaption(target);
    else
        PaintCaption(target);
}

void ULabelUIDel::PaintLabelPicture(UWidget* target, bool centreVertically)
{
    ULabel* label = dynamic_cast<ULabel*>(target);
    if (label == nullptr)
        return;
    const UPoint at = label->GetIconPosi();
    const unsigned mask = label->GetMaskColor();
    if (const UImage* image = label->GetImage())
    {
        const int y = centreVertically ? (label->GetHeight() - image->Height()) / 2 : at.GetY();
        m_pPainter->CopyPicture(at.GetX(), y, image, mask);
        return;
    }
    if (const UDIB* bitmap = label->GetDib())
    {
        const USharedImage picture = UImageManager::Instance().GetTemporaryImage(*bitmap);
        m_pPainter->CopyPicture(at.GetX(), at.GetY(), &*picture, mask);
    }
}

void ULabelUIDel::PaintIndentedMultiTextCaption(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* caption = target->GetVisibleCaption();
    if (caption == nullptr || *caption == '\0')
        return;
    m_pPainter->SetPenColor(GetFontColor(target));
    const int x = target->GetTextPosi(UString(caption)).GetX() - target->GetPosi()->GetX();
    m_pPainter->WriteText(x, 2, target->UserAreaWidth(), target->GetHeight() - 4, caption, 0,
                          target->GetTextHAlign(), target->GetTextVAlign());
}

bool ULabelUIDel::CaptionFocusRect(UWidget* target, int extraWidth, bool wholeHeight, URect& out)
{
    const char* caption = target->GetCaption();
    if (caption == nullptr || *caption == '\0')
        return false;
    const UPoint text = target->GetTextPosi(UString(caption));
    const int x0 = text.GetX() - target->GetPosi()->GetX();
    const int right = x0 + target->CaptionWidth() + extraWidth;
    if (wholeHeight)
    {
        out = URect(x0, 0, right, target->GetHeight());
        return true;
    }
    const int y0 = text.GetY() - target->GetPosi()->GetY();
    const int m = y0 < 1 ? 0 : std::min(y0, 3);
    const UFontDescriptor* font = target->GetTextFont();
    const int glyphHeight = font != nullptr ? font->MaxGlyphHeight() : 0;
    out = URect(x0, y0 - m, right, y0 + glyphHeight + m);
    return true;
}
