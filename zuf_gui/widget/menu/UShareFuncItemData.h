#pragma once

#include "UFuncItemData.h"
#include "ZufGuiExport.h"

// A function entry that shares its function with others and tells them
// apart by an index and its own text.
class ZUF_GUI_EXPORT UShareFuncItemData : public UFuncItemData
{
public:
    // A null text leaves the text empty.
    UShareFuncItemData(int64_t id, const char* text, int index, UMenuItemFuncDel* funcDel);
    UShareFuncItemData(const UShareFuncItemData& other) = default;
    UShareFuncItemData& operator=(const UShareFuncItemData& other) = default;
    ~UShareFuncItemData() override;

    UShareFuncItemData* Clone() const override;
    int GetType() const override;

    int32_t GetIndex() const { return mIndex; }
    UString GetText() const { return mText; }

private:
    int32_t mIndex;
    UString mText;
};
