#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UFontDescriptor;

// One row of text on screen: where it comes from, which part of it is
// selected and whether it must be painted again.
struct UEditViewLine
{
    int paragraph = -1;
    int start = 0;
    int end = 0;
    // Byte offsets relative to start; both 0 when the row holds no selection.
    int selStart = 0;
    int selEnd = 0;
    bool repaint = false;
    // The offset from which the row changed; 0 when all of it did.
    int changeFrom = 0;

    bool SameContent(const UEditViewLine& other) const
    {
        return paragraph == other.paragraph && start == other.start && end == other.end &&
               selStart == other.selStart && selEnd == other.selEnd;
    }
};

// The rows of the multi-line edit box that are on screen and the caret's
// pixel position in text-area coordinates. It belongs to the edit box.
class ZUF_GUI_EXPORT UEditView
{
public:
    UEditView(int maxLineCount, int textWidth, UFontDescriptor* font);

    int GetLineCount() const { return mLineCount; }
    void SetLineCount(int count) { mLineCount = count; }
    int GetMaxLineCount() const { return mMaxLineCount; }
    int GetTextWidth() const { return mTextWidth; }
    void SetTextWidth(int width) { mTextWidth = width; }
    UFontDescriptor* GetFont() const { return mFont; }
    void SetFont(UFontDescriptor* font) { mFont = font; }

    int GetCaretX() const { return mCaretX; }
    int GetCaretY() const { return mCaretY; }
    void SetCaretPos(int x, int y);

    const UEditViewLine& GetLine(int index) const;
    UEditViewLine& GetLine(int index);
    // Stores the entry; it is marked for repaint only when its content
    // changed (a mark already set stays).
    void SetLine(int index, const UEditViewLine& line);
    // A new number of rows on screen; every entry is emptied.
    void Resize(int maxLineCount);

private:
    int32_t mLineCount;
    int32_t mMaxLineCount;
    int32_t mTextWidth;
    int16_t mCaretX;
    int16_t mCaretY;
    std::vector<UEditViewLine> mLines;
    UFontDescriptor* mFont;
};
