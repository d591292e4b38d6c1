/*
 * Shows a column of choice buttons above the button that opened it, with a small triangle pointing
 * down at that button. The rows sit on a content widget that slides inside a viewport, so a list
 * longer than MAX_SHOW_SIZE can be dragged. The constructor makes the widgets with no size; Init
 * fills in the texts, lays everything out and selects a row. Clicks and drags on the rows come
 * back as child messages and requests: a click moves the selection and mails the index to the
 * owner, a drag scrolls the content and is passed on to the owner.
 */
#include "UTouchPadBottomButtonPopUpList.h"

#include "HaldenLayoutKey.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UID.h"
#include "UMessage.h"
#include "UTouchPadButton.h"

#include <algorithm>

namespace
{
// Bits of the gesture's Flags, tested together as a mask.
constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;

UGraphObject* TopmostTouchLayer()
{
    UAbstractScreen* screen = RudevUrudev::GetSecondScreen();
    return screen != nullptr ? screen->GetLayer(Layer_Topmost) : nullptr;
}

// The sizes are read from the layout whenever an object is made, so each Reposi works with the
// current values.
struct RowGeometry
{
    int width = haldenlayout::KeyValue("BottomButtonPopUpList_BtnWidth");
    int height = haldenlayout::KeyValue("BottomButtonPopUpList_BtnHeight");
    int gap = haldenlayout::KeyValue("BottomButtonPopUpList_BtnBackgroundGap");
};
} // namespace

UTouchPadBottomButtonPopUpList::UTouchPadBottomButtonPopUpList(UGraphObject* owner, int count)
    : UWidget(TopmostTouchLayer(), 0, 0, 0, 0, 0), m_pLogicalParent(owner)
{
    SubscribeMessage(MSG_POWER_OFF);
    CreateChildMailQueue(32);
    SetPasteImgName("Touchpanel_Window_Background", STATE_MAX);
    // The triangle is a sibling of the list on the topmost layer, not its child, because it lies
    // below the list's rectangle. It therefore has to be placed, shown, hidden and deleted
    // separately.
    m_pTriangle = new UWidget(TopmostTouchLayer(), 0, 0, 0,
                              static_cast<short>(haldenlayout::KeyValue("WindowTriangleWidth")),
                              static_cast<short>(haldenlayout::KeyValue("WindowTriangleHeight")));
    m_pTriangle->SetPasteImgName("Touchpanel_WindowTriangle", STATE_MAX);
    m_pTriangle->SetVisible(false);
    m_pTriangle->Hide();
    m_pViewport = new UWidget(this, 0, 0, 0, 0, 0);
    m_pViewport->SetTransparentToParent(true);
    m_pContent = new UWidget(m_pViewport, 0, 0, 0, 0, 0);
    m_pContent->SetTransparentToParent(true);
    for (int i = 0; i < std::max(count, 0); ++i)
    {
        const int id = UID::GetInstance()->GetNewLocalID();
        auto* row = new UTouchPadButton(m_pContent, id, 0, 0, 0, 0);
        UID::GetInstance()->RegisterID(id, row);
        // Clicks name the row by its id, and this map turns the id back into the index the owner
        // is told.
        m_RowIds[id] = i;
        row->SetVisible(true);
        row->Show();
        m_Rows.push_back(row);
    }
}

// The triangle may already have gone at power-off; the pointer is null then and the delete has no
// effect.
UTouchPadBottomButtonPopUpList::~UTouchPadBottomButtonPopUpList()
{
    for (UTouchPadButton* row : m_Rows)
        delete row;
    m_Rows.clear();
    m_RowIds.clear();
    delete m_pTriangle;
    m_pTriangle = nullptr;
    UnSubscribeMessage(MSG_POWER_OFF);
}

// Answers null for an index out of range, so callers can pass m_nCurIndex without checking whether
// a row is selected.
UTouchPadButton* UTouchPadBottomButtonPopUpList::GetRow(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_Rows[static_cast<size_t>(index)] : nullptr;
}

// The number of rows is fixed by the constructor: surplus texts get no row, and rows without a
// text keep their caption. An index out of range leaves the selection unchanged.
void UTouchPadBottomButtonPopUpList::Init(const std::vector<std::string>& texts, int index)
{
    m_Texts = texts;
    for (size_t i = 0; i < m_Rows.size() && i < m_Texts.size(); ++i)
        m_Rows[i]->SetCaption(m_Texts[i].c_str());
    ResizeWidget();
    if (index >= 0 && index < GetRowCount())
        SetCurIndex(index);
}

