/*
 * Paints a dialog title in two layers, a background and then the caption on top of it. PaintEvent
 * tries the banner only for a full-screen title and falls back to the gradient when PaintBanner
 * reports failure. It passes the same full-screen flag on to PaintTitleCaption, where it also
 * decides the alignment. The helpers draw through the inherited m_pPainter without testing it, so
 * they rely on the check in PaintEvent.
 */
#include "UDialogTitleUIDelegate.h"

#include "UBorderProperty.h"
#include "UDelegateOnceValues.h"
#include "UDialogTitle.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "UPoint.h"

#include <new>

UDialogTitleUIDelegate::UDialogTitleUIDelegate() = default;

UDialogTitleUIDelegate::~UDialogTitleUIDelegate() = default;

UGraphObject* UDialogTitleUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                             UCtrlAbstractFactory*)
{
    return new (std::nothrow) UDialogTitle(parent, id, x, y, width, height);
}

void UDialogTitleUIDelegate::PaintEvent(UGraphObject* target)
{
    UDialogTitle* title = dynamic_cast<UDialogTitle*>(target);
    if (title == nullptr || m_pPainter == nullptr)
        return;
    const bool fullScreen = title->BeFullScr();
    // PaintBanner draws as well as answers, so the short circuit keeps it from running for a title
    // that does not fill the screen.
    if (!fullScreen || !PaintBanner())
        PaintGradient(title);
    PaintTitleCaption(title, fullScreen);
}

bool UDialogTitleUIDelegate::PaintBanner()
{
    const std::string name = ImageInfoName("Dialog_Background_Topbanner_Key");
    UIconLib* icons = UIconLib::Instance();
    const UImage* banner = icons->LoadIcon(UString(name.c_str()), false);
    // Without the name the library hands out its error picture, which
    // must not stand in for the banner.
    if (!icons->ValidImage(banner))
        return false;
    m_pPainter->CopyPicture(0, 0, banner, 0);
    return true;
}

void UDialogTitleUIDelegate::PaintGradient(UDialogTitle* title)
{
    const bool focused = title->GetFocusState() != 0;
    const unsigned start = SysRoleColour(focused ? "DIALOGTITLE_NORMAL_BACKGROUND_START"
                                                 : "DIALOGTITLE_NONFOCUS_BACKGROUND_START");
    const unsigned end =
        SysRoleColour(focused ? "DIALOGTITLE_NORMAL_BACKGROUND_END" : "DIALOGTITLE_NONFOCUS_BACKGROUND_END");
    m_pPainter->FillLinearGradientRect(0, 0, static_cast<short>(title->GetWidth()),
                                       static_cast<short>(title->GetHeight()), start, end, Vertical);
}

void UDialogTitleUIDelegate::PaintTitleCaption(UDialogTitle* title, bool fullScreen)
{
    const char* text = title->GetCaption();
    if (text == nullptr || *text == '\0')
        return;
    const UString caption(text);
    // The text position and the title position share one coordinate system, while the painter
    // works from the title's own corner: text at 105 in a title at 100 is written at y 5.
    const int y = title->GetTextPosi(caption).GetY() - title->GetPosi()->GetY();
    const int w = title->GetWidth();
    int x = 0;
    // A full-screen title uses the left margin whatever the alignment switch says.
    if (fullScreen || LayoutIntNow("DIALOG_TITLE_ALIGN_HCENTER") != 1)
    {
        x = UDelegateOnceValues::Instance()->LayoutInt("DlgTitleCapLeftMargin");
    }
    else
    {
        UFontDescriptor* font = title->GetTextFont();
        const int textWidth = font != nullptr ? font->GetStringDim(caption).width : 0;
        // A text 80 wide in a title 200 wide starts at 60; one 240 wide starts at -20. Without a
        // font the width counts as 0 and the text starts in the middle.
        x = (w - textWidth) / 2;
    }
    m_pPainter->SetPenColor(InfoColour("DialogTitleCaptionColor0"));
    m_pPainter->WriteString(x, y, w, caption);
    // Drawn second, so this colour covers the first wherever the two copies overlap.
    m_pPainter->SetPenColor(InfoColour("DialogTitleCaptionColor1"));
    m_pPainter->WriteString(x, y + 1, w, caption);
}
