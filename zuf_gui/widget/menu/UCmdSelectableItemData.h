#pragma once

#include "ULayoutAlign.h"
#include "UCmdItemData.h"
#include "ZufGuiExport.h"

// A command entry with a value chosen from a list of functions: the
// function ids, an icon file per function, a caption and the current
// selection, all arrays and texts owned.
class ZUF_GUI_EXPORT UCmdSelectableItemData : public UCmdItemData
{
public:
    UCmdSelectableItemData(const int32_t* funcIds, int count, const char* caption, int itemId,
                           const char* const* iconFiles, LayoutHAlign align);
    UCmdSelectableItemData(const UCmdSelectableItemData& other);
    UCmdSelectableItemData& operator=(const UCmdSelectableItemData& other);
    ~UCmdSelectableItemData() override;

    UCmdSelectableItemData* Clone() const override;
    int GetType() const override;
    // Finding the id among the function ids makes its position current.
    bool IsMe(int64_t id) override;
    bool FindAppointedMenuItem(int64_t id) override;
    // When the delegate says the message's lParam concerns this entry, the
    // message's wParam becomes the current selection.
    void UpdateMenuData(UMessage* message) override;

    const int32_t* GetFuncIds() const { return mFuncIds; }
    // Replaces the function id at an index from 0 to the count - 1, as a
    // host that numbers functions its own way needs; any other index is
    // reported and ignored.
    void SetFuncIdAt(int index, int32_t funcId);
    int32_t GetNum() const { return mNum; }
    const char* GetCaption() const { return mCaption; }
    int32_t GetCurSel() const { return mCurSel; }
    // Stores an index from 0 to the count - 1; any other is reported and
    // ignored, so the selection always names one of the functions.
    void SetCurSel(int index);
    char** GetIconFiles() const { return mIconFiles; }
    LayoutHAlign GetListTextHAlign() const { return mListTextHAlign; }

private:
    void InitFuncIdsAndIcons(const int32_t* ids, const char* const* iconFiles);
    void FreeArrays();

    int32_t* mFuncIds;
    int32_t mNum;
    char* mCaption;
    int32_t mCurSel;
    char** mIconFiles;
    LayoutHAlign mListTextHAlign;
};
