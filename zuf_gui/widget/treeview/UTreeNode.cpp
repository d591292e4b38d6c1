/*
 * Keeps the state of one tree row and passes changes through the object tree. Changes of expansion
 * and highlight go to the view for a resize or a repaint. Check states are written straight down
 * the subtree but travel up as child requests, where a parent recomputes its own status and passes
 * it on only if it changed. The child list of the object tree is also the display order, read from
 * its last child to its first. Clicks are tested against x positions stored in the node, so these
 * must be set before OnClicked can tell sign, check box and cells apart.
 */
#include "UTreeNode.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UPoint.h"
#include "URect.h"
#include "UTreeCell.h"
#include "UTreeView.h"

#include <cstring>
#include <strings.h>

const int16_t UTreeNode::msSignSize = 40;
const int16_t UTreeNode::mHItemMargin = 2;

namespace
{
const char kTreeNodeClass[] = "UTreeNode";
} // namespace

UTreeNode::UTreeNode(UTreeNode* parent, const char* text, const char* iconName, bool expanded)
    : UObject(parent), mText(text != nullptr ? text : ""), mExpanded(expanded),
      mIconName(iconName != nullptr ? iconName : "")
{
    // Under a parent that has no view yet nothing is announced; the view then arrives later
    // through SetTreeView, which covers the whole subtree.
    if (parent != nullptr && parent->mTreeView != nullptr)
    {
        mTreeView = parent->mTreeView;
        mTreeView->OnNodeJoined(this);
    }
}

UTreeNode::~UTreeNode()
{
    // The view holds plain pointers to its root, top row, selection and highlight, so it must
    // forget this node before anything is freed.
    if (mTreeView != nullptr)
        mTreeView->CheckPointers(this);
    for (UTreeCell* cell : mCells)
        delete cell;
    mCells.clear();
    mCurCell = nullptr;
    // The children go before the object tree lets go of them, while they
    // can still reach the view.
    Clear();
}

const char* UTreeNode::GetClassName() const
{
    return kTreeNodeClass;
}

bool UTreeNode::IsTreeNode(const UObjectData* object)
{
    // Goes by the class name, not the C++ type: a subclass that returns another name is skipped by
    // the walks over children and ends the climb in ParentNode.
    return object != nullptr && std::strcmp(object->GetClassName(), kTreeNodeClass) == 0;
}

UTreeNode* UTreeNode::ParentNode() const
{
    UObjectData* p = Parent();
    return IsTreeNode(p) ? static_cast<UTreeNode*>(p) : nullptr;
}

std::vector<UTreeNode*> UTreeNode::ShownChildren() const
{
    std::vector<UTreeNode*> children;
    // Starts at GetChildList and steps through Previous until the first sibling, so the first
    // child of the object tree is the last one shown.
    for (UObjectData* p = GetChildList(); p != nullptr; p = p->IsFirstSibling() ? nullptr : p->Previous())
        if (IsTreeNode(p))
            children.push_back(static_cast<UTreeNode*>(p));
    return children;
}

void UTreeNode::Clear()
{
    // The loop runs over a separate vector, because deleting a child changes the list being read.
    for (UTreeNode* child : ShownChildren())
        delete child;
}

bool UTreeNode::IsChildNode(const UTreeNode* node) const
{
    // Starts at the parent, so a node is not a child of itself; callers that also accept the root
    // compare it separately.
    for (const UTreeNode* p = ParentNode(); p != nullptr; p = p->ParentNode())
        if (p == node)
            return true;
    return false;
}

void UTreeNode::SetTreeView(UTreeView* view)
{
    mTreeView = view;
    ForEach(
        [](UObjectData* child, void* data) {
            if (IsTreeNode(child))
                static_cast<UTreeNode*>(child)->SetTreeView(static_cast<UTreeView*>(data));
        },
        view);
}

bool UTreeNode::IsLeaf() const
{
    return !HasChildren();
}

void UTreeNode::ResizeViewContent()
{
    if (mTreeView != nullptr)
        mTreeView->SetContentResizing();
}

void UTreeNode::SetExpand(bool expanded)
{
    if (mExpanded == expanded)
        return;
    // Only this node's flag changes. Expanded descendants keep theirs and show as before when the
    // node is expanded again.
    mExpanded = expanded;
    ResizeViewContent();
}

void UTreeNode::SetExposed()
{
    // The request goes to the parent, which expands itself and calls SetExposed in turn, so the
    // chain runs up to the root while this node's own flag stays as it is.
    RequestToParent(REQ_EXPOSE, 0);
}

void UTreeNode::SetSelected(bool selected)
{
    mSelected = selected;
    if (!selected && mCurCell != nullptr)
    {
        // The cell stays recorded as current after Deactive, so GetCurCell still returns it.
        mCurCell->Deactive();
        if (mTreeView != nullptr)
            mTreeView->UpdateNode(this);
    }
}

