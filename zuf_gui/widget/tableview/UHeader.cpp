/*
 * Lays out a table header as a row or column of section buttons, with a blank button filling the
 * rest. The header view holds the section sizes, and ModifyCellSize and ResizeColumeWidth bring
 * the buttons in line with it. Clicks and drags arrive from the buttons as child messages and
 * requests; the header maps the child id to a section and asks its parent for sort orders, fitting
 * sizes and the scroll offset. LengthOf, PositionOf, MoveAlong and SetLength hide the orientation,
 * so most layout code serves both directions.
 */
#include "UHeader.h"

#include "UBoltMouseMoveDispatcher.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UHeadBtn.h"
#include "UHeaderView.h"
#include "UVariant.h"

#include <algorithm>

namespace
{
void ReportHeader(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}
} // namespace

UHeader::UHeader(UObject* parent, int id, int width, int height, UHeaderView* view, UOrientation orientation,
                 short minSize, const char* font)
    : UWidget(parent, id, 0, 0, static_cast<short>(width), static_cast<short>(height)), mOrientation(orientation),
      m_pHeaderView(view), mMinCellSize(minSize),
      m_pMouseMoveDispatcher(new UBoltMouseMoveDispatcher(orientation == ::Horizontal ? 1 : 0))
{
    if (view == nullptr)
        ReportHeader("view");
    CreateChildMailQueue(32);
    // A null view is reported and counts as having no sections, so the blank button then fills the
    // whole header.
    const int count = view != nullptr ? view->Count() : 0;
    const int breadth = Horizontal() ? height : width;
    // The running start of the next button. Sections of 80 and 120 in a header 300 long start at 0
    // and 80, and the blank button takes 100 from 200 on.
    int at = 0;
    for (int i = 0; i < count; ++i)
    {
        const int length = view->SectionSize(i);
        auto* button = Horizontal() ? new UHeadBtn(this, ID_BUTTON_BEGIN + i, at, 0, length, breadth, orientation,
                                                   BoltSize, m_pMouseMoveDispatcher)
                                    : new UHeadBtn(this, ID_BUTTON_BEGIN + i, 0, at, breadth, length, orientation,
                                                   BoltSize, m_pMouseMoveDispatcher);
        if (font != nullptr && font[0] != '\0')
            button->SetTextFont(font);
        UVariant caption;
        view->HeaderData(caption, i, orientation, TextRole);
        if (caption.IsValid() && caption.AsString() != nullptr)
            button->SetCaption(caption.AsString());
        button->SetBorderStyle(0, 0);
        mButtons.push_back(button);
        at += length;
    }
    const int rest = std::max(Length() - at, 0);
    // Its id follows the last section's, so the range checks in the message handlers reject it. It
    // gets a grip of size 0, as there is no section to resize.
    mBlankButton = Horizontal() ? new UHeadBtn(this, ID_BUTTON_BEGIN + count, at, 0, rest, breadth, orientation, 0,
                                               m_pMouseMoveDispatcher)
                                : new UHeadBtn(this, ID_BUTTON_BEGIN + count, 0, at, breadth, rest, orientation, 0,
                                               m_pMouseMoveDispatcher);
    mBlankButton->SetBorderStyle(0, 0);
    mBlankButton->SetMouseTransparent(true);
    SetBorderStyle(0, 0);
    // Each button lies above the one after it, its grip over the next.
    for (auto it = mButtons.rbegin(); it != mButtons.rend(); ++it)
        (*it)->PopToTop();
}

UHeader::~UHeader()
{
    // The buttons unregister their grips as they go with the widget tree;
    // the dispatcher must outlive them.
    for (UHeadBtn* button : mButtons)
        delete button;
    delete mBlankButton;
    delete m_pMouseMoveDispatcher;
}

UButton* UHeader::GetColumnTitle(int i) const
{
    return GetButton(i);
}

// Gives null for an index outside the sections; the blank button cannot be reached this way.
UHeadBtn* UHeader::GetButton(int i) const
{
    return i >= 0 && i < GetCellSize() ? mButtons[static_cast<size_t>(i)] : nullptr;
}

int UHeader::GetBlankWidth() const
{
    return mBlankButton != nullptr ? mBlankButton->GetWidth() : 0;
}

int UHeader::LengthOf(const UWidget* w) const
{
    return Horizontal() ? const_cast<UWidget*>(w)->GetWidth() : const_cast<UWidget*>(w)->GetHeight();
}

