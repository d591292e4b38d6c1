#pragma once

#include "UMenuElemSpec.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>
#include <vector>

// A spec holding an ordered list of child specs (owned), with the number of
// items shown per page and a column count; it finds the path to an item.
class ZUF_GUI_EXPORT UMenuElemPackageSpec : public UMenuElemSpec
{
public:
    // Items per page: the cap of visible menu entries for -1 or more than
    // the cap.
    explicit UMenuElemPackageSpec(const char* name = nullptr, int items = -1);
    // Children are cloned in order; each clone takes the package's
    // keep-space flag.
    UMenuElemPackageSpec(const UMenuElemPackageSpec& other);
    ~UMenuElemPackageSpec() override;

    UMenuElemPackageSpec* Clone() const override = 0;
    // 1 for a name, plus the children in a one-column package (a column
    // count below 1 counts as one column).
    int ItemSpan() override;
    // The first child's match, in order.
    UMenuElemSpec* FindElemSpec(int id) override;
    bool IsSpecPackage() override { return true; }
    // Lowers the items per page to the count; never raises them.
    void OnItemsNumPerPageChanged(int count) override;
    // The child takes the package's keep-space flag.
    virtual void DealWithChildBeforeAppend(UMenuElemSpec* child);

    // The count, capped by the most visible menu entries.
    void SetVisibleItemNumPerPage(int count);
    // Takes the child over; null is reported.
    void Append(UMenuElemSpec* child);
    // Takes the child over and puts it before the index (0 to count). An
    // index outside is reported; the child then stays the caller's and the
    // result is false.
    bool Insert(UMenuElemSpec* child, int index);
    // Takes the child out, destroyed with destroy; false outside the list.
    bool RemoveItem(int index, bool destroy);
    // Null (and reported) outside the list.
    UMenuElemSpec* GetChildAt(int index) const;
    int GetChildCount() const { return static_cast<int>(mElemList.size()); }
    // The position of the child that leads to the item with the function
    // id, or -1. The path gets one entry per searched package, keyed by the
    // count of entries before it: the position leading on, or -1.
    int FindAppointedMenuItem(std::map<int, int>& path, int id);

    int ItemsNumPerPage() const { return mItemsNumPerPage; }
    short GetColumnNum() const { return static_cast<short>(mColumnNum); }
    void SetColumnNum(short columns) { mColumnNum = columns; }

protected:
    int32_t mItemsNumPerPage;
    int32_t mColumnNum = 1;
    std::vector<UMenuElemSpec*> mElemList;
};
