#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UHelpBarAlarmee;
class UPainter;

// The one-line help and status strip at the bottom of the screen. A text
// that does not fit scrolls: after a first wait it moves left character by
// character and, once it has run out, starts again from a point of the bar.
// The bar shows the caption from its first shown character, starting an
// offset to the right of the text position.
class ZUF_GUI_EXPORT UHelpBar : public UWidget
{
public:
    enum : int
    {
        // Mailed to the parent with the bar: the caption changed.
        MAIL_CAPTION_CHANGED = 0x1002073,
        MSG_HIDE_HELP_BAR = 0x1000034,
        MSG_SHOW_HELP_BAR = 0x1000035,
        // lParam: the text to show, or null to clear it.
        MSG_SET_TEXT = 0x10010C1,
    };

    UHelpBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UHelpBar() override;

    int GetType() const override { return 65; }
    // Sets the caption, shows it again from its start and tells the parent.
    void SetCaption(const UString& caption) override;
    void SetCaption(const char* caption) override;
    // A new width restarts the scrolling.
    void SetWidth(short width) override;
    // Hide (never shown again until asked), show, and set the text.
    void HandleSyncMessage(UMessage* msg) override;

    // Writes the caption from the first shown character, shifted right by
    // the start offset.
    void PaintCaption(UPainter* painter);
    // One step of the scroll interrupt.
    void TimeOut();

    unsigned GetFontColor() const { return mFontColor; }
    void SetFontColor(unsigned colour) { mFontColor = colour; }
    int GetFirstShownIndex() const { return mLastScrollingIndex; }
    int GetStartOffset() const { return mStartOffset; }
    int GetTickCount() const { return mTickCount; }
    // Whether the scroll interrupt runs.
    bool IsScrolling() const;
    // Where the scrolled text stands: a byte index into the caption and a
    // pixel offset to the right of the text position.
    void SetScrollPosition(int firstShown, int startOffset);

private:
    // Starts the text again from its beginning and runs the scroll
    // interrupt only while a shown caption overflows.
    void OnCaptionSpaceChanged();

    int32_t mLastScrollingIndex;
    int32_t mStartOffset;
    UHelpBarAlarmee* mAlarmee;
    int32_t mTickCount;
    unsigned mFontColor;
};
