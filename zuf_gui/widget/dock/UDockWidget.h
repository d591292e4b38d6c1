#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

#include <list>

// A container that stacks other docks top to bottom and takes the height of
// the visible ones. Docks form a tree of their own, apart from the graphic
// tree: a dock child may have any graphic parent and is placed in that
// parent's coordinates. The dock does not own its dock children.
class ZUF_GUI_EXPORT UDockWidget : public UColorChangableWidget
{
public:
    UDockWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UDockWidget() override;

    const char* GetClassName() const override { return "UDockWidget"; }
    void Show() override;
    void Hide() override;

    // Lays the visible dock children out below one another, each as wide as
    // this dock, and sets this dock's height to their sum.
    virtual void UpdateWidget();
    virtual short GetMaxWidth();
    virtual short GetMaxHeight();
    virtual void SetMouseTransparentRecursive(bool transparent);
    // Hooks for subclasses; the base passes them down the dock tree.
    virtual void Active();
    virtual void Restory();
    virtual void SetBackGroundColor(int colour);

    // A child already in the list is ignored; append false puts it on top.
    void AddDockChild(UDockWidget* child, bool append);
    void RemoveDockChild(UDockWidget* child);
    UDockWidget* DockParent() const { return mDockParent; }
    bool IsLeaf() const { return m_bLeaf; }
    void SetToBeLeaf(bool leaf) { m_bLeaf = leaf; }
    const std::list<UDockWidget*>& DockChildren() const { return m_lstDockChildren; }

protected:
    // Deletes every dock child that is not in keep.
    virtual void ExcludeFrom(const std::list<UDockWidget*>& keep);

private:
    std::list<UDockWidget*> m_lstDockChildren;
    UDockWidget* mDockParent;
    // A leaf keeps its own height while it has no dock children.
    bool m_bLeaf;
};
