#pragma once

#include "UScrollArea.h"
#include "ZufGuiExport.h"

// A scroll area whose content is its children: the content reaches to the
// children's far edges, and scrolling moves the children. Pages hold their
// controls in one so that the soft keyboard can shrink the area and bring
// the focused control into view.
class ZUF_GUI_EXPORT UAutoSizeArea : public UScrollArea
{
public:
    UAutoSizeArea(UObject* parent, int id, short x, short y, short width, short height,
                  UCtrlAbstractFactory* factory = nullptr);
    ~UAutoSizeArea() override;

    // From the area's left and top edges to the children's far edges, as if
    // unscrolled.
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    // The children move by the change of the offset.
    void SetOffsetX(int offset) override;
    void SetOffsetY(int offset) override;

private:
    // The child as content: a graphic object other than the bars and the
    // end block; else null.
    UGraphObject* ContentChild(UObjectData* child);
    void MoveContent(int dx, int dy);
    // The farthest right (horizontal) or bottom edge of the children
    // relative to the area, as if unscrolled.
    int ContentExtent(bool horizontal);
};
