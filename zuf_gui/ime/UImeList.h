#pragma once

#include "UImeListItem.h"
#include "ZufGuiExport.h"

#include <vector>

// An ordered, cyclic list of input methods without equal entries.
class ZUF_GUI_EXPORT UImeList
{
public:
    UImeList() = default;
    UImeList(const UImeList&) = default;
    UImeList& operator=(const UImeList&) = default;
    virtual ~UImeList();

    void AddIme(const UImeListItem& item);
    void RemoveIme(const UImeListItem& item);
    void Clear() { mItems.clear(); }
    // The default entry (22, 22, 2, empty) where none is found.
    UImeListItem GetFirstIme() const;
    UImeListItem GetItem(int method) const;
    // The entry after the first one of the method; after the last, the first.
    UImeListItem GetNextIme(int method) const;
    const std::vector<UImeListItem>& Items() const { return mItems; }

private:
    std::vector<UImeListItem> mItems;
};
