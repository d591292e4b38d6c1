#include "UScrollBar.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UColorGroup.h"
#include "UCtrlAbstractFactory.h"
#include "UCursor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "USlideBlock.h"

#include <algorithm>
#include <cmath>
#include <string>

int UScrollBar::mBlockMargin = 0;

namespace
{
constexpr int kBarMailQueue = 4;
// The first repeat waits until the count passes this, then comes every
// kRepeatPeriod units.
constexpr int kRepeatDelay = 15;
constexpr int kRepeatPeriod = 5;

struct TrackKeyCache
{
    bool loaded = false;
    UScrollBar::TrackKeys keys{0, 0, 0};
};

TrackKeyCache& TrackCache()
{
    static TrackKeyCache cache;
    return cache;
}

int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

// Paste images and centred icons of one inching button; prefix names the
// icon family ("Dialog_Icon_Previous_L" ...).
void DressNode(UClickNodeT* node, const std::string& prefix)
{
    if (node == nullptr)
        return;
    node->SetButtonPasteImages();
    static const struct
    {
        const char* key;
        UWidget::UWidgetState state;
    } kIcons[] = {
        {"_Normal_Key", UWidget::STATE_NORMAL},
        {"_Normal_Press_Key", UWidget::STATE_SINK},
        {"_Invalid_Key", UWidget::STATE_DISABLE},
        {"_Float_Key", UWidget::STATE_FLOAT},
    };
    for (const auto& k : kIcons)
        node->AddIconOfKey((prefix + k.key).c_str(), k.state);
}

// The value raised to the minimum first, then lowered to the maximum, so
// that a reversed range ends at its maximum.
int Clamp(int value, int minimum, int maximum)
{
    return std::min(std::max(value, minimum), maximum);
}
} // namespace

const UScrollBar::TrackKeys& UScrollBar::GetTrackKeys()
{
    TrackKeyCache& cache = TrackCache();
    if (!cache.loaded)
    {
        cache.keys.slideMargin = LayoutKey("SlideBlockMargin");
        cache.keys.nodeSize = LayoutKey("ScrollBarClickNodeTSize");
        cache.keys.nodeInterval = LayoutKey("ScrollBarClickNodeTInterval");
        cache.loaded = true;
    }
    return cache.keys;
}

void UScrollBar::ResetTrackKeys()
{
    TrackCache().loaded = false;
}

UScrollBar::UScrollBar(UObject* parent, int id, short x, short y, short width, short height, UInchingBtnType type)
    : UWidget(parent, id, x, y, width, height),
      m_eInchingBtnType(type),
      m_nClickCountLimit(LayoutKey("ScrollBarClickedCountLimit"))
{
    if (const UColorGroup* group = RudevUrudev::GetSysColorGroup())
        m_nBkColor = group->GetSysColor("SCROLLBAR_NORMAL_BACKGROUND");
    CreateChildMailQueue(kBarMailQueue);
    mBlockMargin = LayoutKey("ScrollBar_BlockMargin");
}

UScrollBar::~UScrollBar()
{
    ScribeTimeTickMsg(false);
    m_pSlideBlock = nullptr;
    m_pFirstCap = nullptr;
    m_pSecondCap = nullptr;
}

