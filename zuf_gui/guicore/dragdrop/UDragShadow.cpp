#include "UDragShadow.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UDragDropData.h"
#include "UDragShadowDragMoveTimer.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UImage.h"
#include "UMessage.h"
#include "UPainter.h"
#include "ZOrder_Reverse_Iterator.h"

namespace
{
// The layer of the second screen that drag shadows lie on.
constexpr auto kShadowLayer = static_cast<ScreenLayerType>(3);

constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;
constexpr int kGesturePan = 4;

// Calls visit for every object of root's tree, front-most first, until it
// answers true; gives that object.
template <typename Visit> UObject* DragFrontMostFirst(UObjectData* root, Visit visit)
{
    ZOrder_Reverse_Iterator iter = root->RBegin();
    ZOrder_Reverse_Iterator r_end = root->REnd();
    ZUF_ASSERT(*iter != NULL);
    ZUF_ASSERT(*r_end != NULL);
    if (*iter == nullptr)
        return nullptr;
    for (; iter != r_end && *iter != nullptr; ++iter)
    {
        auto* object = static_cast<UObject*>(*iter);
        if (visit(object))
            return object;
    }
    return nullptr;
}
} // namespace

UDragShadow::UDragShadow(UPoint& position, short width, short height, UImage* image, bool onSecondScreen)
    : URectView(nullptr, 0, position.GetX(), position.GetY(), width, height), m_pImage(image),
      m_bOnSecondScreen(onSecondScreen), m_pMoveTimer(new UDragShadowDragMoveTimer(this))
{
    SetTransparentToParent(true);
    if (onSecondScreen)
    {
        UAbstractScreen* screen = RudevUrudev::GetSecondScreen();
        UGraphObject* layer = screen != nullptr ? screen->GetLayer(kShadowLayer) : nullptr;
        ZUF_ASSERT(NULL != layer);
        if (layer != nullptr)
        {
            ResetParent(layer);
            CaptureGestureRes();
        }
    }
    else
    {
        ZUF_ASSERT(false);
    }
    if (UGraphObject* screen = GetScreen())
        m_MoveRegion = screen->GetBoundRect();
}

UDragShadow::~UDragShadow()
{
    delete m_pMoveTimer;
    m_pMoveTimer = nullptr;
    delete m_pImage;
    m_pImage = nullptr;
    delete m_pDragData;
    m_pDragData = nullptr;
}

void UDragShadow::SetDragData(UDragDropData* data)
{
    if (data == m_pDragData)
        return;
    delete m_pDragData;
    m_pDragData = data;
}

bool UDragShadow::HasDragSource() const
{
    return m_pDragData != nullptr && m_pDragData->GetSrcObj() != nullptr;
}

void UDragShadow::Paint(UPainter* painter)
{
    if (painter != nullptr && m_pImage != nullptr)
        painter->CopyPicture(0, 0, m_pImage, 0);
}

void UDragShadow::CaptureGestureRes()
{
    UAbstractScreen* screen = RudevUrudev::GetSecondScreen();
    if (screen != nullptr)
    {
        DragFrontMostFirst(screen, [this](UObject* object) {
            if (!object->IsGraphObject())
                return false;
            auto* graph = static_cast<UGraphObject*>(object);
            if (graph == this || !graph->IsVisible() || graph->GetMouseTransparent() || !graph->HasGesture())
                return false;
            graph->GestureResBeCaptured(this);
            return true;
        });
    }
    SetHasGesture(true);
}

UPoint UDragShadow::GetShadowCenter()
{
    const URect& b = GetBoundRect();
    return UPoint(static_cast<int16_t>(b.Left() + b.Width() / 2), static_cast<int16_t>(b.Top() + b.Height() / 2));
}

