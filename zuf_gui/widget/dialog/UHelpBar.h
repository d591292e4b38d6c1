#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UPainter;

// The one-line help and status strip at the bottom of the screen. A text
// that does not fit scrolls: the bar shows the caption from its first shown
// character, starting an offset to the right of the text position.
class ZUF_GUI_EXPORT UHelpBar : public UWidget
{
public:
    UHelpBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UHelpBar() override;

    int GetType() const override { return 65; }
    // Sets the caption and shows it again from its start.
    void SetCaption(const UString& caption) override;
    void SetCaption(const char* caption) override;

    // Writes the caption from the first shown character, shifted right by
    // the start offset.
    void PaintCaption(UPainter* painter);

    unsigned GetFontColor() const { return mFontColor; }
    void SetFontColor(unsigned colour) { mFontColor = colour; }
    int GetFirstShownIndex() const { return mLastScrollingIndex; }
    int GetStartOffset() const { return mStartOffset; }
    // Where the scrolled text stands: a byte index into the caption and a
    // pixel offset to the right of the text position.
    void SetScrollPosition(int firstShown, int startOffset);

private:
    int32_t mLastScrollingIndex;
    int32_t mStartOffset;
    unsigned mFontColor;
};
