#pragma once

#include "ZufGuiExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UCharsetCodec;
class UEditView;
class UFontDescriptor;

// False for white space and for a character that is neither printable nor
// one of the framework's symbol characters; the row breaking of the edit box
// breaks at such characters.
ZUF_GUI_EXPORT bool is_word_char(unsigned code);

// One screen row of a paragraph: byte offsets within the paragraph.
struct UEditRow
{
    int start = 0;
    int end = 0;
    int height = 0;
    int spaceWidth = 0;
};

// The rows of one paragraph.
struct UEditParagraph
{
    std::vector<UEditRow> mRows;
};

// A place in the text: paragraph index and byte offset in it.
struct UEditPlace
{
    int paragraph = 0;
    int offset = 0;

    bool operator<(const UEditPlace& other) const
    {
        return paragraph != other.paragraph ? paragraph < other.paragraph : offset < other.offset;
    }
    bool operator==(const UEditPlace& other) const = default;
};

// The text of the multi-line edit box: paragraphs of multi-byte text, their
// rows at the view's text width, the caret, the selection anchor and the
// first visible row. Characters are walked with the font's codec so that a
// double-byte character is never split. It belongs to the edit box.
class ZUF_GUI_EXPORT UEditDoc
{
public:
    UEditDoc(UEditView* view, UFontDescriptor* font);

    int GetParagraphCount() const { return static_cast<int>(mText.size()); }
    // Null for the index one past the end (and any other index outside).
    const char* GetParagraph(int index) const;
    int GetParagraphLength(int index) const;
    const std::vector<UEditRow>& GetRows(int paragraph) const;
    int GetRowOfOffset(int paragraph, int offset) const;
    static int RowOfOffset(const std::vector<UEditRow>& rows, int offset);
    int GetTotalRowCount() const;

    // Text changes. The caret stays inside the text after each.
    void InsertString(const char* text);
    int DeleteForward(int64_t bytes);
    bool MoveCaretLeft();
    bool MoveCaretRight();
    void SetParagraph(int index, const char* text);
    void InsertParagraph(int before, const char* text);
    void RemoveParagraph(int index);
    // No paragraph at all, caret, anchor and top at the start.
    void Empty();

    std::string GetText() const;
    int64_t GetByteCount() const;
    std::string GetSelectedText() const;
    // Bytes deleted.
    int64_t DeleteSelection();

    // The caret, the anchor and the selection ends.
    UEditPlace GetCaret() const { return {mCurParagraph, mCurByteOffset}; }
    void SetCaret(int paragraph, int offset);
    UEditPlace GetAnchor() const { return {mAnchorParagraph, mAnchorByteOffset}; }
    void SetAnchor(int paragraph, int offset);
    bool IsAnchorActive() const { return mAnchorActive; }
    void SetAnchorActive(bool active) { mAnchorActive = active; }
    UEditPlace GetSelectionStart() const;
    UEditPlace GetSelectionEnd() const;

    // The first visible row.
    int GetTopParagraph() const { return mTopParagraph; }
    int GetTopRow() const { return mTopRow; }
    void SetTop(int paragraph, int row);
    // Moves the place count rows back (negative: forward) across paragraph
    // boundaries, stopping at the first and the last row; the rows moved.
    int StepRows(int& paragraph, int& row, int count) const;

    void RebuildVisible();
    void MakeLastVisible(int paragraph, int row);
    void MarkRepaint(int paragraph, int offset);
    void RewrapAll();
    void SetFont(UFontDescriptor* font);
    UFontDescriptor* GetFont() const { return mFont; }

    // The caret's pixel position stored in the view; the screen line of the
    // caret, -1 when it is not on screen.
    int UpdateCaretPos();
    // Width of bytes [from, to) of a paragraph.
    int TextWidth(int paragraph, int from, int to) const;
    // Byte size of the character at an offset of a paragraph (at least 1).
    int CharSizeAt(int paragraph, int offset) const;
    int LineHeight() const;

private:
    const UCharsetCodec* Codec() const;
    int CharSize(const std::string& text, size_t at) const;
    int CharWidth(const char* p, int size) const;
    int SpaceWidth() const;
    void BreakParagraph(int index);
    void ClampPlaces();

    std::vector<std::string> mText;
    std::vector<UEditParagraph> mParagraphs;
    UEditView* mView;
    UFontDescriptor* mFont;
    int mTopParagraph;
    int mTopRow;
    int mCurParagraph;
    int mCurByteOffset;
    int mAnchorParagraph;
    int mAnchorByteOffset;
    bool mAnchorActive;
    // Widths of the one-byte characters in the font, -1 until measured.
    mutable std::array<int, 256> mByteWidths;
};