void UTouchPadBottomButtonPopUpList::ResizeWidget()
{
    // The size has to be settled first, since the position below is computed from the list's width
    // and height.
    Reposi(std::min(GetRowCount(), MAX_SHOW_SIZE));
    auto* owner = dynamic_cast<UGraphObject*>(m_pLogicalParent);
    if (owner != nullptr)
    {
        const int x = owner->GetPosi()->GetX();
        const int y = owner->GetPosi()->GetY();
        const int w = GetWidth();
        const int h = GetHeight();
        const int tw = m_pTriangle != nullptr ? m_pTriangle->GetWidth() : 0;
        const int th = m_pTriangle != nullptr ? m_pTriangle->GetHeight() : 0;
        // Centres the list on the owner and stacks it above the triangle. With the owner at (300,
        // 700) and 100 wide, a list of 160 by 200 and a triangle of 20 by 10, the list goes to
        // (270, 490) and the triangle to (340, 690), its lower edge on the owner's top. Without a
        // triangle the list rests directly on the owner.
        const int listX = x - (w - owner->GetWidth()) / 2;
        const int listY = y - th - h;
        SetPosi(static_cast<short>(listX), static_cast<short>(listY));
        if (m_pTriangle != nullptr)
            m_pTriangle->SetPosi(static_cast<short>(listX + (w - tw) / 2), static_cast<short>(listY + h));
    }
    Repaint();
}

// The list has a gap above, between and below its visible rows; the viewport leaves out the outer
// two, so the content has gaps only between rows. With rows 40 high, a gap of 5, three visible
// rows and five in all, the list is 140 high, the viewport 130 and the content 220, with rows at
// 0, 45, 90 and so on. The content returns to the top, which discards any scrolling.
void UTouchPadBottomButtonPopUpList::Reposi(int visibleRows)
{
    const RowGeometry row;
    const int n = visibleRows;
    const int count = GetRowCount();
    SetWidth(static_cast<short>(row.width + 2 * row.gap));
    SetHeight(static_cast<short>(row.gap * (n + 1) + n * row.height));
    m_pViewport->SetWidth(GetWidth());
    m_pViewport->SetHeight(static_cast<short>(GetHeight() - 2 * row.gap));
    m_pViewport->SetPosi(0, static_cast<short>(row.gap));
    m_pContent->SetPosi(0, 0);
    m_pContent->SetWidth(GetWidth());
    m_pContent->SetHeight(static_cast<short>(count > 0 ? row.gap * (count - 1) + row.height * count : 0));
    for (int i = 0; i < count; ++i)
    {
        UTouchPadButton* button = m_Rows[static_cast<size_t>(i)];
        button->SetWidth(static_cast<short>(row.width));
        button->SetHeight(static_cast<short>(row.height));
        button->SetPosi(static_cast<short>(row.gap), static_cast<short>((row.gap + row.height) * i));
    }
}

void UTouchPadBottomButtonPopUpList::SetCurIndex(int index)
{
    if (index < 0 || index >= GetRowCount())
        return;
    // The old row is cleared before the new one is set, so choosing the current row again leaves
    // it selected.
    if (UTouchPadButton* old = GetRow(m_nCurIndex))
        old->SetSelected(false);
    m_Rows[static_cast<size_t>(index)]->SetSelected(true);
    m_nCurIndex = index;
}

// Expects content higher than the viewport, which both callers check. With shorter content the
// limit for moving up would be positive, and a drag upwards would push the content down.
void UTouchPadBottomButtonPopUpList::ScrollContent(int dy)
{
    const int contentTop = m_pContent->GetPosi()->GetY();
    const int contentBottom = contentTop + m_pContent->GetHeight();
    const int viewTop = m_pViewport->GetPosi()->GetY();
    const int viewBottom = viewTop + m_pViewport->GetHeight();
    // Up: the content's bottom stays at or below the viewport's; down: its
    // top stays at or above the viewport's.
    if (dy < 0)
        dy = std::max(dy, viewBottom - contentBottom);
    else
        dy = std::min(dy, viewTop - contentTop);
    if (dy != 0)
    {
        UPoint at;
        // The limits compare GetPosi values of two nested widgets, but SetPosi takes a position
        // within the parent, so the relative one is read for the move.
        m_pContent->GetRelativePosi(at);
        m_pContent->SetPosi(at.GetX(), static_cast<short>(at.GetY() + dy));
        Repaint();
    }
}

