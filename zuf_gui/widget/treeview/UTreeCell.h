#pragma once

#include "ZufGuiExport.h"

#include <string>

class UTreeNode;

// A further column of a classic tree node: the text it shows, compared
// ignoring case. Typed cells below compare their values instead.
class ZUF_GUI_EXPORT UTreeCell
{
public:
    UTreeCell(UTreeNode* node, const char* text);
    UTreeCell(const UTreeCell&) = delete;
    UTreeCell& operator=(const UTreeCell&) = delete;
    virtual ~UTreeCell();

    // True when this cell sorts after the other (greater only; equal gives
    // false). A missing other cell is reported and gives false.
    virtual bool Complare(UTreeCell* other);
    // Called when the cell becomes, or stops being, its node's current cell.
    virtual void Active() {}
    virtual void Deactive() {}

    const char* GetText() const { return mText.c_str(); }
    void SetText(const char* text) { mText = text != nullptr ? text : ""; }
    // The node the cell was made for.
    UTreeNode* GetNode() const { return mNode; }

protected:
    // Reports a missing other cell; true when it is there.
    static bool CheckOther(const void* other);

private:
    UTreeNode* mNode;
    std::string mText;
};