void UScrollBar::CreateChildren(UCtrlAbstractFactory* factory)
{
    if (factory == nullptr)
        factory = RudevUrudev::GetDlgCtrlFactory();
    const TrackKeys& k = GetTrackKeys();
    const int n = k.nodeSize, i = k.nodeInterval, m = mBlockMargin;
    const int length = m_bVertical ? GetHeight() : GetWidth();
    const int thickness = (m_bVertical ? GetWidth() : GetHeight()) - 2 * m;
    if (m_eInchingBtnType != NoInchingBtn)
    {
        AddFirstImage(m_bVertical ? "Up_Cap" : "Left_Cap");
        AddSecondImage(m_bVertical ? "Down_Cap" : "Right_Cap");
    }
    // Along-axis position p becomes (p, m) on a horizontal bar and (m, p)
    // on a vertical one.
    auto node = [&](int id, int along) -> UClickNodeT*
    {
        if (factory == nullptr)
            return nullptr;
        const short x = static_cast<short>(m_bVertical ? m : along);
        const short y = static_cast<short>(m_bVertical ? along : m);
        const short w = static_cast<short>(m_bVertical ? thickness : n);
        const short h = static_cast<short>(m_bVertical ? n : thickness);
        UClickNodeT* made = factory->CreateClickNodeT(this, id, x, y, w, h);
        const char* previous = m_bVertical ? "Dialog_Icon_Previous" : "Dialog_Icon_Previous_L";
        const char* next = m_bVertical ? "Dialog_Icon_Next" : "Dialog_Icon_Next_R";
        DressNode(made, id == ID_PREVIOUS_NODE ? previous : next);
        return made;
    };
    if (m_eInchingBtnType != NoInchingBtn)
    {
        m_pFirstEndBtn = node(ID_PREVIOUS_NODE, length - 2 * n - i);
        m_pSecondEndBtn = node(ID_NEXT_NODE, length - n);
    }
    if (m_eInchingBtnType == TwoPairInchingBtn)
    {
        m_pFirstStartBtn = node(ID_PREVIOUS_NODE, 0);
        m_pSecondStartBtn = node(ID_NEXT_NODE, n + i);
    }
    const int start = m_eInchingBtnType == TwoPairInchingBtn ? 2 * n : 0;
    if (factory != nullptr)
    {
        const int block = CalcBlockWidth();
        if (m_bVertical)
            m_pSlideBlock = factory->CreateSlideBlock(this, ID_SLIDE_BLOCK, static_cast<short>(m),
                                                      static_cast<short>(start), static_cast<short>(thickness),
                                                      static_cast<short>(block));
        else
            m_pSlideBlock = factory->CreateSlideBlock(this, ID_SLIDE_BLOCK, static_cast<short>(start),
                                                      static_cast<short>(m), static_cast<short>(block),
                                                      static_cast<short>(thickness));
    }
    if (m_pSlideBlock != nullptr)
    {
        m_pSlideBlock->PopToTop();
        if (m_bVertical)
            m_pSlideBlock->SetIsVertical(true);
    }
    SetBorderStyle(0, 1);
    ResetSlideBlock();
}

void UScrollBar::PlaceNodes(int length)
{
    const int n = GetTrackKeys().nodeSize, m = mBlockMargin;
    auto place = [&](UClickNodeT* node, int along)
    {
        if (node == nullptr)
            return;
        if (m_bVertical)
            node->SetPosi(static_cast<short>(m), static_cast<short>(along));
        else
            node->SetPosi(static_cast<short>(along), static_cast<short>(m));
    };
    place(m_pFirstEndBtn, length - 2 * n);
    place(m_pSecondEndBtn, length - n);
    place(m_pFirstStartBtn, 0);
    place(m_pSecondStartBtn, n);
}

int UScrollBar::BlockLength(int length)
{
    if (m_nMinimum >= m_nMaximum)
        return -1;
    const int s = GetTrackKeys().slideMargin, n = GetTrackKeys().nodeSize;
    double track = static_cast<double>(length) - 2.0 * s;
    if (m_eInchingBtnType == OnePairInchingBtn || m_eInchingBtnType == TwoPairInchingBtn)
        track -= 2.0 * n;
    if (m_eInchingBtnType == TwoPairInchingBtn)
        track -= 2.0 * n;
    const double whole = static_cast<double>(m_nMaximum) + m_nPageSize - m_nMinimum;
    const int block = static_cast<int>(m_nPageSize * track / whole);
    return block <= Minimum_BlockWidth ? Minimum_BlockWidth : block;
}

int UScrollBar::BlockPosition(bool rounded)
{
    if (m_nMinimum >= m_nMaximum || CalcBlockWidth() < 0)
        return -1;
    const double bound = GetScrollBound();
    if (bound < 0)
        return -1;
    // Differences of 32-bit ends can pass 32 bits: they are taken as doubles.
    const double at = (static_cast<double>(m_nValue) - m_nMinimum) * bound /
                      (static_cast<double>(m_nMaximum) - m_nMinimum);
    return static_cast<int>(rounded ? at + 0.5 : at);
}