UGraphObject* UDragShadow::GetObjAcceptDrops(bool acceptingOnly)
{
    UObjectData* screen = m_bOnSecondScreen ? static_cast<UObjectData*>(RudevUrudev::GetSecondScreen())
                                            : static_cast<UObjectData*>(RudevUrudev::GetScreen());
    if (screen == nullptr)
        return nullptr;
    const UPoint centre = GetShadowCenter();
    UObject* found = DragFrontMostFirst(screen, [&](UObject* object) {
        if (!object->IsGraphObject() || object == this)
            return false;
        auto* graph = static_cast<UGraphObject*>(object);
        if (!graph->IsVisible() || (acceptingOnly && !graph->GetAcceptDrops()))
            return false;
        return graph->GetExposedRegion().PtInRegion(centre.GetX(), centre.GetY());
    });
    return static_cast<UGraphObject*>(found);
}

void UDragShadow::TPGesture(UMessage* msg)
{
    const auto* info = msg != nullptr ? reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam))
                                      : nullptr;
    // Only continuing events of a touching finger count, and only while
    // there is drag data with a source to tell.
    if (info == nullptr || (info->Flags & kGesturePan) == 0 || (info->Flags & kGestureBegin) != 0 ||
        !HasDragSource())
        return;
    if ((info->Flags & kGestureEnd) != 0)
    {
        NotifyDragDrops();
        m_pMoveTimer->Unregister();
        m_pDragData->SetMoveXDirection(UDragDropData::MOVE_NONE);
        m_pDragData->SetMoveYDirection(UDragDropData::MOVE_NONE);
        // The dispatch that called this handler still walks through this
        // object: it is hidden now and deleted once the loop is idle.
        Hide();
        DeleteLater();
        return;
    }
    if (info->Handled)
        return;
    UPoint delta(static_cast<int16_t>(info->CurX - info->PrevX), static_cast<int16_t>(info->CurY - info->PrevY));
    if (delta.GetX() == 0 && delta.GetY() == 0)
        return;
    OnHandleDragMove(delta);
    if (delta.GetX() != 0)
        m_pDragData->SetMoveXDirection(delta.GetX() > 0 ? UDragDropData::MOVE_RIGHT : UDragDropData::MOVE_LEFT);
    if (delta.GetY() != 0)
        m_pDragData->SetMoveYDirection(delta.GetY() > 0 ? UDragDropData::MOVE_DOWN : UDragDropData::MOVE_UP);
    NotifyDragMove();
}

void UDragShadow::OnHandleDragMove(UPoint& delta)
{
    const URect& b = GetBoundRect();
    const URect& r = m_MoveRegion;
    auto clamp = [](int d, int lo, int hi, int boundLo, int boundHi) {
        if (d < 0)
        {
            if (boundLo >= lo)
                return 0;
            return lo + d < boundLo ? boundLo - lo : d;
        }
        if (hi >= boundHi)
            return 0;
        return hi + d > boundHi ? boundHi - hi : d;
    };
    const int dx = clamp(delta.GetX(), b.Left(), b.Right(), r.Left(), r.Right());
    const int dy = clamp(delta.GetY(), b.Top(), b.Bottom(), r.Top(), r.Bottom());
    delta = UPoint(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
    MoveBy(delta);
}

void UDragShadow::NotifyDragMove()
{
    if (!HasDragSource())
        return;
    UGraphObject* target = GetObjAcceptDrops(false);
    const UPoint centre = GetShadowCenter();
    if (target == m_pCurrentTarget)
    {
        if (target != nullptr)
            target->DragMove(m_pDragData, centre);
        m_pDragData->GetSrcObj()->DragMove(m_pDragData, centre);
    }
    else
    {
        if (m_pCurrentTarget != nullptr)
            m_pCurrentTarget->DragLeave(m_pDragData);
        if (target != nullptr)
            target->DragEnter(m_pDragData, centre);
        m_pCurrentTarget = target;
    }
    m_pMoveTimer->Register(kMoveRepeat, false);
}

void UDragShadow::NotifyDragDrops()
{
    UGraphObject* target = GetObjAcceptDrops(true);
    const UPoint centre = GetShadowCenter();
    m_pDragData->SetDesObj(target);
    UDropResult result = DROP_IGNORED;
    if (target != nullptr)
        result = target->DragDrops(m_pDragData, centre);
    if (result != DROP_MOVE && result != DROP_IGNORED)
        return;
    if (UGraphObject* source = m_pDragData->GetSrcObj())
        source->DragDrops(m_pDragData, result);
}