void UTreeNode::SetHeightLight(bool on)
{
    if (mHighlighted == on)
        return;
    mHighlighted = on;
    if (mTreeView != nullptr)
        mTreeView->UpdateNode(this);
}

int UTreeNode::GetDepth() const
{
    int depth = 0;
    for (const UTreeNode* p = ParentNode(); p != nullptr; p = p->ParentNode())
        ++depth;
    // A hidden root takes no level: its children get depth 0 and its grandchildren depth 1.
    if (mTreeView != nullptr && !mTreeView->GetRootVisible() && depth > 0)
        --depth;
    return depth;
}

int UTreeNode::Indent(const UTreeView* view) const
{
    return view != nullptr ? view->GetIndent() * GetDepth() : 0;
}

int UTreeNode::GetSignStartPosi(const UTreeView* view) const
{
    // With an indent of 20, depth 2 and a scroll offset of 15, the sign starts at 2 * 20 - 15 + 1
    // = 26.
    return view != nullptr ? GetDepth() * view->GetIndent() - const_cast<UTreeView*>(view)->GetOffsetX() + 1 : 0;
}

void UTreeNode::OnClicked(short x, const UTreeView* view)
{
    // Both ends belong to the sign: from mFramePosiX 10 it spans 10 to 50. A click there toggles
    // the expansion and does nothing else.
    if (x >= mFramePosiX && x <= mFramePosiX + msSignSize)
    {
        ToggleExpand();
        return;
    }
    if (x < mCheckPosiX)
        return;
    if (mCheckEnabled)
        ToggleCheck();
    auto* v = const_cast<UTreeView*>(view);
    if (v == nullptr)
        return;
    int right = v->GetFirstColumnWidth();
    if (x <= mCheckPosiX + msSignSize || x < right)
        return;
    // Here right is the running edge of the columns. With a first column of 200 and cells of 80
    // and 60, x = 290 passes 280 and falls in cell 1, which ends at 340.
    for (int k = 0; k < CellNum(); ++k)
    {
        right += v->GetCellWidth(k + 1);
        if (x < right)
        {
            SetCurCell(k);
            return;
        }
    }
}

bool UTreeNode::ComplareNodeItem(const UTreeNode* other) const
{
    if (other == nullptr)
        return true;
    return strcasecmp(mText.c_str(), other->mText.c_str()) > 0;
}

void UTreeNode::SetStatusDown(int32_t status)
{
    // Written directly down the subtree without requests, so the children do not make this node
    // recompute its status halfway through.
    mCheckStatus = status;
    ForEach(
        [](UObjectData* child, void* data) {
            if (IsTreeNode(child))
                static_cast<UTreeNode*>(child)->SetStatusDown(*static_cast<int32_t*>(data));
        },
        &status);
}

void UTreeNode::RequestStatusUp()
{
    if (ParentNode() != nullptr)
        RequestToParent(REQ_CHECK_CHANGED, mCheckStatus);
}

void UTreeNode::SetChecked(bool checked)
{
    const int32_t status = checked ? 1 : 0;
    // A partly checked node (2) differs from both 0 and 1, so either value is applied to its whole
    // subtree.
    if (mCheckStatus == status)
        return;
    SetStatusDown(status);
    RequestStatusUp();
    if (mTreeView != nullptr)
        mTreeView->Repaint();
}

void UTreeNode::RefreshCheckStatus()
{
    bool anyOn = false, anyOff = false;
    for (UTreeNode* child : ShownChildren())
        (child->mCheckStatus != 0 ? anyOn : anyOff) = true;
    ZUF_ASSERT_MSG(anyOn || anyOff, "false");
    if (!anyOn && !anyOff)
        return;
    mCheckStatus = anyOn && anyOff ? 2 : (anyOn ? 1 : 0);
}

void UTreeNode::OnChildCheckChanged(int32_t s)
{
    const int32_t before = mCheckStatus;
    const int32_t c = mCheckStatus;
    // A child's new 0 or 1 matters only when it disagrees with this node. With two checked
    // children and status 1, unchecking one sends 0, and the refresh finds one on and one off and
    // gives 2.
    if ((s == 0 && (c == 1 || c == 2)) || (s == 1 && (c == 0 || c == 2)))
        RefreshCheckStatus();
    else if (s == 2 && (c == 0 || c == 1))
        mCheckStatus = 2;
    else if (s != 0 && s != 1 && s != 2)
        ZUF_ASSERT_MSG(false, "false");
    // Requests stop climbing at the first ancestor whose status stays the same.
    if (mCheckStatus != before)
        RequestStatusUp();
}

