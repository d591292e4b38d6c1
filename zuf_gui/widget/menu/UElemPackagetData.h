#pragma once

#include "UInsertPosi.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UElemData;
class UMenuItemFuncDel;
struct UMessage;

// An ordered list of menu entries that it owns, with a name, a column count
// and the need-to-remain-space flag and option ids every entry put into it
// receives. Copies are deep: the copy's entries are clones. Reads and edits
// at indexes outside the list are reported and answer null or do nothing.
class ZUF_GUI_EXPORT UElemPackagetData final
{
public:
    explicit UElemPackagetData(const char* name = nullptr);
    UElemPackagetData(const UElemPackagetData& other);
    UElemPackagetData& operator=(const UElemPackagetData& other);
    ~UElemPackagetData();

    virtual UString GetName() const { return mName; }
    virtual int GetType() const;
    virtual int ItemSpan() const { return 1; }
    virtual UElemPackagetData* Clone() const;

    // Takes the entry over after giving it the package's flag and options;
    // null is ignored.
    void Append(UElemData* element);
    // Appends clones of the other package's entries, prepared as above; the
    // other package is unchanged. Null is ignored.
    void Append(const UElemPackagetData* other);
    // Makes room for that many entries in all, so that appending up to them
    // moves none of the list; the entries are unchanged.
    void Reserve(int count);
    // A new command entry (default delegate, no icon) per id, appended.
    void AppendCmdItemData(const int64_t* ids, int count);
    // Takes the entry over before the index (0 to the count) with the
    // package's flag only; null is ignored. Outside the range the caller
    // keeps the entry.
    void Insert(UElemData* element, int index);
    // Clones of the other package's entries, prepared as for Append, from
    // the index on; a null or empty package does nothing.
    void Insert(const UElemPackagetData* other, int index);
    // Before (InsertPosi_Before) or after the first entry that answers IsMe
    // for the id; an empty package appends it. False, and the caller keeps
    // the entry, without an anchor or for null.
    bool Insert(int64_t id, UElemData* element, UInsertPosi posi);
    // Destroys the first entry that answers IsMe for the id.
    bool Remove(int64_t id);
    // Destroys the first entry whose delegate names it with the caption; an
    // empty caption removes nothing.
    bool Remove(const UString& caption);
    void RemoveChildAt(int index);
    // Destroys every entry.
    void Clear();

    UElemData* GetChildAt(int index) const;
    int GetChildCount() const { return static_cast<int>(mElemList.size()); }
    // The first entry with the item id; null when none.
    UElemData* FindElemSpec(int64_t id) const;
    // Whether an entry (tried in order) finds the id.
    bool FindAppointedMenuItem(int64_t id) const;
    // Hands the message to every entry.
    void UpdateMenuData(UMessage* message);
    void SetName(const char* name);
    int GetColumn() const { return mColumn; }
    // Turns entries held column by column into rows under a header row of
    // count new static entries named by the names; see the source.
    void SetColumnName(const char* const* names, int count);
    bool NeedtoRemainSpace() const { return mNeedtoRemainSpace; }
    void SetNeedtoRemainSpace(bool remain) { mNeedtoRemainSpace = remain; }
    // Keeps its own copy; null ids or a count of 0 are ignored.
    void InitOptions(const int32_t* ids, int count);
    const int32_t* GetOptionIds() const { return mOptionIds; }
    int32_t GetOptionNum() const { return mOptionNum; }
    // Hands the delegate to every entry.
    void SetFuncDel(UMenuItemFuncDel* funcDel);
    // What Append does to an entry before taking it: the flag and the
    // options. A null entry is reported.
    void DealWithChildBeforeAppend(UElemData* element) const;

private:
    bool IsInsertIndex(int index) const;
    std::vector<UElemData*> Clones() const;

    bool mNeedtoRemainSpace;
    int32_t* mOptionIds;
    int32_t mOptionNum;
    std::vector<UElemData*> mElemList;
    UString mName;
    int32_t mColumn;
};
