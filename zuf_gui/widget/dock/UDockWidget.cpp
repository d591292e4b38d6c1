/*
 * Keeps a tree of docks apart from the graphic tree and stacks the visible dock children from top
 * to bottom. Layout runs down the tree and heights come back up: UpdateWidget places a child, lets
 * it lay out its own children and only then reads its height. The child list and the child's
 * parent pointer change together, so either side can be destroyed first. Colour, mouse
 * transparency and the activation hooks recurse over the same list, hidden children included.
 */
#include "UDockWidget.h"

#include "UException.h"
#include "UPoint.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kDockMailQueue = 32;

// The absolute position of a child's graphic parent; the origin without one.
UPoint GraphicParentOrigin(UDockWidget* child)
{
    // A parent that is no graphic object has no position, so the child is then placed in absolute
    // coordinates.
    if (auto* parent = dynamic_cast<UGraphObject*>(child->Parent()))
        return *parent->GetPosi();
    return UPoint(0, 0);
}
} // namespace

UDockWidget::UDockWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UColorChangableWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                            static_cast<short>(height)),
      mDockParent(nullptr), m_bLeaf(false)
{
    CreateChildMailQueue(kDockMailQueue);
}

UDockWidget::~UDockWidget()
{
    Hide();
    // Leaves the parent's list, which would otherwise keep a pointer to a deleted dock for its
    // next layout.
    if (mDockParent != nullptr)
        mDockParent->RemoveDockChild(this);
    // The children live on, so only their back pointers are cleared; their destructors would
    // otherwise call RemoveDockChild on a deleted dock.
    for (UDockWidget* child : m_lstDockChildren)
    {
        if (child->mDockParent != this)
            UException::Assert("(*iter)->mDockParent == this", "", __FILE__, __LINE__);
        else
            child->mDockParent = nullptr;
    }
    m_lstDockChildren.clear();
}

void UDockWidget::Show()
{
    UGraphObject::Show();
}

void UDockWidget::Hide()
{
    UWidget::Hide();
}

void UDockWidget::AddDockChild(UDockWidget* child, bool append)
{
    if (child == nullptr)
    {
        UException::Assert("dock_child", "", __FILE__, __LINE__);
        return;
    }
    if (std::find(m_lstDockChildren.begin(), m_lstDockChildren.end(), child) != m_lstDockChildren.end())
        return;
    // A dock belongs to one dock parent: leaving the old one keeps that one
    // from naming a child it no longer lays out.
    if (child->mDockParent != nullptr && child->mDockParent != this)
        child->mDockParent->RemoveDockChild(child);
    child->mDockParent = this;
    if (append)
        m_lstDockChildren.push_back(child);
    else
        m_lstDockChildren.push_front(child);
}

void UDockWidget::RemoveDockChild(UDockWidget* child)
{
    const auto at = std::find(m_lstDockChildren.begin(), m_lstDockChildren.end(), child);
    if (at == m_lstDockChildren.end())
        return;
    m_lstDockChildren.erase(at);
    child->mDockParent = nullptr;
}

void UDockWidget::UpdateWidget()
{
    if (m_lstDockChildren.empty())
    {
        if (!m_bLeaf)
            SetHeight(0);
        return;
    }
    const UPoint self = *GetPosi();
    int sum = 0;
    for (UDockWidget* child : m_lstDockChildren)
    {
        if (!child->IsVisible())
            continue;
        const UPoint origin = GraphicParentOrigin(child);
        // Turns the absolute place into the graphic parent's coordinates. With this dock at y 100,
        // 30 already used by the children above and a graphic parent at y 80, the child gets y 50.
        child->SetPosi(static_cast<short>(self.GetX() - origin.GetX()),
                       static_cast<short>(self.GetY() + sum - origin.GetY()));
        child->SetWidth(GetWidth());
        child->UpdateWidget();
        sum += child->GetHeight();
    }
    SetHeight(static_cast<short>(sum));
}

short UDockWidget::GetMaxWidth()
{
    short widest = 0;
    // Hidden children count here, unlike in UpdateWidget; a dock without children gives 0.
    for (UDockWidget* child : m_lstDockChildren)
        widest = std::max(widest, child->GetMaxWidth());
    return widest;
}

short UDockWidget::GetMaxHeight()
{
    int sum = 0;
    for (UDockWidget* child : m_lstDockChildren)
        sum += child->GetMaxHeight();
    return static_cast<short>(sum);
}

void UDockWidget::SetMouseTransparentRecursive(bool transparent)
{
    SetMouseTransparent(transparent);
    for (UDockWidget* child : m_lstDockChildren)
        child->SetMouseTransparentRecursive(transparent);
}

void UDockWidget::Active()
{
    for (UDockWidget* child : m_lstDockChildren)
        child->Active();
}

void UDockWidget::Restory()
{
    for (UDockWidget* child : m_lstDockChildren)
        child->Restory();
}

void UDockWidget::SetBackGroundColor(int colour)
{
    SetBgColor(static_cast<unsigned>(colour));
    for (UDockWidget* child : m_lstDockChildren)
        child->SetBackGroundColor(colour);
}

void UDockWidget::ExcludeFrom(const std::list<UDockWidget*>& keep)
{
    // Each deletion takes the child out of the list, so the doomed ones are
    // gathered first.
    std::vector<UDockWidget*> doomed;
    for (UDockWidget* child : m_lstDockChildren)
        if (std::find(keep.begin(), keep.end(), child) == keep.end())
            doomed.push_back(child);
    for (UDockWidget* child : doomed)
        delete child;
}