void UTreeNode::OnChildJoined(int32_t s)
{
    ZUF_ASSERT_MSG(HasChildren(), "HasChildren()");
    const int32_t before = mCheckStatus;
    // Both ends of the child list are the same node for an only child, which hands over its
    // status. A later child either agrees or makes it 2: an unchecked node joining a parent at 1
    // gives 2.
    if (HasChildren() && GetChildList() == FirstChild())
        mCheckStatus = s;
    else if (s != mCheckStatus)
        mCheckStatus = 2;
    if (mCheckStatus != before)
        RequestStatusUp();
}

void UTreeNode::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_CHILD_JOINED:
        OnChildJoined(static_cast<int32_t>(request->LParam));
        return;
    case REQ_CHECK_CHANGED:
        OnChildCheckChanged(static_cast<int32_t>(request->LParam));
        return;
    case REQ_EXPOSE:
        SetExpand(true);
        SetExposed();
        return;
    default:
        UObject::HandleChildRequest(request);
    }
}

const char* UTreeNode::GetText(int k) const
{
    if (k == 0)
        return mText.c_str();
    const UTreeCell* cell = GetTreeCell(k - 1);
    return cell != nullptr ? cell->GetText() : nullptr;
}

void UTreeNode::SetText(const char* text)
{
    mText = text != nullptr ? text : "";
    if (mCells.empty())
        ResizeViewContent();
}

int UTreeNode::GetTextWidth() const
{
    UFontDescriptor* font = RudevUrudev::GetSystemFont();
    if (mText.empty() || font == nullptr)
        return 0;
    return font->GetStringDim(mText.c_str()).width;
}

void UTreeNode::SetIcon(const char* name, uint32_t maskColour)
{
    mIconName = name != nullptr ? name : "";
    mIconMaskColor = maskColour;
}

void UTreeNode::InsertCell(UTreeCell* cell)
{
    if (cell != nullptr)
        mCells.push_back(cell);
}

UTreeCell* UTreeNode::GetTreeCell(int k) const
{
    return k >= 0 && k < CellNum() ? mCells[static_cast<size_t>(k)] : nullptr;
}

int UTreeNode::GetCellIndex(const UTreeCell* cell) const
{
    for (int k = 0; k < CellNum(); ++k)
        if (mCells[static_cast<size_t>(k)] == cell)
            return k;
    return -1;
}

void UTreeNode::SetCurCell(int k)
{
    UTreeCell* cell = GetTreeCell(k);
    if (cell == nullptr)
        return;
    // Choosing the cell that is already current calls Deactive and then Active on it.
    if (mCurCell != nullptr)
        mCurCell->Deactive();
    mCurCell = cell;
    cell->Active();
}

URect UTreeNode::GetCellBoundRect(int k) const
{
    if (k < 0 || mTreeView == nullptr)
        return URect(0, 0, 0, 0);
    UTreeView* view = mTreeView;
    const int h = UTreeView::RowHeight();
    int left = view->GetFirstColumnWidth();
    // Cell k lies in column k + 1. With widths 200, 80 and 60, cell 1 starts at 200 + 80 = 280.
    for (int i = 1; i <= k; ++i)
        left += view->GetCellWidth(i);
    int rows = 0;
    UTreeNode* top = view->GetRefreshStartNode();
    if (top != nullptr)
    {
        UTreeNode_Iterator it(top);
        for (; it.Get() != this; ++it)
        {
            ++rows;
            // The test on rows lets a walk that starts at the root get past it. Meeting the root
            // later means the walk has wrapped without finding this node, as for one above the top
            // row or in a collapsed branch.
            if (it.Get() == view->GetRoot() && rows > 1)
                break;
        }
    }
    URect rect(left, rows * h, left + view->GetCellWidth(k + 1), rows * h + h);
    UPoint at;
    view->GetRelativePosi(at);
    rect.Offset(at.GetX(), at.GetY());
    return rect;
}

int UTreeNode::GetWidth() const
{
    if (mTreeView == nullptr)
        return 0;
    int width = mTreeView->GetFirstColumnWidth();
    for (int k = 0; k < CellNum(); ++k)
        width += mTreeView->GetCellWidth(k + 1);
    return width;
}

int UTreeNode::GetRight() const
{
    int right;
    // Without a check box, the sign is followed by the icon, counted as one row height wide, plus
    // a gap of 2. An indent of 20, an icon and a row height of 30 give 20 + 40 + 32 = 92 before
    // the text.
    if (mCheckEnabled)
        right = mCheckPosiX + msSignSize;
    else
        right = Indent(mTreeView) + msSignSize + (mIconName.empty() ? 2 : UTreeView::RowHeight() + 2);
    if (!mText.empty())
        right += GetTextWidth() + 2;
    return right;
}
