#pragma once

#include "UMenuParamItem.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UPopupListview;

// A parameter entry whose value is chosen from the parameter's possible
// values: the current value stands in a right-hand box with a drop-down
// arrow; locking the entry opens a list of the values, and choosing one
// sets the parameter to it.
class ZUF_GUI_EXPORT UMenuSelectableParamItem : public UMenuParamItem
{
public:
    UMenuSelectableParamItem(int64_t itemId, const UParamToStr* converter, UMenuItemFuncDel* funcDel);
    // An entry of the given place and size bound to no function (the
    // painters' tests draw such entries).
    UMenuSelectableParamItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuSelectableParamItem() override;

    int GetType() const override { return 39; }
    const char* GetClassName() const override { return "UMenuSelectableParamItem"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void ParentHide() override;
    void MouseLBUp(UMessage* msg) override;
    void MouseRBUp(UMessage* msg) override;
    bool RBToLB() override { return true; }
    int UserAreaWidth() override;
    URegion GetExternRegion() override;
    void OnMenuMessage(UMessage* msg) override;
    // The text of the current option.
    UString GetParamString() override;
    // Opens the list when now locked, closes it otherwise.
    void ToggleLocked() override;
    // Toggles the lock alone.
    void OnParamModifying() override;

    // Asks the owner for the possible values (none when it has no list).
    void LoadOptions();
    int FindOptionIndex(long long value) const;
    void SetCurIndex(int index);
    // The right-hand box's width (also used by the entry painter).
    int ComboAreaWidth();
    void OpenList();
    void CloseList();

    const std::vector<int32_t>& GetOptions() const { return mOptions; }
    int GetCurOption() const { return mCurOption; }
    int GetListHoverIndex() const { return mListHoverIndex; }
    int GetObjectId() const { return mObjectId; }
    UPopupListview* GetDropDownList() const { return m_pList; }
    // The value box's width: one set for the painters' tests, else
    // ComboAreaWidth.
    int GetParamWidth();
    void SetParamWidth(int width) { mParamWidth = width; }
    // DownCtrl by default; null for none. Not owned.
    const short* GetMarkGlyph() const { return m_pMarkGlyph; }
    void SetMarkGlyph(const short* glyph) { m_pMarkGlyph = glyph; }

private:
    bool ListOpen();
    int PatternWidth() const;
    int TextWidth(const UString& text) const;
    // The owner's answer to code 18: a count followed by the values. A null
    // answer or a negative count gives none.
    std::vector<int32_t> AskOptions();

    int mCurOption = -1;
    std::vector<int32_t> mOptions;
    UString mOptionText;
    int mParamWidth = 0;
    const short* m_pMarkGlyph;
    int mObjectId = 0;
    UPopupListview* m_pList = nullptr;
    int mListId = 0;
    int mListHoverIndex = -1;
    UMultiEncoderResApplicant* m_pListApplicant = nullptr;
};
