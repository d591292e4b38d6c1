#pragma once

#include "UColorChangableWidget.h"
#include "URect.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UFontDescriptor;
class UImeBarCtrl;
class UStringArray;

// The floating bar of an input method that shows the candidate words,
// numbered 1 to 9, a page at a time. A click on a shown candidate mails its
// place on the page (plus PICK_BASE) to the owner; a press also starts
// dragging the bar within its moving scope, and the next press ends the
// drag. The owner feeds and places the bar.
class ZUF_GUI_EXPORT UAbstractImeBar : public UColorChangableWidget
{
public:
    enum : int
    {
        // Mailed to the owner: a candidate was picked; lParam PICK_BASE +
        // its place on the page.
        MAIL_PICK = 0x1000003,
        PICK_BASE = 1024,
        // The display-mode object, asked whether the enlarged layout is on
        // and, if so, to write the moving scope; and its change notice.
        ID_DISPLAY_MODE = 0x100105C,
        MSG_IS_ENLARGED = 0x100116F,
        MSG_GET_SCOPE = 0x1001170,
        PUB_DISPLAY_MODE_CHANGED = 0x1001171,
        // At most this many candidates on a page.
        MAX_PAGE_ITEMS = 9,
    };

    UAbstractImeBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UAbstractImeBar() override;

    int GetType() const override { return 144; }

    virtual void MoveCursor(int count) = 0;
    virtual void ShowCode(const char* code) = 0;
    virtual void MoveCursorEnd() = 0;
    virtual void MoveCursorVocableBack(int count) = 0;
    // Fills a page from the start index on and places the bar by the caret
    // x; gives the number of candidates shown.
    virtual int SetFrmString(const UStringArray& candidates, int x, int start) = 0;
    virtual void SetCodeIndex(short index) = 0;
    virtual short GetImeCharX() = 0;
    // Finds the candidate under a release; sets the selected index.
    virtual void DealSelectedText(UMessage* msg) = 0;
    virtual URect GetImeMovingScope();
    // Nothing selected, and the moving scope taken afresh.
    virtual void Init();

    void HandleSyncMessage(UMessage* msg) override;
    UObject* GetLogicalparent() override;
    void MoveBy(const UPoint& d) override;
    void StartMoving(UGraphObjectMovingState* state) override;
    void EndMoving() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;

    void SetOwner(UImeBarCtrl* owner) { mOwner = owner; }
    UImeBarCtrl* GetOwner() const { return mOwner; }
    int GetSelectedIndex() const { return mSelectedIndex; }
    int GetStartIndex() const { return mStartIndex; }
    int GetMaxBarWidth() const { return mMaxBarWidth; }
    // The number of candidates on the current page.
    int GetShownCount() const { return mShownCount; }
    bool IsMoved() const { return mMoved; }

protected:
    // "n." + candidate + four blanks for the candidates from start on, as
    // long as the text measured in the font stays within the maximum
    // width, at most MAX_PAGE_ITEMS of them; count gives how many.
    std::string BuildPage(const UStringArray& candidates, int start, UFontDescriptor* font, int& count) const;
    // The place on the page of the item under screen x, with the items'
    // text starting at screen x textStart; -1 for none. Only the items of
    // the current page can be picked.
    int PickOnPage(const UStringArray& candidates, UFontDescriptor* font, int textStart, int x) const;
    // Puts the bar 10 pixels right of x, or pulls it left to end 10 pixels
    // before the screen's right edge.
    void PlaceByCaret(int x);
    static std::string Trim(const std::string& text);
    static int TextWidth(UFontDescriptor* font, const std::string& text);

    int32_t mStartIndex;
    int32_t mMaxBarWidth;
    int32_t mSelectedIndex;
    int32_t mShownCount;
    UImeBarCtrl* mOwner;
    bool mMoved;
    URect mMovingScope;
};
