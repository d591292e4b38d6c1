#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UColorChangableWidget;
class UWidget;

// Builds a widget's border out of four coloured child strips along its
// edges instead of letting the skin paint it; strips are children, so they
// stay above content the widget scrolls beneath them. Installed on a widget
// with UWidget::SetBorderCreateStrategy, which then hands every
// SetBorderStyle to ApplyBorderStyle. Main thread only.
class ZUF_GUI_EXPORT UAbstractBorderCreateStrategy
{
public:
    explicit UAbstractBorderCreateStrategy(UWidget* context);
    virtual ~UAbstractBorderCreateStrategy();
    UAbstractBorderCreateStrategy(const UAbstractBorderCreateStrategy&) = delete;
    UAbstractBorderCreateStrategy& operator=(const UAbstractBorderCreateStrategy&) = delete;

    // Removes the strips, then builds them for the style and thickness.
    virtual void ApplyBorderStyle(int32_t style, unsigned char thickness);
    // Brings each existing strip to the top of its siblings.
    virtual void RaiseBorders();
    // Builds the strips; nothing here.
    virtual void CreateBorders(int32_t style, unsigned char thickness);
    // Deletes each existing strip.
    virtual void DestroyBorders();

    void SetColor(unsigned colour) { mColor = colour; }
    unsigned GetColor() const { return mColor; }
    UWidget* GetContext() const { return mContext; }
    UColorChangableWidget* GetLeftBorder() const { return mLeft; }
    UColorChangableWidget* GetRightBorder() const { return mRight; }
    UColorChangableWidget* GetTopBorder() const { return mTop; }
    UColorChangableWidget* GetBottomBorder() const { return mBottom; }
    int GetLeftId() const { return mLeftId; }
    int GetRightId() const { return mRightId; }
    int GetTopId() const { return mTopId; }
    int GetBottomId() const { return mBottomId; }

protected:
    UColorChangableWidget* mLeft = nullptr;
    UColorChangableWidget* mRight = nullptr;
    UColorChangableWidget* mTop = nullptr;
    UColorChangableWidget* mBottom = nullptr;
    int mLeftId = -1;
    int mRightId = -1;
    int mTopId = -1;
    int mBottomId = -1;
    UWidget* mContext;
    unsigned mColor = 0xFF000000;
};
