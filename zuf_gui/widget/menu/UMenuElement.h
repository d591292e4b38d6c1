#pragma once

#include "UInsertPosi.h"
#include "URegion.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UElemData;
class UMenuItemFuncDel;

// The state of a menu element; 0 keeps an entry from taking the current
// item when the mouse enters it.
using UMenuState = int32_t;

// The base of everything that stands in a menu: menus, titles and entries.
// It carries the menu level, the element id, whether it keeps room for a
// check sign, whether it fills its whole row (engross) and whether entries
// use the multi-encoder resource (the layout key
// "MenuEnableMultiEncoderRes", read once). The operations below do what a
// plain element does; menus and entries override them.
class ZUF_GUI_EXPORT UMenuElement : public UWidget
{
public:
    using ElementList = std::vector<UMenuElement*>;

    UMenuElement(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuElement() override;

    const char* GetClassName() const override { return "UMenuElement"; }
    // Visits the element as a menu element, then as a widget.
    void Accept(UObjectVisitor& visitor) override;
    // After the caption indent (and the sign width with the remain-space
    // flag), centred vertically on the font's tallest glyph.
    UPoint GetTextPosi(const UString& text) override;
    // The width less the caption indent (and sign) and the right margin.
    int UserAreaWidth() override;
    UObject* GetLogicalparent() override { return m_pLogicalParent; }

    virtual void SetNeedtoRemainSpace(bool remain) { mNeedtoRemainSpace = remain; }
    // Places the element at (x, y) with the width.
    virtual void LayoutMenuItem(short x, short y, short width, short height);
    virtual UMenuElement* IsMe(int64_t id) { return nullptr; }
    virtual UMenuElement* FindAppointedMenuItem(int64_t id) { return nullptr; }
    virtual bool IsValidateRowElement() { return true; }
    // Appends the element's selectable leaves to the list.
    virtual void GetSingleMenuItem(ElementList& list) {}
    virtual bool IsMenuPopupItem() { return false; }
    virtual URegion GetExternRegion() { return URegion(); }
    virtual bool SetCurrent(bool current) { return true; }
    virtual bool CanBeDefaultCurrentItem() { return false; }
    virtual void SetState(UMenuState state) { mState = state; }
    // The body margins "MenuBodyLeftMargin" and "MenuBodyRightMargin", read
    // once.
    virtual void GetItemMargin(short& left, short& right);
    virtual void Update() {}
    virtual void OnMenuMessage(UMessage* msg) {}
    virtual UMenuElement* InsertMenuItem(int64_t id, UElemData* data, UInsertPosi posi) { return nullptr; }
    virtual bool RemoveMenuItem(int64_t id) { return false; }
    virtual void InsertSingleMenuItem(int64_t id, UMenuElement* element, ElementList& list, UInsertPosi posi) {}
    virtual UMenuElement* RemoveSingleMenuItem(int64_t id, ElementList& list) { return nullptr; }
    // The element's height, whatever the id.
    virtual short GetHeightByKey(int64_t id) { return GetHeight(); }
    virtual void SetLevel(int level) { mLevel = level; }
    virtual void SetMenuElemId(int id) { mMenuElemId = id; }
    // The item id of the function behind the element; -1 for a plain one.
    virtual int64_t GetItemId() const { return -1; }
    virtual void SetFuncDel(UMenuItemFuncDel* funcDel) {}
    virtual bool HasValidId() { return false; }
    virtual bool IsStateOff() { return false; }
    virtual bool IsStateDisabled() { return false; }
    virtual bool IsStateChecked() { return false; }
    virtual bool CapturingMultiEncRes() { return false; }
    // The menu has content below its bottom edge.
    virtual bool LayoutIntLastPage();

    UMenuState GetState() const { return mState; }
    bool GetEngross() const { return mEngross; }
    void SetEnGross(bool engross) { mEngross = engross; }
    bool GetNeedtoRemainSpace() const { return mNeedtoRemainSpace; }
    bool IsMultiEncoderResEnabled() const { return mMultiEncoderRes; }
    int GetMenuElemId() const { return mMenuElemId; }
    int GetLevel() const { return mLevel; }
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }

    // Layout values read once per process.
    static int CaptionIndent();
    static int SignWidth();

private:
    UMenuState mState = 1;
    bool mMultiEncoderRes;
    bool mNeedtoRemainSpace = false;
    bool mEngross = false;
    int mLevel = 1;
    int mMenuElemId = -1;
    UObject* m_pLogicalParent = nullptr;
};
