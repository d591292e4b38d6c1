#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UElemData;
class UMenuItemFuncDel;

// An ordered list of menu entries that it owns, with a name, a column count
// and the need-to-remain-space flag and option ids every entry put into it
// receives. Copies are deep: the copy's entries are clones.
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
    // Destroys every entry.
    void Clear();

    UElemData* GetChildAt(int index) const;
    int GetChildCount() const { return static_cast<int>(mElemList.size()); }
    void SetName(const char* name);
    int GetColumn() const { return mColumn; }
    bool NeedtoRemainSpace() const { return mNeedtoRemainSpace; }
    void SetNeedtoRemainSpace(bool remain) { mNeedtoRemainSpace = remain; }
    // Keeps its own copy; null ids or a count of 0 are ignored.
    void InitOptions(const int32_t* ids, int count);
    const int32_t* GetOptionIds() const { return mOptionIds; }
    int32_t GetOptionNum() const { return mOptionNum; }
    // Hands the delegate to every entry.
    void SetFuncDel(UMenuItemFuncDel* funcDel);

private:
    void DealWithChildBeforeAppend(UElemData* element) const;

    bool mNeedtoRemainSpace;
    int32_t* mOptionIds;
    int32_t mOptionNum;
    std::vector<UElemData*> mElemList;
    UString mName;
    int32_t mColumn;
};
