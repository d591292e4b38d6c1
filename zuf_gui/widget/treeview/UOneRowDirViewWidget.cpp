/*
 * Shows a directory as a single column of names. InitView picks a filter for the mode and installs
 * a one-column model on it; InitHeader titles that column and switches to single selection. In
 * that mode a press first expands or collapses the row under it and then selects it, while in
 * other modes the base directory view handles the press.
 */
#include "UOneRowDirViewWidget.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UMessage.h"
#include "UOneRowDirModel.h"
#include "UTreeViewItem.h"
#include "UVariant.h"

#include <cstdint>

namespace
{
// Gesture bits that end the attended row.
constexpr uint32_t kGestureEndsAttention = 2 | 4;
} // namespace

UOneRowDirViewWidget::UOneRowDirViewWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UDirViewWidget(parent, id, x, y, width, height, RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad))
{
    SetTextFont("TouchPadDirView");
}

UOneRowDirViewWidget::~UOneRowDirViewWidget() = default;

void UOneRowDirViewWidget::InitView(int mode, const char* path, int columns, const short* widths)
{
    UDirFilter* filter = FilterForMode(mode);
    if (filter != nullptr)
        InstallModel(new UOneRowDirModel(this, filter, true), path, columns, widths);
}

void UOneRowDirViewWidget::InitHeader(int columns, const short* widths)
{
    if (columns != 1)
        UException::Assert("1 == cell_num", "", __FILE__, __LINE__);
    if (GetModel() != nullptr)
    {
        UVariant title(NLSTranslate(const_cast<char*>("File Name")));
        GetModel()->SetHeaderData(0, static_cast<UOrientation>(0), title, TextRole);
    }
    CreateHeader(columns, widths);
    SetSelectionMode(SingleSelection);
    SetColumnContentMargin(2);
}

void UOneRowDirViewWidget::MouseLBDown(UMessage* msg)
{
    if (GetSelectionMode() != SingleSelection)
    {
        UDirViewWidget::MouseLBDown(msg);
        return;
    }
    // The item view's own press: no drag selection follows.
    UAbstractItemView::MouseLBDown(msg);
    // The high half of LParam is a signed 16-bit y, so 0xFFF0 reads as -16 rather than 65520.
    const int y = static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF);
    const int p = ViewItemAt(y - GetPosi()->GetY());
    const int toggled = ToggleExpand(p);
    if (toggled != 0)
        MailToParent(MAIL_EXPANSION_TOGGLED, static_cast<short>(toggled == 1 ? 1 : 0),
                     reinterpret_cast<long long>(&ViewItems()[static_cast<size_t>(p)]));
    if (GetSelectionModel() == nullptr || !IsSelectable())
        return;
    if (p < 0)
    {
        // The parent hears that no row was hit before the selection is cleared.
        MailToParent(MAIL_NOTHING_HIT, 0, 0);
        GetSelectionModel()->Clear(true);
        return;
    }
    SetCurItem(p, true, true, true);
}

void UOneRowDirViewWidget::TPGesture(UMessage* msg)
{
    const auto* record = reinterpret_cast<const uint32_t*>(msg != nullptr ? msg->LParam : 0);
    // Both bits must be set: 6 and 7 pass, 2 or 4 alone does not. The attended row goes before the
    // base class handles the gesture.
    if (record != nullptr && (record[0] & kGestureEndsAttention) == kGestureEndsAttention)
        SetAttendedViewItem(-1);
    UDirViewWidget::TPGesture(msg);
}
