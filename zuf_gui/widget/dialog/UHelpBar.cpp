#include "UHelpBar.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UException.h"
#include "UPainter.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

namespace
{
// The mail that tells the parent the bar's caption changed.
constexpr int kHelpBarCaptionChanged = 0x1002073;
} // namespace

UHelpBar::UHelpBar(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), mLastScrollingIndex(0), mStartOffset(0), mFontColor(0)
{
    SetTextFont("HelpBar");
    SetUiStyle(static_cast<UUIStyleType>(1));
    SetBorderStyle(0, 0);
    SetTransparentToParent(true);
    SetTextAlign(Align_Left, Align_VCenter);
    const int indent = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("SysHelpBarIndent", 0);
    SetTextHMargin(static_cast<short>(indent), -1);
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    mFontColor = group != nullptr ? group->GetSysColor("HELPBAR_FONT") : 0u;
}

UHelpBar::~UHelpBar() = default;

void UHelpBar::SetCaption(const UString& caption)
{
    UWidget::SetCaption(caption);
    mLastScrollingIndex = 0;
    mStartOffset = 0;
    MailToParent(kHelpBarCaptionChanged, reinterpret_cast<long long>(this));
}

void UHelpBar::SetCaption(const char* caption)
{
    SetCaption(UString(caption != nullptr ? caption : ""));
}

void UHelpBar::SetScrollPosition(int firstShown, int startOffset)
{
    mLastScrollingIndex = firstShown;
    mStartOffset = startOffset;
    Repaint();
}

void UHelpBar::PaintCaption(UPainter* painter)
{
    const UString& caption = GetCaptionImp();
    if (painter == nullptr || caption.IsEmpty())
        return;
    const int size = static_cast<int>(caption.Length());
    // The report carries the expression exactly as written here.
    // clang-format off
    ZUF_ASSERT(size>mLastScrollingIndex && 0<=mLastScrollingIndex);
    // clang-format on
    // A first character outside the caption would read past it.
    if (mLastScrollingIndex < 0 || mLastScrollingIndex >= size)
        return;
    if (GetTextFont() != nullptr)
        painter->SetFont(GetTextFont());
    const UPoint posi = GetTextPosi(caption);
    const int x = posi.GetX() - GetPosi()->GetX() + mStartOffset;
    const int y = posi.GetY() - GetPosi()->GetY();
    painter->WriteString(x, y, caption.CStr() + mLastScrollingIndex, size - mLastScrollingIndex);
}