// The start of a widget measured from the header's own start; it is negative once the widget has
// been scrolled out past that edge.
int UHeader::PositionOf(const UWidget* w) const
{
    UWidget* self = const_cast<UHeader*>(this);
    UWidget* other = const_cast<UWidget*>(w);
    return Horizontal() ? other->GetPosi()->GetX() - self->GetPosi()->GetX()
                        : other->GetPosi()->GetY() - self->GetPosi()->GetY();
}

void UHeader::MoveAlong(UWidget* w, int d)
{
    if (d == 0)
        return;
    if (Horizontal())
        w->MoveX(static_cast<short>(d));
    else
        w->MoveY(static_cast<short>(d));
}

void UHeader::SetLength(UWidget* w, int length)
{
    if (Horizontal())
        w->SetWidth(static_cast<short>(length));
    else
        w->SetHeight(static_cast<short>(length));
}

void UHeader::SetSortable(bool sortable)
{
    mSortEnabled = sortable;
    for (UHeadBtn* button : mButtons)
    {
        button->SetSortEnabled(sortable);
        // Switching sorting off takes the arrows away, and switching it on again does not bring
        // them back; the next sorted click does.
        if (!sortable)
            button->HideArrow();
        // This replaces a cursor set earlier through SetCellButtonCursorType.
        button->SetCursorType(static_cast<CursorList>(sortable ? 4 : 0));
    }
}

int UHeader::GetSectionCurSortedOrder(int section) const
{
    if (section < 0 || section >= GetCellSize())
    {
        ReportHeader("0<=section_index && section_index<size");
        return 0;
    }
    const UHeadBtn* button = mButtons[static_cast<size_t>(section)];
    if (button == nullptr)
    {
        ReportHeader("btn");
        return 0;
    }
    // The button remembers its last order after its arrow is hidden, so a section without an arrow
    // has to be answered with 0 here.
    return button->IsArrowShown() ? button->GetSortedOrder() : 0;
}

void UHeader::SetCaptionShowMode(UWidget::TextShowMode mode)
{
    for (UHeadBtn* button : mButtons)
        button->SetCaptionShowMode(mode);
}

void UHeader::SetCellButtonCursorType(CursorList type)
{
    for (UHeadBtn* button : mButtons)
        button->SetCursorType(type);
}

void UHeader::SetCellContentMargin(int margin)
{
    for (UHeadBtn* button : mButtons)
        button->SetTextHMargin(static_cast<short>(margin), -1);
}

void UHeader::SetCellTextHAlign(int section, UTextHAlign align)
{
    if (UHeadBtn* button = GetButton(section))
        button->SetTextAlign(align, button->GetTextVAlign());
}

// The near corners belong to the first section and the far ones to the blank button, which ends
// the header. A false flag leaves its corner as it is and does not switch it off.
void UHeader::SetRoundCorner(bool first, bool second, bool third, bool fourth)
{
    if (mButtons.empty())
        return;
    if (first)
        mButtons.front()->SetCornerEnable(static_cast<UCornerDirection>(0), true);
    if (second)
        mBlankButton->SetCornerEnable(static_cast<UCornerDirection>(1), true);
    if (third)
        mButtons.front()->SetCornerEnable(static_cast<UCornerDirection>(2), true);
    if (fourth)
        mBlankButton->SetCornerEnable(static_cast<UCornerDirection>(3), true);
}

void UHeader::ModifyCellSize(short section, int size)
{
    // The view is asked last, so its stored size changes only after the other checks have passed.
    // A size below the minimum is refused, not raised.
    if (m_pHeaderView == nullptr || section < 0 || section >= m_pHeaderView->Count() || section >= GetCellSize() ||
        size < mMinCellSize || !m_pHeaderView->SetSectionSize(section, size))
        return;
    UHeadBtn* button = mButtons[static_cast<size_t>(section)];
    // Taken before the button is resized. Growing a section from 80 to 100 moves each later button
    // and the blank one by 20.
    const int change = size - LengthOf(button);
    SetLength(button, size);
    for (size_t i = static_cast<size_t>(section) + 1; i < mButtons.size(); ++i)
        MoveAlong(mButtons[i], change);
    MoveAlong(mBlankButton, change);
    int shown = 0;
    for (int i = 0; i < GetCellSize(); ++i)
        if (!m_pHeaderView->IsSectionHidden(i))
            shown += LengthOf(mButtons[static_cast<size_t>(i)]);
    const long long offset = RequestToParent(Horizontal() ? REQ_OFFSET_X : REQ_OFFSET_Y, 0);
    // The blank button fills what the visible part of the sections leaves free. With a header
    // length of 300, shown sections of 280 and an offset of 50 it gets 300 - (280 - 50) = 70;
    // sections reaching past the end give 0.
    SetLength(mBlankButton, static_cast<int>(std::max<long long>(Length() - (shown - offset), 0)));
}

