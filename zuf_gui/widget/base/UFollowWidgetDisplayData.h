/*
 * Holds three display values that can be copied as a unit, with no pointer back to the widget they
 * describe.
 */
#pragma once

#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

// What a follower widget shows of its lead: a font, a font colour and a
// paint state.
class ZUF_GUI_EXPORT UFollowWidgetDisplayData
{
public:
    UFollowWidgetDisplayData() = default;
    UFollowWidgetDisplayData(const UFollowWidgetDisplayData&) = default;
    UFollowWidgetDisplayData& operator=(const UFollowWidgetDisplayData&) = default;
    // Virtual, so that a derived object can be deleted through this type.
    virtual ~UFollowWidgetDisplayData() = default;

    // Copies the members of this class; fields that a derived type adds are not taken.
    void CloneData(const UFollowWidgetDisplayData& other) { *this = other; }
    const UString& GetFontName() const { return mFontName; }
    void SetFontName(const UString& name) { mFontName = name; }
    unsigned GetFontColor() const { return mFontColor; }
    void SetFontColor(unsigned colour) { mFontColor = colour; }
    UWidget::UWidgetState GetWidgetState() const { return mState; }
    void SetWidgetState(UWidget::UWidgetState state) { mState = state; }

private:
    UString mFontName;
    // Applies until SetFontColor is called.
    unsigned mFontColor = 0xFFAAAAAA;
    UWidget::UWidgetState mState = UWidget::STATE_NORMAL;
};