void UTouchPadBottomButtonPopUpList::SetCurIndexVisible()
{
    UTouchPadButton* row = GetRow(m_nCurIndex);
    if (row == nullptr || m_pContent->GetHeight() <= m_pViewport->GetHeight())
        return;
    const int rowTop = row->GetPosi()->GetY();
    const int viewTop = m_pViewport->GetPosi()->GetY();
    const int viewHeight = m_pViewport->GetHeight();
    if (rowTop >= viewTop && rowTop + row->GetHeight() <= viewTop + viewHeight)
        return;
    // Distance from the viewport's middle to the row's middle. A row at 280, 40 high, in a
    // viewport at 100, 130 high, gives 300 - 65 - 100 = 135; ScrollContent may shorten that, so
    // rows near either end do not reach the middle.
    const int d = (rowTop + row->GetHeight() / 2) - viewHeight / 2 - viewTop;
    ScrollContent(-d);
}

void UTouchPadBottomButtonPopUpList::AddHandleObject(std::vector<UObject*>& objects)
{
    objects.push_back(this);
    if (m_pTriangle != nullptr)
        objects.push_back(m_pTriangle);
    objects.push_back(m_pContent);
    objects.push_back(m_pViewport);
    for (UTouchPadButton* row : m_Rows)
        objects.push_back(row);
}

void UTouchPadBottomButtonPopUpList::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_CLICKED)
    {
        auto it = m_RowIds.find(mail->ChildId);
        if (it != m_RowIds.end())
        {
            // The selection has moved before the owner is notified. The mail is also sent when the
            // clicked row was already the current one.
            SetCurIndex(it->second);
            MailToLogicalPrent(MAIL_CHOSEN, it->second);
        }
    }
    UWidget::HandleChildMessage(mail);
}

// A drag that begins on a row arrives here as a request. It first scrolls the content, then goes
// to the widget's own gesture handling, and last to the owner, with the same lParam each time.
void UTouchPadBottomButtonPopUpList::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == MSG_GESTURE)
    {
        UMessage gesture{};
        gesture.Message = MSG_GESTURE;
        gesture.LParam = request->LParam;
        OnGesture(&gesture);
        UWidget::TPGesture(&gesture);
        // The measurement bar makes its buttons with id 0, which names no
        // object: such a button hears of the drag as the list's owner.
        if (m_nButtonId != 0 && UObject::IsObjectExistent(m_nButtonId))
        {
            SendSyncMessage(m_nButtonId, MSG_GESTURE, 0, request->LParam);
        }
        else if (m_pLogicalParent != nullptr)
        {
            UMessage toButton{};
            toButton.Message = MSG_GESTURE;
            toButton.LParam = request->LParam;
            m_pLogicalParent->HandleSyncMessage(&toButton);
        }
        return;
    }
    UWidget::HandleChildRequest(request);
}

void UTouchPadBottomButtonPopUpList::OnGesture(UMessage* msg)
{
    const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
    if (info == nullptr || m_pContent->GetHeight() <= m_pViewport->GetHeight())
        return;
    // The first and last events of a drag do not scroll; those between move the content by the
    // finger's step. From PrevY 400 to CurY 380 the content moves up by 20.
    if ((info->Flags & (kGestureBegin | kGestureEnd)) != 0)
        return;
    ScrollContent(info->CurY - info->PrevY);
}

void UTouchPadBottomButtonPopUpList::Show()
{
    if (m_pTriangle != nullptr)
    {
        m_pTriangle->SetVisible(true);
        m_pTriangle->Show();
    }
    UWidget::Show();
}

void UTouchPadBottomButtonPopUpList::Hide()
{
    if (m_pTriangle != nullptr)
    {
        m_pTriangle->SetVisible(false);
        m_pTriangle->Hide();
    }
    UWidget::Hide();
}

// At power-off just the triangle is deleted and the list itself remains, which is why the other
// methods test the triangle pointer before using it.
void UTouchPadBottomButtonPopUpList::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_POWER_OFF)
    {
        delete m_pTriangle;
        m_pTriangle = nullptr;
        return;
    }
    UWidget::HandleSyncMessage(msg);
}
