#include "UMXDialogTitleUIDelegate.h"

#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMXDialogtTitle.h"
#include "UPainter.h"

#include <cstring>
#include <new>

UMXDialogTitleUIDelegate::UMXDialogTitleUIDelegate() = default;

UMXDialogTitleUIDelegate::~UMXDialogTitleUIDelegate() = default;

UGraphObject* UMXDialogTitleUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                               UCtrlAbstractFactory*)
{
    return new (std::nothrow) UMXDialogtTitle(parent, id, x, y, width, height);
}

void UMXDialogTitleUIDelegate::PaintEvent(UGraphObject* target)
{
    UDialogTitle* title = dynamic_cast<UDialogTitle*>(target);
    if (title == nullptr || m_pPainter == nullptr)
    {
        return;
    }
    UDelegateOnceValues* once = UDelegateOnceValues::Instance();
    UFontDescriptor* font = title->GetTextFont();
    const int w = title->GetWidth();
    const int h = title->GetHeight();
    const bool fullScreen = title->BeFullScr();
    if (fullScreen)
    {
        UIconLib* icons = UIconLib::Instance();
        const UImage* logo = icons->LoadIcon(UString("Dialog_Corvane_Logo"), true);
        if (icons->ValidImage(logo))
        {
            UPoint posi = title->GetLogoPosi();
            if (posi.GetX() < 0)
            {
                posi = UPoint(static_cast<short>(w - logo->Width()), static_cast<short>((h - logo->Height()) / 2));
            }
            m_pPainter->CopyPicture(posi.GetX(), posi.GetY(), logo, 0);
            const char* second = title->GetSecondTitle();
            if (second != nullptr && *second != '\0')
            {
                const int textWidth = font != nullptr ? font->GetStringDim(second).width : 0;
                const int x = posi.GetX() - once->LayoutInt("DlgSecondTitleRightMargin") - textWidth;
                m_pPainter->SetPenColor(GetFontColor(title));
                m_pPainter->WriteString(x, 6, second, static_cast<int>(std::strlen(second)));
            }
        }
    }
    m_pPainter->SetPenColor(kRuleColour);
    m_pPainter->WriteHLine(3, w - 6, h - 1);
    const char* caption = title->GetCaption();
    if (caption == nullptr || *caption == '\0')
    {
        return;
    }
    int x = once->LayoutInt("DlgTitleCapLeftMargin");
    if (once->LayoutInt("DIALOG_TITLE_ALIGN_HCENTER") == 1 && !fullScreen)
    {
        const int textWidth = font != nullptr ? font->GetStringDim(caption).width : 0;
        x = (w - textWidth) / 2;
    }
    m_pPainter->SetPenColor(GetFontColor(title));
    m_pPainter->WriteString(x, 9, title->UserAreaWidth(), caption);
}
