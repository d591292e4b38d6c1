#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

// A small clickable caption (widget type 32): a coloured rectangle with a
// left-aligned caption and a border that tells its parent of each click of
// the left (0x100202D) or the right button (0x100202E).
class ZUF_GUI_EXPORT UItem : public UColorChangableWidget
{
public:
    enum : int
    {
        MAIL_LEFT_CLICKED = 0x100202D,
        MAIL_RIGHT_CLICKED = 0x100202E,
    };

    // The second text is not used; style 1 and 2 pick their colours and
    // borders, any other value the default ones.
    UItem(UObject* parent, int id, short x, short y, short width, short height, const char* caption,
          const char* second, int style);
    ~UItem() override;

    int GetType() const override { return 32; }
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void MouseRBDown(UMessage* msg) override;
    void MouseRBUp(UMessage* msg) override;
    UPoint GetTextPosi(const UString& caption) override;
    // Where a right-hand text of the width starts.
    virtual int GetRightTextPosiX(int width);
    // The right-hand text; this item has none (null).
    virtual const char* GetRightText() { return nullptr; }

    int GetStyle() const { return mStyle; }

private:
    bool mLButtonDown = false;
    bool mRButtonDown = false;
    int mStyle;
};
