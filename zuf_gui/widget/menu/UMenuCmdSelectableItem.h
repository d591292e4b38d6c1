#pragma once

#include "UMenuCmdItem.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UMultiEncoderResApplicant;
class UPopupListview;

// A command entry that stands for a list of functions of which one is
// current: its right-hand part shows the current function's name and a
// drop-down arrow; a click there opens a list of all its functions, and
// choosing one makes it current and runs it.
class ZUF_GUI_EXPORT UMenuCmdSelectableItem : public UMenuCmdItem
{
public:
    // The id is not used: the entry takes a new global id under which the
    // list reports to it. Icon names count only when there is one per
    // function.
    UMenuCmdSelectableItem(UObject* parent, int id, const int32_t* funcIds, int count, int64_t itemId,
                           const char* const* iconNames, int listTextAlign, UMenuItemFuncDel* funcDel);
    // An entry of the given place and size with no functions (the painters'
    // tests draw such entries).
    UMenuCmdSelectableItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuCmdSelectableItem() override;

    const char* GetClassName() const override { return "UMenuCmdSelectableItem"; }
    int GetType() const override { return 35; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void ParentHide() override;
    void MouseLBUp(UMessage* msg) override;
    int UserAreaWidth() override;
    UMenuElement* IsMe(int64_t id) override;
    URegion GetExternRegion() override;
    void OnMenuMessage(UMessage* msg) override;
    void OnCommand(UMenuCommandType type, int step) override;
    void SetItemSelected(bool selected) override;

    virtual void SetCurIndex(int index);
    virtual const short* GetDropDownPattern() { return m_pMarkGlyph; }
    virtual int GetDropDownWidth();
    virtual void CloseList();
    virtual void OpenList();

    // The name of the current function: the current text.
    void UpdateCaptionText();
    // The right-hand part's width (also used by the entry painter).
    int ComboAreaWidth();

    const std::vector<int32_t>& GetFuncIds() const { return mFuncIds; }
    int GetCurIndex() const { return mCurIndex; }
    int GetListHoverIndex() const { return mListHoverIndex; }
    int GetObjectId() const { return mObjectId; }
    int GetListTextAlign() const { return mListTextAlign; }
    void SetListTextAlign(int align) { mListTextAlign = align; }
    UPopupListview* GetDropDownList() const { return m_pList; }
    UMultiEncoderResApplicant* GetApplicant() const { return m_pApplicant; }

    // The text of the current choice; empty for none.
    const UString& GetSelectionText() const { return mSelectionText; }
    void SetSelectionText(const UString& text) { mSelectionText = text; }
    // The right-hand part's width: a width set for the painters' tests,
    // else ComboAreaWidth.
    int GetParamAreaWidth();
    void SetParamAreaWidth(int width) { mParamAreaWidth = width; }
    // The mark's dot record (see MenuCtrlGlyphs.h); DownCtrl by default,
    // null for none. Not owned.
    const short* GetMarkGlyph() const { return m_pMarkGlyph; }
    void SetMarkGlyph(const short* glyph) { m_pMarkGlyph = glyph; }

private:
    bool ListOpen();
    int CurrentFuncId() const;
    int TextWidth(const UString& text) const;

    std::vector<int32_t> mFuncIds;
    std::vector<UString> mIconNames;
    int mListHoverIndex = -1;
    int mCurIndex = 0;
    UString mSelectionText;
    int mParamAreaWidth = 0;
    const short* m_pMarkGlyph;
    int mObjectId = 0;
    UPopupListview* m_pList = nullptr;
    int mListId = 0;
    int mListTextAlign = 0;
    short mComboInterval = 0;
    short mArrowMargin = 2;
    UMultiEncoderResApplicant* m_pApplicant = nullptr;
};