void UScrollBar::PlaceBlock(int first, int firstCapHalf)
{
    if (m_pSlideBlock == nullptr)
        return;
    const int length = CalcBlockWidth();
    const int position = CalcBlockPosition();
    if (length < 0 || position < 0)
    {
        m_pSlideBlock->Hide();
        m_pSlideBlock->SetCanBeVisible(false);
        return;
    }
    m_pSlideBlock->Hide();
    const short along = static_cast<short>(first + position + firstCapHalf);
    const short m = static_cast<short>(mBlockMargin);
    if (m_bVertical)
    {
        m_pSlideBlock->SetHeight(static_cast<short>(length));
        m_pSlideBlock->SetPosi(m, along);
    }
    else
    {
        m_pSlideBlock->SetWidth(static_cast<short>(length));
        m_pSlideBlock->SetPosi(along, m);
    }
    m_pSlideBlock->SetCanBeVisible(true);
    m_pSlideBlock->Show();
    SetEnable(true);
}

void UScrollBar::ReLayoutScrollBar(short x, short y, short width, short height)
{
    SetPosi(x, y);
    SetWidth(width);
    SetHeight(height);
}

void UScrollBar::SetSlideBlockPasteImgName(const char* name, UWidgetState state)
{
    if (m_pSlideBlock != nullptr)
        m_pSlideBlock->SetPasteImgName(name, state);
}

void UScrollBar::SetValue(int value)
{
    m_nValue = Clamp(value, m_nMinimum, m_nMaximum);
}

void UScrollBar::SetBound(int maximum, int minimum)
{
    m_nMaximum = maximum;
    m_nMinimum = minimum;
    SetValue(m_nValue);
}

void UScrollBar::NotifyParent()
{
    MailToParent(MAIL_VALUE_CHANGED, m_nValue);
}

void UScrollBar::ApplyValue(int value)
{
    SetValue(value);
    ResetSlideBlock();
    NotifyParent();
}

void UScrollBar::DoScroll(int delta)
{
    if (delta == 0 || (delta > 0 && m_nValue >= m_nMaximum) || (delta < 0 && m_nValue <= m_nMinimum))
        return;
    ApplyValue(m_nValue + delta);
}

void UScrollBar::DragBy(int movement)
{
    if (movement == 0 || (movement > 0 && m_nValue >= m_nMaximum) || (movement < 0 && m_nValue <= m_nMinimum))
        return;
    // A block that fills its track leaves no room to drag in: the division
    // below would not give a number.
    const double bound = GetScrollBound();
    if (!(bound > 0))
        return;
    const double step = static_cast<double>(movement) * (static_cast<double>(m_nMaximum) - m_nMinimum) / bound;
    ApplyValue(m_nValue + static_cast<int>(std::trunc(step)));
}

void UScrollBar::ScrollOnNodeTClicked()
{
    if (m_nPressedBtnId == ID_PREVIOUS_NODE)
    {
        if (m_nValue == m_nMinimum)
            return;
        ApplyValue(m_nValue - m_nClickCount * m_nShortStep);
    }
    else if (m_nPressedBtnId == ID_NEXT_NODE)
    {
        if (m_nValue == m_nMaximum)
            return;
        ApplyValue(m_nValue + m_nClickCount * m_nShortStep);
    }
    else
    {
        ApplyValue(m_nValue);
    }
}

bool UScrollBar::TurnPageOnMouseLBPressing()
{
    if (GetScrollBound() <= 0 || m_pSlideBlock == nullptr)
        return false;
    UCursor* cursor = GetCursor();
    if (cursor == nullptr)
        return false;
    const int c = m_bVertical ? cursor->GetPosiY() : cursor->GetPosiX();
    auto edges = [&](int& nearEdge, int& farEdge)
    {
        const UPoint* at = m_pSlideBlock->GetPosi();
        nearEdge = m_bVertical ? at->GetY() : at->GetX();
        farEdge = nearEdge + (m_bVertical ? m_pSlideBlock->GetHeight() : m_pSlideBlock->GetWidth());
    };
    int nearEdge = 0, farEdge = 0;
    edges(nearEdge, farEdge);
    bool forward;
    if (c > farEdge)
        forward = true;
    else if (c < nearEdge)
        forward = false;
    else
        return false;
    SetValue(forward ? m_nValue + m_nLongStep : m_nValue - m_nLongStep);
    ResetSlideBlock();
    edges(nearEdge, farEdge);
    const bool again = forward ? farEdge < c : c < nearEdge;
    NotifyParent();
    return again;
}

