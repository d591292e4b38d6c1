#include "USlideBlock.h"

#include "ResUserInfo.h"
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UMouseResApplicant.h"

namespace
{
// The mouse resource manager the block asks for the mouse.
constexpr int kSlideMouseManagerId = 0x100100A;
// Asks the parent for the block's mouse-capture priority.
constexpr int kSlideReqCapturePriority = 0x1002083;
} // namespace

USlideBlock::USlideBlock(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nLastCursorX(0),
      m_nLastCursorY(0),
      m_pMouseApplicant(nullptr),
      m_bVertical(false),
      m_nParentBkColor(0),
      m_nMinCursorPosi(0),
      m_nMaxCursorPosi(0),
      m_nGrabOffset(0)
{
    if (const UColorGroup* group = RudevUrudev::GetSysColorGroup())
        m_nParentBkColor = group->GetSysColor("SCROLLBAR_NORMAL_BACKGROUND");
    m_pMouseApplicant = new UMouseResApplicant(this, kSlideMouseManagerId);
    SetBorderStyle(3, 1);
    SetTransparentToParent(true);
    // A parent that sets any of the upper 16 bits gives a priority in the
    // lower 16.
    const long long answer = RequestToParent(kSlideReqCapturePriority, 0);
    if (((answer >> 16) & 0xFFFF) != 0)
        AdjustCaptureMousePriority(static_cast<short>(answer & 0xFFFF));
}

USlideBlock::~USlideBlock()
{
    delete m_pMouseApplicant;
}

UWidget::UWidgetState USlideBlock::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (m_pMouseApplicant->CapturingResStatus() == RES_USING)
        return STATE_SINK;
    if (GetHasMouse())
        return STATE_FLOAT;
    return STATE_NORMAL;
}