// Lays out all buttons afresh from position 0 with the view's sizes, and also gives them the
// header's present breadth.
void UHeader::ResizeColumeWidth()
{
    if (m_pHeaderView == nullptr)
        return;
    int at = 0;
    const int breadth = Horizontal() ? GetHeight() : GetWidth();
    auto place = [&](UHeadBtn* button, int length) {
        if (Horizontal())
        {
            button->SetPosi(static_cast<short>(at), 0);
            button->SetHeight(static_cast<short>(breadth));
        }
        else
        {
            button->SetPosi(0, static_cast<short>(at));
            button->SetWidth(static_cast<short>(breadth));
        }
        SetLength(button, length);
    };
    for (int i = 0; i < GetCellSize(); ++i)
    {
        // A button beyond the view's current count gets length 0 instead of asking the view for a
        // section it does not have.
        const int length = i < m_pHeaderView->Count() ? m_pHeaderView->SectionSize(i) : 0;
        place(mButtons[static_cast<size_t>(i)], length);
        at += length;
    }
    place(mBlankButton, std::max(Length() - at, 0));
}

void UHeader::ScrollBy(int d)
{
    if (d == 0)
        return;
    for (UHeadBtn* button : mButtons)
        MoveAlong(button, -d);
    MoveAlong(mBlankButton, -d);
    // Has to follow the move, as it uses the new position. In a header 300 long, a blank button at
    // 200 scrolled by 50 lands at 150 and becomes 150 long, so it still reaches the end.
    SetLength(mBlankButton, std::max(Length() - PositionOf(mBlankButton), 0));
}

void UHeader::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message != MAIL_BUTTON_CLICKED)
    {
        UWidget::HandleChildMessage(mail);
        return;
    }
    const int section = mail->ChildId - ID_BUTTON_BEGIN;
    if (section < 0 || section >= GetCellSize())
        return;
    // The parent hears of the click even when sorting is off. Its answer is the order to show: 1
    // or -1 for an arrow, 0 for none.
    const long long order = RequestToParent(REQ_SECTION_CLICKED, static_cast<short>(section), mail->LParam);
    if (!mSortEnabled)
        return;
    for (int i = 0; i < GetCellSize(); ++i)
    {
        UHeadBtn* button = mButtons[static_cast<size_t>(i)];
        // Only the clicked section may carry an arrow, so the others lose theirs; an order of 0
        // clears the clicked one too.
        if (i != section || order == 0)
        {
            button->HideArrow();
            continue;
        }
        if (button->IsSortEnabled())
            button->ShowArrow(static_cast<int>(order));
    }
}

void UHeader::HandleChildRequest(UChildMessage* request)
{
    const int section = request->ChildId - ID_BUTTON_BEGIN;
    switch (request->Message)
    {
    case REQ_SECTION_RESIZED:
    {
        if (m_pHeaderView == nullptr || section < 0 || section >= m_pHeaderView->Count() || section >= GetCellSize())
            return;
        // The drag distances are packed as two signed 16-bit halves. The cast restores the sign: a
        // low half of 0xFFF6 means -10.
        const int dx = static_cast<int16_t>(request->LParam & 0xFFFF);
        const int dy = static_cast<int16_t>((request->LParam >> 16) & 0xFFFF);
        const int change = Horizontal() ? dx : dy;
        const int size = LengthOf(mButtons[static_cast<size_t>(section)]);
        // A section already at its minimum cannot shrink further, so the drag ends here without
        // troubling the parent.
        if (change == 0 || (size <= mMinCellSize && change <= 0))
            return;
        // A drag past the minimum stops on it: size 50 with a change of -40 and a minimum of 20
        // gives 20, which ModifyCellSize still accepts.
        const int target = std::max<int>(size + change, mMinCellSize);
        ModifyCellSize(static_cast<short>(section), target);
        RequestToParent(REQ_SECTION_RESIZED, static_cast<short>(section), target);
        return;
    }
    case REQ_FITTING_SIZE:
        if (section >= 0 && section < GetCellSize())
            ModifyCellSize(static_cast<short>(section),
                           static_cast<int>(RequestToParent(REQ_FITTING_SIZE, 0, section)));
        return;
    default:
        UWidget::HandleChildRequest(request);
        return;
    }
}