void UScrollBar::ScribeTimeTickMsg(bool on)
{
    if (on == m_bTickSubscribed)
        return;
    if (on)
        SubscribeMessage(MSG_TIME_TICK);
    else
        UnSubscribeMessage(MSG_TIME_TICK);
    m_bTickSubscribed = on;
    SetTickTimes(0);
}

void UScrollBar::StopTicks()
{
    if (m_bTickSubscribed)
        ScribeTimeTickMsg(false);
}

void UScrollBar::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_TIME_TICK)
    {
        UWidget::HandleSyncMessage(msg);
        return;
    }
    // Summed in 64 bits so that a huge tick cannot wrap the count.
    const long long sum = static_cast<long long>(GetTickTimes()) + msg->LParam;
    const int ticks = static_cast<int>(std::min<long long>(std::max<long long>(sum, 0), 0x7FFFFFFF));
    SetTickTimes(ticks);
    if (ticks <= kRepeatDelay || ticks % kRepeatPeriod != 0)
        return;
    if (m_bInchingRepeat)
    {
        m_nClickCount = m_nClickCount <= m_nClickCountLimit ? m_nClickCount + 1 : m_nClickCountLimit;
        ScrollOnNodeTClicked();
    }
    else if (!TurnPageOnMouseLBPressing())
    {
        StopTicks();
    }
}

void UScrollBar::OnNodeRequest(UChildMessage* request)
{
    m_nPressedBtnId = request->ChildId;
    m_nClickCount = 1;
    switch (request->Message)
    {
    case REQ_LB_DOWN:
        m_bInchingRepeat = true;
        if (!m_bTickSubscribed)
            ScribeTimeTickMsg(true);
        break;
    case REQ_LB_UP:
        m_bInchingRepeat = false;
        StopTicks();
        ScrollOnNodeTClicked();
        break;
    default: // the mouse left the button
        m_bInchingRepeat = false;
        StopTicks();
        break;
    }
}

void UScrollBar::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case REQ_LB_DOWN:
    case REQ_LB_UP:
    case MAIL_MOUSE_LEFT:
        OnNodeRequest(request);
        return;
    case REQ_SLIDE_RANGE: {
        if (request->ChildId != ID_SLIDE_BLOCK || m_pSlideBlock == nullptr)
            return;
        const UPoint* at = GetPosi();
        long long low = 0, high = 0;
        if (GetType() == 54)
        {
            low = at->GetX() + GetFirstImagePosiX();
            high = GetSecondImagePosiX() + at->GetX() - m_pSlideBlock->GetWidth();
        }
        else if (GetType() == 53)
        {
            low = at->GetY() + GetFirstImagePosiY();
            high = GetSecondImagePosiY() + at->GetY() - m_pSlideBlock->GetHeight();
        }
        else
        {
            return;
        }
        request->Result = ((high & 0xFFFF) << 16) | (low & 0xFFFF);
        return;
    }
    default:
        UWidget::HandleChildRequest(request);
        return;
    }
}

void UScrollBar::MouseLBDown(UMessage*)
{
    if (TurnPageOnMouseLBPressing() && !m_bTickSubscribed)
        ScribeTimeTickMsg(true);
}

void UScrollBar::MouseLBUp(UMessage* msg)
{
    StopTicks();
    UWidget::MouseLBUp(msg);
}

void UScrollBar::OnMouseOut()
{
    UWidget::OnMouseOut();
    StopTicks();
}

void UScrollBar::SetEnable(bool enable)
{
    UWidget::SetEnable(enable);
    for (UWidget* child : {static_cast<UWidget*>(m_pFirstEndBtn), static_cast<UWidget*>(m_pSecondEndBtn),
                           static_cast<UWidget*>(m_pFirstStartBtn), static_cast<UWidget*>(m_pSecondStartBtn),
                           static_cast<UWidget*>(m_pSlideBlock)})
    {
        if (child != nullptr)
            child->SetEnable(enable);
    }
}

void UScrollBar::AddFirstImage(const char* name)
{
    if (LayoutKey("ScrollBarCapExist") == 1)
        m_pFirstCap = UIconLib::Instance()->LoadIcon(UString(name != nullptr ? name : ""), true);
}

void UScrollBar::AddSecondImage(const char* name)
{
    if (LayoutKey("ScrollBarCapExist") == 1)
        m_pSecondCap = UIconLib::Instance()->LoadIcon(UString(name != nullptr ? name : ""), true);
}
