#include "UTouchpadPanelParamItem.h"

#include "UGestureInfo.h"
#include "UMessage.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// Flag bits of a gesture record: its first and its last event.
constexpr int32_t kGestureBegin = 0x1;
constexpr int32_t kGestureEnd = 0x2;
// The entry's width is cut into this many steps.
constexpr int kStepsPerWidth = 10;
} // namespace

UTouchpadPanelParamItem::UTouchpadPanelParamItem(UObject* parent, int id, long long itemId,
                                                 const UParamToStr* toStr, UMenuItemFuncDel* del)
    : UMenuParamItem(parent, id, itemId, toStr, del)
{
}

UTouchpadPanelParamItem::~UTouchpadPanelParamItem() = default;

void UTouchpadPanelParamItem::TPGesture(UMessage* msg)
{
    const auto* info =
        msg != nullptr ? reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    if (info != nullptr)
    {
        const int dx = info->CurX - info->PrevX;
        const int dy = info->CurY - info->PrevY;
        if ((info->Flags & (kGestureBegin | kGestureEnd)) != 0)
        {
            m_nDragDistance = 0;
        }
        else if (std::abs(dx) > std::abs(dy))
        {
            const bool sameWay = m_nDragDistance != 0 && (m_nDragDistance < 0) == (dx < 0);
            m_nDragDistance = sameWay ? m_nDragDistance + dx : dx;
            // A step of 0 would step on every move and leave nothing to keep
            // the remainder of: such a narrow entry does not step.
            const int step = GetWidth() / kStepsPerWidth;
            if (step > 0 && (m_nDragDistance >= step || m_nDragDistance <= -step))
            {
                OnCommand(MenuCommand_Mouse, m_nDragDistance > 0 ? 1 : -1);
                m_nDragDistance %= step;
            }
        }
    }
    UMenuParamItem::TPGesture(msg);
}
