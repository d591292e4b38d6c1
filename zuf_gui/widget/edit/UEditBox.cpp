/*
 * Edits text that mDoc holds as paragraphs and mView shows as wrapped rows. Keys, pasted text and
 * mouse actions change the document; the visible rows are then rebuilt, the caret's row is brought
 * into view, and RefreshView invalidates the rows marked for repaint. mByteCount is adjusted along
 * with the text, so the byte limit needs no walk through the document. mRevision rises with a
 * change, which lets ProcessCharMsg tell the parent, and mTextChanged marks the cached caption as
 * out of date.
 */
#include "UEditBox.h"

#include "CursorList.h"
#include "RudevUrudev.h"
#include "UClipboard.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UCursor.h"
#include "UEditCtrlVerifier.h"
#include "UEditDoc.h"
#include "UEditView.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UPainter.h"
#include "UStorableText.h"
#include "UVocabularyFindTool.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kMouseManager = 0x100100A;
constexpr int kImeManager = 0x1001003;
constexpr int kGuiCentre = 0x1000001;
constexpr int kMsgImeIntelligent = 0x10000D5;
constexpr int kMsgAskIntelligent = 0x1001194;
constexpr int kMsgCharInput = 0x1000003;
// A repaint band reaches a little above its row, where accents and the
// caret of the row above may have drawn.
constexpr int kBandRaise = 4;

int EditBoxLayoutKey(const char* key)
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue(key, 0);
}
} // namespace

UEditBox::UEditBox(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory)
    : UCustomEdit(parent, id, x, y, width, height, factory), mView(nullptr), mDoc(nullptr), mTextChanged(false),
      mLimitLines(0), mByteCount(0), mSelecting(false), mShineInterval(0), mCaretShown(true), mDragging(false),
      m_pMouseApp(nullptr), mEditingOnMouseIn(false), mVerifier(nullptr), mViewXMargin(0), mViewYMargin(0),
      mLineSpace(0), mBottomAddMargin(0), mTickSubscribed(false), mMouseHeld(false), mFactory(factory), mRevision(0)
{
    // The layout values are read before MakeModel, which takes the wrap width and the number of
    // rows from the margins.
    mShineInterval = static_cast<int16_t>(EditBoxLayoutKey("EditorShineInterval"));
    mEditingOnMouseIn = EditBoxLayoutKey("EditingEnableOnMouseIn") != 0;
    mViewXMargin = EditBoxLayoutKey("EditorTextHmargin");
    mViewYMargin = EditBoxLayoutKey("EditBoxYMargin");
    mBottomAddMargin = EditBoxLayoutKey("EditBoxBottomVAddMargin");
    SetAutoCapsFirstLetter(true);
    SetCanReceiveBlankDoubleClick(true);
    ZUF_ASSERT(0 <= mViewXMargin && 0 <= mViewYMargin);
    SetHScrollBarStyle(NEVER_SCROLLBAR);
    SetVScrollBarStyle(NEVER_SCROLLBAR);
    ResetScrollBars();
    MakeModel(0, mBottomAddMargin);
    SetCursorType(IDU_BEAM);
    InitFocus();
    SetBorderStyle(3, 1);
    m_pMouseApp = new UMouseResApplicant(this, kMouseManager);
    AdjustCaptureMousePriority(4);
    SetNeedSoftKeyBoard(!RudevUrudev::b_HaveKeyboard);
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

UEditBox::~UEditBox()
{
    // The tick and the mouse are given up first, while everything is still in place; ReleaseMouse
    // needs m_pMouseApp, which is deleted last.
    SubscribeTick(false);
    ReleaseMouse();
    delete mVerifier;
    FreeModel();
    delete m_pMouseApp;
}

// --- model and geometry -----------------------------------------------------------------------

void UEditBox::MakeModel(int extraRight, int extraBottom)
{
    // Overwrites mView and mDoc, so an existing model has to go through FreeModel first. The view
    // is built before the document, which takes it as an argument.
    UFontDescriptor* font = GetTextFont();
    const URect port = ViewPort();
    ZUF_ASSERT(font == nullptr || (port.Width() >= font->MaxGlyphWidth() && port.Height() >= font->LineHeight()));
    // The margin counts on both sides: a port 200 wide with a margin of 5 and no extra wraps the
    // text at 190.
    const int width = port.Width() - 2 * GetViewXMargin() - extraRight;
    mView = new UEditView(0, width, font);
    mDoc = new UEditDoc(mView, font);
    mView->Resize(RowsForHeight(extraBottom));
    ResetText("");
    mByteCount = 0;
    mSelecting = false;
}

void UEditBox::FreeModel()
{
    // The document goes first because it was built on the view.
    delete mDoc;
    mDoc = nullptr;
    delete mView;
    mView = nullptr;
}

int UEditBox::RowsForHeight(int extraBottom) const
{
    const URect port = const_cast<UEditBox*>(this)->ViewPort();
    // A port 100 high with a margin of 5, an extra bottom of 10 and lines of 20 holds (100 - 10 -
    // 10) / 20 = 4 rows. A port too low for its margins gives 0 instead of a negative count.
    return std::max(0, (port.Height() - 2 * GetViewYMargin() - extraBottom) / LineHeight());
}

void UEditBox::ResetText(const char* text)
{
    // Replaces the text and puts caret, anchor and first row back to the start, so that none of
    // them refers to the old text. The byte count is left to the caller.
    mDoc->Empty();
    mDoc->InsertString(text);
    // The insertion point goes where the caret is drawn: the start.
    mDoc->SetCaret(0, 0);
    mDoc->SetAnchor(0, 0);
    mDoc->SetAnchorActive(false);
    mDoc->SetTop(0, 0);
    mDoc->RebuildVisible();
    mView->SetCaretPos(0, 0);
}

int UEditBox::LineHeight() const
{
    // The document's font goes before the widget's, because the rows were wrapped with it. The
    // result is at least 1, since callers divide by it.
    UFontDescriptor* font = mDoc != nullptr ? mDoc->GetFont() : GetTextFont();
    return font != nullptr ? std::max(font->LineHeight(), 1) : 1;
}

int UEditBox::RowStep() const
{
    // The line space may be negative; a line height of 16 with a space of -20 still gives a step
    // of 1, which keeps divisions by the step valid.
    return std::max(LineHeight() + mLineSpace, 1);
}

int UEditBox::CaretLine() const
{
    // The view keeps the caret's y in plain line heights, without the line space. With lines of 20
    // and a space of 4, a stored y of 40 means row 2, which is drawn at 2 * 24 = 48 below the top
    // of the text.
    return mView != nullptr ? mView->GetCaretY() / LineHeight() : 0;
}

int UEditBox::TextLeft() const
{
    return GetViewXMargin();
}

int UEditBox::TextTop() const
{
    return GetViewYMargin();
}

int UEditBox::GetViewXMargin() const
{
    // A margin of 0 counts as not set here and gives way to the corner radius; the vertical margin
    // below accepts 0 as a real value.
    return mViewXMargin > 0 ? mViewXMargin : GetCornerLongRadius() + 1;
}

int UEditBox::GetViewYMargin() const
{
    return mViewYMargin >= 0 ? mViewYMargin : GetBorderThickness() + 6;
}

void UEditBox::GetViewPortAddMargin(int& right, int& bottom)
{
    right = 0;
    bottom = mBottomAddMargin;
}

void UEditBox::ReBuildViewPort(int extraRight, int extraBottom)
{
    // The text does not survive this: the new model starts empty with a byte count of 0, and a
    // caller that wants the text back has to set it again. Limits and verifier stay.
    FreeModel();
    MakeModel(extraRight, extraBottom);
    mTextChanged = true;
    ++mRevision;
    SetContentResizing();
    Repaint();
}

void UEditBox::SetHeight(short height)
{
    UCustomEdit::SetHeight(height);
    // Without a model there are no rows to adjust; MakeModel counts them from the port when it
    // runs.
    if (mView == nullptr || mDoc == nullptr)
    {
        return;
    }
    UFontDescriptor* font = GetTextFont();
    const URect port = ViewPort();
    ZUF_ASSERT(font == nullptr || (port.Width() >= font->MaxGlyphWidth() && port.Height() >= font->LineHeight()));
    int right = 0;
    int bottom = 0;
    GetViewPortAddMargin(right, bottom);
    // The height changes only the number of rows, not the wrap width, so the paragraphs need no
    // new wrapping.
    mView->Resize(RowsForHeight(bottom));
    mDoc->RebuildVisible();
    SetContentResizing();
    Repaint();
}

void UEditBox::OnTextFontChanged()
{
    UCustomEdit::OnTextFontChanged();
    if (mView == nullptr || mDoc == nullptr)
    {
        return;
    }
    UFontDescriptor* font = GetTextFont();
    // The document gets the font before the rows are counted, because RowsForHeight takes the line
    // height from the document.
    mDoc->SetFont(font);
    int right = 0;
    int bottom = 0;
    GetViewPortAddMargin(right, bottom);
    mView->Resize(RowsForHeight(bottom));
    mView->SetFont(font);
    // Glyph widths have changed, so the paragraphs are wrapped anew before the visible rows are
    // taken from them.
    mDoc->RewrapAll();
    mDoc->RebuildVisible();
    RedrawCaret();
    SetContentResizing();
    Repaint();
}

void UEditBox::SetTextFont(UFontDescriptor* font)
{
    UCustomEdit::SetTextFont(font);
    // With a null font the model keeps the one it has.
    if (font != nullptr)
    {
        OnTextFontChanged();
    }
}

void UEditBox::SetLineSpace(int space)
{
    if (space == mLineSpace)
    {
        return;
    }
    mLineSpace = space;
    Repaint();
}

URegion UEditBox::GetBorderRegion()
{
    const URect& bound = GetBoundRect();
    URegion region(bound);
    const URect text(bound.Left() + TextLeft(), bound.Top() + TextTop(), bound.Right() - TextLeft(),
                     bound.Bottom() - TextTop());
    // If the margins leave no room for text, nothing is cut out and the whole bound counts as
    // border.
    if (!text.IsEmpty() && text.Left() < text.Right() && text.Top() < text.Bottom())
    {
        region -= text;
    }
    return region;
}

// --- text and lines -----------------------------------------------------------------------------

std::vector<std::string> UEditBox::SplitLines(const char* text)
{
    std::vector<std::string> lines;
    const std::string all(text != nullptr ? text : "");
    // Gives at least one line, so callers may use front() freely: null gives one empty line, "a\n"
    // gives "a" and an empty line, and "a\n\nb" keeps the empty line in the middle.
    for (size_t from = 0;;)
    {
        const size_t cut = all.find('\n', from);
        if (cut == std::string::npos)
        {
            lines.push_back(all.substr(from));
            break;
        }
        lines.push_back(all.substr(from, cut - from));
        from = cut + 1;
    }
    return lines;
}

void UEditBox::SetCaption(const char* text)
{
    ZUF_ASSERT(text);
    if (text == nullptr || mDoc == nullptr)
    {
        return;
    }
    const auto length = static_cast<int64_t>(std::strlen(text));
    // A text over the limit is refused whole, not cut, and the old one stays; a text of exactly
    // the limit passes.
    if (mLimitBytes > 0 && length > mLimitBytes)
    {
        return;
    }
    // Only going from empty to empty counts as no change; setting the same text again still raises
    // the revision.
    const bool changed = !(length == 0 && mByteCount == 0);
    DoDeselect();
    ResetText(text);
    mByteCount = length;
    RedrawCaret();
    RefreshView();
    Repaint();
    mTextChanged = true;
    if (changed)
    {
        ++mRevision;
    }
    SetContentResizing();
    SetContentScrolling();
}

void UEditBox::SetCaption(const UString& text)
{
    SetCaption(text.CStr());
}

const char* UEditBox::GetCaption()
{
    // The base class's caption serves as a cache: the document is joined into one string only if
    // it has changed since the last call.
    if (mTextChanged && mDoc != nullptr)
    {
        InitCaption(UString(mDoc->GetText().c_str()));
        mTextChanged = false;
    }
    return UCustomEdit::GetCaption();
}

const char* UEditBox::GetInputText()
{
    if (mDoc == nullptr)
    {
        return nullptr;
    }
    const char* text = mDoc->GetParagraph(mDoc->GetCaret().paragraph);
    // An empty paragraph gives null, not an empty string; only the caret's paragraph is looked at.
    return text != nullptr && *text != '\0' ? text : nullptr;
}

int UEditBox::CharsBefore(int paragraph, int offset) const
{
    // Offsets count bytes and the result counts characters, so the walk goes by character size:
    // with sizes 1, 3 and 1, offset 4 gives 2.
    int chars = 0;
    for (int at = 0; at < offset; at += mDoc->CharSizeAt(paragraph, at))
    {
        ++chars;
    }
    return chars;
}

int UEditBox::OffsetOfChar(int paragraph, int chars) const
{
    // The way back from characters to bytes: with sizes 1, 3 and 1, two characters give offset 4.
    // A count past the end stops at the paragraph's length.
    const int length = mDoc->GetParagraphLength(paragraph);
    int at = 0;
    for (int n = 0; n < chars && at < length; ++n)
    {
        at = std::min(length, at + mDoc->CharSizeAt(paragraph, at));
    }
    return at;
}

int UEditBox::GetCaretPosi() const
{
    if (mDoc == nullptr)
    {
        return 0;
    }
    const UEditPlace caret = mDoc->GetCaret();
    return CharsBefore(caret.paragraph, caret.offset);
}

bool UEditBox::InquireHasText() const
{
    return mByteCount > 0;
}

bool UEditBox::NeedCapsFirstLetter()
{
    if (mDoc == nullptr)
    {
        return true;
    }
    const UEditPlace caret = mDoc->GetCaret();
    const char* text = mDoc->GetParagraph(caret.paragraph);
    // Only the text before the caret in its own paragraph counts, so the start of a paragraph asks
    // for a capital. Blanks at the end are passed over: "Done.  " gives true, "Done, " gives
    // false.
    std::string before(text != nullptr ? text : "", static_cast<size_t>(caret.offset));
    while (!before.empty() &&
           (before.back() == ' ' || before.back() == '\r' || before.back() == '\t' || before.back() == '\n'))
    {
        before.pop_back();
    }
    if (before.empty())
    {
        return true;
    }
    return before.back() == '.' || before.back() == '!' || before.back() == '?';
}

void UEditBox::AppendLine(const char* text)
{
    ZUF_ASSERT(text && mDoc);
    if (text == nullptr || mDoc == nullptr)
    {
        return;
    }
    const std::vector<std::string> lines = SplitLines(text);
    const int count = mDoc->GetParagraphCount();
    const bool lastEmpty = count > 0 && mDoc->GetParagraphLength(count - 1) == 0;
    // The byte count grows by the text and by the break before it, unless
    // the empty last paragraph takes the first line.
    const auto added = static_cast<int64_t>(std::strlen(text)) + (lastEmpty ? 0 : 1);
    if (mLimitBytes > 0 && added + mByteCount > mLimitBytes)
    {
        return;
    }
    if (mLimitLines > 0 && count + static_cast<int64_t>(lines.size()) > mLimitLines)
    {
        return;
    }
    DoDeselect();
    size_t first = 0;
    if (lastEmpty)
    {
        mDoc->SetParagraph(count - 1, lines.front().c_str());
        first = 1;
    }
    for (size_t i = first; i < lines.size(); ++i)
    {
        // The count is read anew for each line, so each one lands behind the line before it.
        mDoc->InsertParagraph(mDoc->GetParagraphCount(), lines[i].c_str());
    }
    mByteCount += added;
    const int last = mDoc->GetParagraphCount() - 1;
    mDoc->MakeLastVisible(last, static_cast<int>(mDoc->GetRows(last).size()) - 1);
    RefreshView();
    SetContentResizing();
    SetContentScrolling();
    mTextChanged = true;
    ++mRevision;
    // The widget's bottom right corner maps to the end of the last visible row, which
    // MakeLastVisible has just made the last row of the text.
    DoSetCursorToCaret(GetWidth(), GetHeight(), POSI_WIDGET);
}

void UEditBox::InsertLine(const char* text)
{
    InsertLine(mDoc != nullptr ? mDoc->GetCaret().paragraph : 0, text);
}

void UEditBox::InsertLine(int index, const char* text)
{
    ZUF_ASSERT(text && mDoc);
    if (text == nullptr || mDoc == nullptr)
    {
        return;
    }
    const std::vector<std::string> lines = SplitLines(text);
    const int count = mDoc->GetParagraphCount();
    // One byte more than the text, for the break that parts it from its neighbour.
    const auto added = static_cast<int64_t>(std::strlen(text)) + 1;
    if (mLimitBytes > 0 && added + mByteCount > mLimitBytes)
    {
        return;
    }
    if (mLimitLines > 0 && count + static_cast<int64_t>(lines.size()) > mLimitLines)
    {
        return;
    }
    DoDeselect();
    // An index out of range is clamped: among 3 paragraphs, -2 inserts at the front and 9 at the
    // end. DeleteLine ignores such an index instead.
    const int at = std::clamp(index, 0, count);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        mDoc->InsertParagraph(at + static_cast<int>(i), lines[i].c_str());
    }
    mByteCount += added;
    mDoc->RebuildVisible();
    if (CaretBelowView(false))
    {
        ShowCaretBelow();
    }
    RefreshView();
    SetContentResizing();
    RedrawCaret();
    mTextChanged = true;
    ++mRevision;
}

void UEditBox::DeleteLine()
{
    DeleteLine(mDoc != nullptr ? mDoc->GetCaret().paragraph : 0);
}

void UEditBox::DeleteLine(int index)
{
    if (mDoc == nullptr || index < 0 || index >= mDoc->GetParagraphCount())
    {
        return;
    }
    DoDeselect();
    if (mDoc->GetParagraphCount() == 1)
    {
        // The only paragraph is emptied: the text keeps one paragraph.
        if (mByteCount == 0)
        {
            return;
        }
        mDoc->SetParagraph(0, "");
        mDoc->SetCaret(0, 0);
        mByteCount = 0;
    }
    else
    {
        // The paragraph's bytes and one break go: deleting either line of "ab\ncd" takes the count
        // from 5 to 2.
        mByteCount -= mDoc->GetParagraphLength(index) + 1;
        mDoc->RemoveParagraph(index);
    }
    mDoc->RebuildVisible();
    KeepCaretVisible(true);
    RedrawCaret();
    RefreshView();
    SetContentResizing();
    mTextChanged = true;
    ++mRevision;
}

const char* UEditBox::GetLine()
{
    return mDoc != nullptr ? mDoc->GetParagraph(mDoc->GetCaret().paragraph) : nullptr;
}

const char* UEditBox::GetLine(int index)
{
    return mDoc != nullptr ? mDoc->GetParagraph(index) : nullptr;
}

int UEditBox::GetLineCount() const
{
    return mDoc != nullptr ? mDoc->GetParagraphCount() : 0;
}

void UEditBox::LimitBytes(int bytes)
{
    // Zero or less means no limit. The limit is tested when text is added, so text already over it
    // stays.
    mLimitBytes = bytes;
}

void UEditBox::LimitLines(int lines)
{
    mLimitLines = lines;
}

void UEditBox::SetVerifier(UEditCtrlVerifier* verifier)
{
    // The box owns its verifier and deletes the old one here. Null installs the plain base
    // verifier in its place.
    delete mVerifier;
    mVerifier = verifier != nullptr ? verifier : new UEditCtrlVerifier;
}

// --- keeping the caret in view --------------------------------------------------------------

int UEditBox::CaretRow() const
{
    // The row is counted within the caret's paragraph, not within the view.
    const UEditPlace caret = mDoc->GetCaret();
    return mDoc->GetRowOfOffset(caret.paragraph, caret.offset);
}

bool UEditBox::CaretAboveView() const
{
    const UEditPlace caret = mDoc->GetCaret();
    // Row numbers can be compared only inside one paragraph, so the paragraphs are compared first.
    if (caret.paragraph != mDoc->GetTopParagraph())
    {
        return caret.paragraph < mDoc->GetTopParagraph();
    }
    return CaretRow() < mDoc->GetTopRow();
}

bool UEditBox::CaretBelowView(bool afterDeletion) const
{
    const int filled = mView->GetLineCount();
    if (filled == 0)
    {
        return false;
    }
    const UEditViewLine& last = mView->GetLine(filled - 1);
    const UEditPlace caret = mDoc->GetCaret();
    if (caret.paragraph != last.paragraph)
    {
        return caret.paragraph > last.paragraph;
    }
    // At a wrap the end of one row is also the start of the next. If the last visible row covers
    // 10 to 20, a caret at 20 counts as below, since that offset opens the next row.
    if (!afterDeletion)
    {
        return caret.offset >= last.end;
    }
    // After a deletion a caret at 20 still counts as in view, at the end of that row, unless it
    // stands at the end of the whole text.
    const bool textEnd = caret.paragraph == mDoc->GetParagraphCount() - 1 &&
                         caret.offset == mDoc->GetParagraphLength(caret.paragraph);
    return caret.offset > last.end || textEnd;
}

void UEditBox::KeepCaretVisible(bool afterDeletion)
{
    if (mView->GetMaxLineCount() == 0)
    {
        return;
    }
    const UEditPlace caret = mDoc->GetCaret();
    // A view with rows to spare takes the caret's row as its last one, without asking on which
    // side the caret lies.
    if (mView->GetLineCount() < mView->GetMaxLineCount())
    {
        mDoc->MakeLastVisible(caret.paragraph, CaretRow());
    }
    else if (CaretAboveView())
    {
        // Scrolls no further than needed: a caret above the view gets the first row, one below it
        // the last.
        mDoc->SetTop(caret.paragraph, CaretRow());
        mDoc->RebuildVisible();
    }
    else if (CaretBelowView(afterDeletion))
    {
        mDoc->MakeLastVisible(caret.paragraph, CaretRow());
    }
}

bool UEditBox::RowBelowView() const
{
    const int filled = mView->GetLineCount();
    if (filled == 0)
    {
        return false;
    }
    const UEditViewLine& last = mView->GetLine(filled - 1);
    // A later paragraph is enough. Within the last one the row starts decide: with rows starting
    // at 0, 20 and 40 and the one at 20 shown last, there is more below.
    if (last.paragraph < mDoc->GetParagraphCount() - 1)
    {
        return true;
    }
    const std::vector<UEditRow>& rows = mDoc->GetRows(last.paragraph);
    return !rows.empty() && last.start < rows.back().start;
}

int UEditBox::ScrollRows(int count)
{
    int paragraph = mDoc->GetTopParagraph();
    int row = mDoc->GetTopRow();
    // StepRows counts towards the start of the text, so the sign is turned: ScrollRows(1) shows
    // one row further down. The steps work on the two locals, which then become the new top.
    // Repainting and placing the caret are left to the caller.
    const int moved = mDoc->StepRows(paragraph, row, -count);
    mDoc->SetTop(paragraph, row);
    mDoc->RebuildVisible();
    SetContentScrolling();
    return moved;
}

// --- caret -------------------------------------------------------------------------------------------

URect UEditBox::GetCaretRect()
{
    // Covers the same x and row that PaintFocus draws, but in absolute coordinates; if the two
    // differed, the blinking caret would not be wiped where it was drawn.
    UPoint* posi = GetPosi();
    const int x = posi->GetX() + TextLeft() + (mView != nullptr ? mView->GetCaretX() : 0);
    const int y = posi->GetY() + TextTop() + CaretLine() * RowStep();
    return URect(x, y, x + 1, y + LineHeight());
}

UPoint UEditBox::GetCharInputPosi()
{
    if (mView == nullptr)
    {
        return UPoint(0, 0);
    }
    // Counted from the corner of the text area, without the margins.
    return UPoint(mView->GetCaretX(), static_cast<short>(CaretLine() * RowStep()));
}

void UEditBox::InvalidateCaret()
{
    InvalidateRect(GetCaretRect());
}

void UEditBox::RefreshCaret(int x, int line)
{
    if (mView == nullptr)
    {
        return;
    }
    const int y = line * LineHeight();
    if (x == mView->GetCaretX() && y == mView->GetCaretY())
    {
        return;
    }
    // Invalidated before and after the move: once to wipe the caret at its old place, once to draw
    // it at the new one.
    InvalidateCaret();
    mView->SetCaretPos(x, y);
    InvalidateCaret();
}

void UEditBox::RedrawCaret(bool preferRowAbove)
{
    if (mView == nullptr || mDoc == nullptr)
    {
        return;
    }
    // UpdateCaretPos writes the new position into the view. The old one is kept and put back
    // further down, so that RefreshCaret sees the difference and invalidates both places.
    const int oldX = mView->GetCaretX();
    const int oldY = mView->GetCaretY();
    int line = std::max(mDoc->UpdateCaretPos(), 0);
    int x = mView->GetCaretX();
    const UEditPlace caret = mDoc->GetCaret();
    // An offset at a wrap can be drawn at the end of the upper row or the start of the lower one.
    // With rows 0 to 10 and 10 to 18 and the caret at 10, this picks the upper row and sets x to
    // the width of 0 to 10.
    if (preferRowAbove && line > 0 && caret.offset > 0)
    {
        const UEditViewLine& entry = mView->GetLine(line);
        const UEditViewLine& above = mView->GetLine(line - 1);
        if (entry.start == caret.offset && above.paragraph == caret.paragraph && above.end == caret.offset)
        {
            --line;
            x = mDoc->TextWidth(caret.paragraph, above.start, above.end);
        }
    }
    mView->SetCaretPos(oldX, oldY);
    RefreshCaret(x, line);
}

void UEditBox::DoResetCaret()
{
    RedrawCaret();
}

void UEditBox::DoSetCursorToCaret(int x, int y, UPosiType type)
{
    if (mDoc == nullptr || mView == nullptr)
    {
        return;
    }
    if (type == POSI_WIDGET)
    {
        x -= TextLeft();
        y -= TextTop();
    }
    const int lineHeight = LineHeight();
    const int step = RowStep();
    // A point outside the rows scrolls the text: each pass moves the caret one row and brings y
    // one step nearer. With rows of 20, y -45 takes two passes, to -25 and -5. As y changes even
    // when the caret cannot move, the loop ends at the start of the text too.
    while (y < -(lineHeight / 2))
    {
        DoMoveUp();
        y += step;
    }
    while (y > step * mView->GetLineCount() + 2 * GetViewYMargin() + lineHeight / 2)
    {
        DoMoveDown();
        y -= step;
    }
    const int filled = mView->GetLineCount();
    if (filled == 0)
    {
        return;
    }
    const int line = std::clamp(y / step, 0, filled - 1);
    const UEditViewLine entry = mView->GetLine(line);
    int at = entry.start;
    int passed = 0;
    while (at < entry.end)
    {
        const int size = mDoc->CharSizeAt(entry.paragraph, at);
        const int width = mDoc->TextWidth(entry.paragraph, at, at + size);
        // The left half of a character puts the caret before it, the right half behind it. With
        // characters 10 wide, x 14 stops before the second one and x 16 behind it.
        if (x < passed + width / 2)
        {
            break;
        }
        if (x < passed + width)
        {
            passed += width;
            at += size;
            break;
        }
        passed += width;
        at += size;
    }
    at = std::min(at, entry.end);
    mDoc->SetCaret(entry.paragraph, at);
    // The caret is the moving end of a selection, so the rows' selected parts have to be worked
    // out again.
    if (mSelecting)
    {
        mDoc->RebuildVisible();
        RefreshView();
    }
    // Uses the row that was hit instead of asking the document: a click behind the end of a
    // wrapped row then leaves the caret on that row, although its offset also starts the next.
    RefreshCaret(passed, line);
}

// --- editing -------------------------------------------------------------------------------------------

void UEditBox::DoInsertString(const char* text)
{
    if (mReadOnly || text == nullptr || mDoc == nullptr)
    {
        return;
    }
    // Checked in two stages: the new piece alone before anything changes, and the whole receiving
    // paragraph after the insertion. A selection is not removed here; callers do that first.
    if (mVerifier != nullptr && !mVerifier->IsFormatValid(text))
    {
        MailToParent(MAIL_INPUT_REFUSED, 0, 0);
        return;
    }
    mCaretShown = true;
    SetTickTimes(0);
    const auto length = static_cast<int64_t>(std::strlen(text));
    const auto breaks = static_cast<int64_t>(std::count(text, text + length, '\n'));
    if (mLimitBytes > 0 && mLimitBytes < length + mByteCount)
    {
        RequestToParent(REQ_LIMIT_REACHED, 0, 0);
        return;
    }
    // Each break adds a paragraph: with 3 paragraphs and a limit of 4, a text with one break fits
    // and a text with two is refused.
    if (mLimitLines > 0 && mLimitLines < mDoc->GetParagraphCount() + breaks)
    {
        RequestToParent(REQ_LIMIT_REACHED, 0, 0);
        return;
    }
    // What a refusal of the text check puts back.
    const UEditPlace caret = mDoc->GetCaret();
    const UEditPlace anchor = mDoc->GetAnchor();
    const bool anchorActive = mDoc->IsAnchorActive();
    const int topParagraph = mDoc->GetTopParagraph();
    const int topRow = mDoc->GetTopRow();
    const char* current = mDoc->GetParagraph(caret.paragraph);
    // A copy, because the pointer leads to the document's own text, which the insertion is about
    // to change.
    const std::string kept = current != nullptr ? current : "";
    const int64_t bytes = mByteCount;

    mDoc->InsertString(text);
    mByteCount += length;
    mDoc->RebuildVisible();
    if (mVerifier != nullptr && !mVerifier->IsValid(mDoc->GetParagraph(caret.paragraph)))
    {
        // The whole text goes back as it was: the paragraphs the text made,
        // the receiving paragraph, caret, anchor, first row and byte count.
        for (int64_t i = 0; i < breaks; ++i)
        {
            // The new paragraphs follow the caret's directly, and each removal moves the next one
            // up, so the index stays the same.
            mDoc->RemoveParagraph(caret.paragraph + 1);
        }
        mDoc->SetParagraph(caret.paragraph, kept.c_str());
        // Set after the paragraph has its old text back, since the offset refers to that text.
        mDoc->SetCaret(caret.paragraph, caret.offset);
        mDoc->SetAnchor(anchor.paragraph, anchor.offset);
        mDoc->SetAnchorActive(anchorActive);
        mDoc->SetTop(topParagraph, topRow);
        mByteCount = bytes;
        mDoc->RebuildVisible();
        RefreshView();
        MailToParent(MAIL_INPUT_REFUSED, 0, 0);
        return;
    }
    KeepCaretVisible(false);
    mDoc->MarkRepaint(caret.paragraph, caret.offset);
    RedrawCaret();
    RefreshView();
    SetContentResizing();
    SetContentScrolling();
    mTextChanged = true;
    ++mRevision;
}

void UEditBox::DoDelete()
{
    if (mReadOnly || mDoc == nullptr || mByteCount == 0)
    {
        return;
    }
    const UEditPlace caret = mDoc->GetCaret();
    const int length = mDoc->GetParagraphLength(caret.paragraph);
    // At the end of a paragraph the one byte is the break to the next; elsewhere a whole character
    // goes, which may be several bytes long.
    const int size = caret.offset >= length ? 1 : mDoc->CharSizeAt(caret.paragraph, caret.offset);
    const int removed = mDoc->DeleteForward(size);
    // The count follows what was really removed, and so does the change notice below.
    mByteCount -= removed;
    mDoc->RebuildVisible();
    mDoc->MarkRepaint(caret.paragraph, caret.offset);
    KeepCaretVisible(true);
    // Prefers the row above, so that deleting at a wrap leaves the caret at the end of the upper
    // row.
    RedrawCaret(true);
    RefreshView();
    if (removed > 0)
    {
        SetContentResizing();
        mTextChanged = true;
        ++mRevision;
    }
}

void UEditBox::DoBackSpace()
{
    if (mReadOnly || mDoc == nullptr)
    {
        return;
    }
    // Deletes by stepping left and then deleting forward; if the caret cannot step, nothing is
    // removed.
    if (mDoc->MoveCaretLeft())
    {
        DoDelete();
    }
}

bool UEditBox::DoDeleteSelection()
{
    // False tells the caller that nothing was selected, so that it goes on to delete a single
    // character. A selection whose two ends meet counts as none.
    if (mReadOnly || !mSelecting || mDoc == nullptr || !mDoc->IsAnchorActive() ||
        mDoc->GetSelectionStart() == mDoc->GetSelectionEnd())
    {
        return false;
    }
    const int64_t removed = mDoc->DeleteSelection();
    mByteCount -= removed;
    DoDeselect();
    mDoc->RebuildVisible();
    KeepCaretVisible(true);
    RedrawCaret();
    Repaint();
    SetContentResizing();
    SetContentScrolling();
    if (removed > 0)
    {
        mTextChanged = true;
        ++mRevision;
    }
    return true;
}

void UEditBox::DoEnter()
{
    // A break passes the same verifier and limits as typed text, so in a box limited to one line
    // Enter leads to REQ_LIMIT_REACHED.
    DoInsertString("\n");
}

void UEditBox::ClearChars(int count)
{
    if (mDoc == nullptr)
    {
        return;
    }
    // With more bytes than the count, the characters before the caret are selected backwards and
    // deleted: a count of 3 with the caret behind "hello" leaves "he". Otherwise the whole text
    // goes.
    if (mByteCount > count)
    {
        // DoSelect does nothing while a selection is on, so the old one is dropped to get a fresh
        // anchor at the caret.
        DoDeselect();
        DoSelect();
        int moved = 0;
        while (moved < count && mDoc->MoveCaretLeft())
        {
            ++moved;
        }
        DoDeleteSelection();
        DoDeselect();
    }
    else
    {
        Clear();
    }
    DoResetCaret();
}

void UEditBox::DoSelect()
{
    // A selection already running keeps its anchor, which is how repeated moves with Shift extend
    // the same one.
    if (mSelecting || mDoc == nullptr)
    {
        return;
    }
    mSelecting = true;
    const UEditPlace caret = mDoc->GetCaret();
    mDoc->SetAnchor(caret.paragraph, caret.offset);
    mDoc->SetAnchorActive(true);
}

void UEditBox::DoDeselect()
{
    if (!mSelecting || mDoc == nullptr)
    {
        return;
    }
    mSelecting = false;
    mDoc->SetAnchorActive(false);
    const UEditPlace caret = mDoc->GetCaret();
    // The anchor joins the caret, so no old end is left behind; the rebuild then takes the
    // selection marks off the rows.
    mDoc->SetAnchor(caret.paragraph, caret.offset);
    mDoc->RebuildVisible();
    RefreshView();
}

// --- caret movement ---------------------------------------------------------------------------------

void UEditBox::ShowCaretAbove()
{
    mDoc->SetTop(mDoc->GetCaret().paragraph, CaretRow());
    mDoc->RebuildVisible();
    SetContentScrolling();
}

void UEditBox::ShowCaretBelow()
{
    mDoc->MakeLastVisible(mDoc->GetCaret().paragraph, CaretRow());
    SetContentScrolling();
}

void UEditBox::EndCaretMove()
{
    // While selecting, the rows themselves look different after a move; without a selection only
    // the caret has to be redrawn.
    if (mSelecting)
    {
        mDoc->RebuildVisible();
        RefreshView();
    }
    RedrawCaret();
}

void UEditBox::DoMoveLeft()
{
    if (mDoc == nullptr || mByteCount == 0)
    {
        return;
    }
    if (mDoc->MoveCaretLeft() && CaretAboveView())
    {
        ShowCaretAbove();
    }
    EndCaretMove();
}

void UEditBox::DoMoveRight()
{
    if (mDoc == nullptr || mByteCount == 0)
    {
        return;
    }
    if (mDoc->MoveCaretRight() && CaretBelowView(false))
    {
        ShowCaretBelow();
    }
    EndCaretMove();
}

void UEditBox::DoMoveFront()
{
    if (mDoc == nullptr || mByteCount == 0)
    {
        return;
    }
    // Goes to the start of the paragraph, not of the wrapped row, so the caret may leave the view
    // upwards by several rows.
    mDoc->SetCaret(mDoc->GetCaret().paragraph, 0);
    if (CaretAboveView())
    {
        ShowCaretAbove();
    }
    EndCaretMove();
}

void UEditBox::DoMoveBack()
{
    if (mDoc == nullptr || mByteCount == 0)
    {
        return;
    }
    const int paragraph = mDoc->GetCaret().paragraph;
    // Likewise the end of the whole paragraph, which may lie below the view.
    mDoc->SetCaret(paragraph, mDoc->GetParagraphLength(paragraph));
    if (CaretBelowView(false))
    {
        ShowCaretBelow();
    }
    EndCaretMove();
}

void UEditBox::DoMoveUp()
{
    if (mDoc == nullptr || mByteCount == 0)
    {
        return;
    }
    int line = CaretLine();
    // The column is kept in pixels and looked up again in the new row, so the caret moves straight
    // up even where character widths differ.
    const int x = mView->GetCaretX();
    if (line > 0)
    {
        --line;
    }
    else
    {
        // On the first visible row the text moves instead: the caret stays in view row 0, which
        // now shows the row before.
        ScrollRows(-1);
        RefreshView();
    }
    DoSetCursorToCaret(x, line * RowStep(), POSI_TEXT);
}

void UEditBox::DoMoveDown()
{
    if (mDoc == nullptr || mByteCount == 0)
    {
        return;
    }
    const int filled = mView->GetLineCount();
    int line = CaretLine();
    const int x = mView->GetCaretX();
    if (line < filled - 1)
    {
        ++line;
    }
    else if (RowBelowView())
    {
        ScrollRows(1);
        RefreshView();
    }
    else
    {
        // The last row of the text: a selection runs to its end.
        if (mSelecting && filled > 0)
        {
            const UEditViewLine& last = mView->GetLine(filled - 1);
            mDoc->SetCaret(last.paragraph, last.end);
            mDoc->RebuildVisible();
            RefreshView();
            RedrawCaret();
        }
        return;
    }
    const int y = std::min(line * RowStep(), LineHeight() * filled + LineHeight() / 2);
    DoSetCursorToCaret(x, y, POSI_TEXT);
}

void UEditBox::DoPageUp()
{
    if (mDoc == nullptr || mByteCount == 0 || mView->GetLineCount() == 0)
    {
        return;
    }
    const int x = mView->GetCaretX();
    // The first press only takes the caret to the top visible row and the next one turns the page.
    // A read-only box does both at once.
    if (CaretLine() != 0)
    {
        DoSetCursorToCaret(x, 0, POSI_TEXT);
        if (!mReadOnly)
        {
            return;
        }
    }
    if (mView->GetLineCount() == mView->GetMaxLineCount())
    {
        // Read before the scroll, so that the caret returns to the same row of the view on the new
        // page.
        const int line = CaretLine();
        ScrollRows(-mView->GetMaxLineCount());
        RefreshView();
        DoSetCursorToCaret(x, line * RowStep(), POSI_TEXT);
    }
}

void UEditBox::DoPageDown()
{
    if (mDoc == nullptr || mByteCount == 0 || mView->GetLineCount() == 0)
    {
        return;
    }
    const int x = mView->GetCaretX();
    const int filled = mView->GetLineCount();
    // Mirrors DoPageUp: first to the last visible row, then a page on, or both at once when
    // read-only.
    if (CaretLine() != filled - 1)
    {
        DoSetCursorToCaret(x, (filled - 1) * RowStep(), POSI_TEXT);
        if (!mReadOnly)
        {
            return;
        }
    }
    if (filled == mView->GetMaxLineCount())
    {
        // Forward by up to a page, keeping the view full.
        int paragraph = mView->GetLine(filled - 1).paragraph;
        int row = mDoc->GetRowOfOffset(paragraph, mView->GetLine(filled - 1).start);
        // Steps from the last visible row on local values, just to learn how many rows follow.
        // With 4 rows below a view of 10, the scroll is 4 and the text's last row ends up at the
        // bottom.
        const int below = mDoc->StepRows(paragraph, row, -mView->GetMaxLineCount());
        const int line = CaretLine();
        ScrollRows(below);
        RefreshView();
        DoSetCursorToCaret(x, line * RowStep(), POSI_TEXT);
    }
}

// --- messages ------------------------------------------------------------------------------------------

void UEditBox::ProcessCharMsg(UMessage* msg)
{
    // Comparing revisions gives one mail per call, even when a key both deletes a selection and
    // inserts text.
    const uint64_t before = mRevision;
    UCustomEdit::ProcessCharMsg(msg);
    if (mRevision != before)
    {
        MailToParent(MAIL_TEXT_CHANGED, 0, 0);
    }
    // Asked after the handling, because the key may have taken the focus elsewhere.
    if (IsFocusActive())
    {
        RequestToParent(REQ_EDITOR_TYPED, 0, reinterpret_cast<long long>(this));
    }
}

void UEditBox::OnBlankDoubleClick()
{
    // The keys are made up here and sent through ProcessCharMsg, so they meet the same verifier,
    // limits and change notice as typed ones.
    auto feed = [this](unsigned code) {
        UMessage key{};
        key.Message = kMsgCharInput;
        key.LParam = static_cast<long long>(code);
        ProcessCharMsg(&key);
    };
    // A box that does not take the double blank gets a plain space instead of the full stop and
    // space.
    if (!GetCanReceiveBlankDoubleClick())
    {
        feed(' ');
        return;
    }
    feed(8);
    feed('.');
    feed(' ');
}

void UEditBox::SubscribeTick(bool subscribe)
{
    // The flag keeps subscribing and unsubscribing paired, though the focus handlers and the
    // destructor may ask for the same state twice.
    if (subscribe == mTickSubscribed)
    {
        return;
    }
    mTickSubscribed = subscribe;
    if (subscribe)
    {
        SubscribeMessage(MSG_TIME_TICK);
    }
    else
    {
        UnSubscribeMessage(MSG_TIME_TICK);
    }
}

void UEditBox::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message != MSG_TIME_TICK)
    {
        UCustomEdit::HandleSyncMessage(msg);
        return;
    }
    // Adds up the time passed since the last reset. With an interval of 500 and ticks of 200, the
    // caret changes over at the third tick (600). Typing sets the sum to 0, which puts off the
    // next change.
    SetTickTimes(GetTickTimes() + static_cast<int>(static_cast<uint32_t>(msg->LParam)));
    if (IsFocusActive() && GetTickTimes() > mShineInterval)
    {
        mCaretShown = !mCaretShown;
        InvalidateCaret();
        SetTickTimes(0);
    }
}

void UEditBox::ReceiveFocus(int type)
{
    UCustomEdit::ReceiveFocus(type);
    // The base class may not have made the focus active, so the blinking starts only after asking.
    if (IsFocusActive())
    {
        SubscribeTick(true);
        SetTickTimes(0);
        mCaretShown = true;
        InvalidateCaret();
    }
    const long long intelligent = SendSyncMessage(kGuiCentre, kMsgAskIntelligent, 0, 0);
    SendSyncMessage(kImeManager, kMsgImeIntelligent, 0, intelligent);
}

void UEditBox::LoseFocus()
{
    UCustomEdit::LoseFocus();
    if (!IsFocusActive())
    {
        SubscribeTick(false);
    }
    DoDeselect();
}

UWidget::UWidgetState UEditBox::GetWidgetState()
{
    // The order below is the order of precedence: disabled, read-only, active, then hover. In the
    // reversed mode with its own stored colours, read-only and focus make no difference.
    const bool over = GetHasMouse() || GetHeightLight();
    if (UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed && NeedReverseColorStoreage())
    {
        if (IsDisabled())
        {
            return STATE_STORAGE_DISABLE;
        }
        return over ? STATE_STORAGE_FLOAT : STATE_STORAGE_NORMAL;
    }
    if (IsDisabled())
    {
        return STATE_DISABLE;
    }
    if (mReadOnly)
    {
        return STATE_READONLY;
    }
    if (IsFocusActive())
    {
        return STATE_ACTIVE;
    }
    return over ? STATE_FLOAT : STATE_NORMAL;
}

// --- mouse ---------------------------------------------------------------------------------------------

void UEditBox::ReleaseMouse()
{
    if (!mMouseHeld || m_pMouseApp == nullptr)
    {
        return;
    }
    // Lowered before the release, so that a call back into this method while it runs returns at
    // once.
    mMouseHeld = false;
    m_pMouseApp->ReleaseRes();
}

void UEditBox::EndDrag()
{
    ReleaseMouse();
    if (mDragging && mDoc != nullptr)
    {
        // No message is at hand here, so the final caret comes from the cursor's position. Without
        // a cursor it stays where the last move left it.
        UGraphObject* screen = GetScreen();
        UCursor* cursor = screen != nullptr && screen != this ? screen->GetCursor() : nullptr;
        if (cursor != nullptr)
        {
            const URect& bound = GetBoundRect();
            DoSetCursorToCaret(cursor->GetPosiX() - bound.Left(), cursor->GetPosiY() - bound.Top(), POSI_WIDGET);
        }
    }
    // A click without a drag leaves the anchor at the caret. That empty selection is ended, or the
    // next DoSelect would do nothing and keep this anchor.
    if (mSelecting && mDoc != nullptr && mDoc->GetAnchor() == mDoc->GetCaret())
    {
        mSelecting = false;
        mDoc->SetAnchorActive(false);
    }
}

void UEditBox::MouseLBDown(UMessage* msg)
{
    if (IsDisabled())
    {
        return;
    }
    // Runs first because the base class may ask for the focus, and the selection below starts only
    // in an active box.
    UCustomEdit::MouseLBDown(msg);
    DoDeselect();
    mDragging = true;
    if (m_pMouseApp != nullptr)
    {
        m_pMouseApp->CaptureMouseRes(false, false, static_cast<ResApplicantPRI>(CaptureMousePriority()), true,
                                     nullptr, true, nullptr, 0, nullptr);
        mMouseHeld = true;
    }
    const URect& bound = GetBoundRect();
    DoSetCursorToCaret(MouseMsgX(msg->LParam) - bound.Left(), MouseMsgY(msg->LParam) - bound.Top(), POSI_WIDGET);
    // Started once the caret stands at the pressed point, so the anchor lands there and MouseMove
    // carries the other end along.
    if (!mSelecting && IsFocusActive())
    {
        DoSelect();
    }
    RequestToParent(REQ_EDITOR_TYPED, 0, reinterpret_cast<long long>(this));
}

void UEditBox::MouseMove(UMessage* msg)
{
    UCustomEdit::MouseMove(msg);
    if (!mDragging)
    {
        return;
    }
    const int x = MouseMsgX(msg->LParam);
    const int y = MouseMsgY(msg->LParam);
    const URect& bound = GetBoundRect();
    // A point above or below the rows makes this call scroll, which lets a drag select text
    // outside the view.
    DoSetCursorToCaret(x - bound.Left(), y - bound.Top(), POSI_WIDGET);
    if (mMouseHeld && m_pMouseApp != nullptr)
    {
        m_pMouseApp->SetCursorPosi(x, y);
    }
}

void UEditBox::MouseLBUp(UMessage* msg)
{
    // Comes before the flag is lowered, because EndDrag reads mDragging to decide whether to place
    // the caret.
    EndDrag();
    mDragging = false;
    UCustomEdit::MouseLBUp(msg);
}

void UEditBox::OnResCapturedBy(UObject* by, const UString& resource)
{
    if (resource != "MOUSE")
    {
        UCustomEdit::OnResCapturedBy(by, resource);
        return;
    }
    // The mouse is another's now: nothing to give back.
    mMouseHeld = false;
    EndDrag();
    mDragging = false;
}

MOUSE_DEAL_RESULT UEditBox::DispatchMouseMsg(UMessage* msg)
{
    // Calls UGraphObject directly, so an override in a class between the two is not run.
    return UGraphObject::DispatchMouseMsg(msg);
}

void UEditBox::MouseLBDoubleClick(UMessage*)
{
    if (IsDisabled() || mDoc == nullptr)
    {
        return;
    }
    DoDeselect();
    // Without the focus no selection starts, and the double click only moves the caret to the
    // word's end.
    if (IsFocusActive())
    {
        DoSelect();
    }
    const UEditPlace caret = mDoc->GetCaret();
    const char* text = mDoc->GetParagraph(caret.paragraph);
    int begin = 0;
    int end = 0;
    // The word search counts characters and the document counts bytes: GetCaretPosi gives it a
    // character index, and OffsetOfChar turns both ends of the word back into offsets.
    UVocabularyFindTool::Instance()->FindVocabularyTool(text != nullptr ? text : "", GetCaretPosi(),
                                                        mDoc->GetFont(), begin, end);
    mDoc->SetAnchor(caret.paragraph, OffsetOfChar(caret.paragraph, begin));
    mDoc->SetCaret(caret.paragraph, OffsetOfChar(caret.paragraph, end));
    if (mSelecting)
    {
        if (CaretBelowView(false))
        {
            mDoc->MakeLastVisible(caret.paragraph, CaretRow());
        }
        RedrawCaret();
        mDoc->RebuildVisible();
        RefreshView();
    }
    else
    {
        RedrawCaret();
    }
}

void UEditBox::OnMouseIn(UMessage* msg)
{
    UCustomEdit::OnMouseIn(msg);
    // Disabled, read-only and active states ignore the mouse in GetWidgetState, so a repaint for
    // the hover look is asked for only outside them.
    if (!IsDisabled() && !mReadOnly && GetFocusState() == 0)
    {
        Repaint();
    }
    // With this layout setting, moving the mouse in is enough to start editing; the caret is
    // placed at the entry point before the focus is requested.
    if (!IsFocusActive() && IsFocusEnabled() && !IsDisabled() && mEditingOnMouseIn)
    {
        const URect& bound = GetBoundRect();
        DoSetCursorToCaret(MouseMsgX(msg->LParam) - bound.Left(), MouseMsgY(msg->LParam) - bound.Top(),
                           POSI_WIDGET);
        RequestFocus();
    }
}

void UEditBox::OnMouseOut()
{
    UCustomEdit::OnMouseOut();
    // Stops later moves from dragging the selection on; what is selected so far stays.
    mDragging = false;
    if (!IsDisabled() && !mReadOnly && GetFocusState() == 0)
    {
        Repaint();
    }
}

// --- clipboard -------------------------------------------------------------------------------------

void UEditBox::OnCopy()
{
    if (!mSelecting || mDoc == nullptr)
    {
        return;
    }
    const std::string text = mDoc->GetSelectedText();
    // An empty selection leaves the clipboard as it was.
    if (text.empty())
    {
        return;
    }
    UStorableText storable_text(text.c_str());
    UClipboard::Instance()->CopyFrom(&storable_text);
}

void UEditBox::OnPaste()
{
    if (mReadOnly)
    {
        return;
    }
    UStorableText storable_text;
    if (!UClipboard::Instance()->PasteTo(&storable_text) || storable_text.GetData() == nullptr)
    {
        return;
    }
    // The stored size bounds the search for the end, so data without a terminator is read no
    // further than its size; a negative size counts as 0.
    const std::string text(storable_text.GetData(),
                           strnlen(storable_text.GetData(), static_cast<size_t>(std::max(storable_text.GetSize(), 0))));
    // The pasted text takes the place of the selection, and then passes the same checks as typed
    // text.
    DoDeleteSelection();
    DoInsertString(text.c_str());
}

// --- scrolling ------------------------------------------------------------------------------------------

int UEditBox::GetUnitIncrementY()
{
    return RowStep();
}

int UEditBox::GetBlockIncrementY()
{
    return mView != nullptr ? GetUnitIncrementY() * mView->GetMaxLineCount() : 0;
}

int UEditBox::GetContentSizeY()
{
    if (mDoc == nullptr || mView == nullptr)
    {
        return 0;
    }
    const int rows = mDoc->GetTotalRowCount();
    if (rows == 0)
    {
        return 0;
    }
    const int unit = GetUnitIncrementY();
    const int max = mView->GetMaxLineCount();
    // Each row that does not fit adds one unit to the widget's height, so the distance to scroll
    // is just the hidden rows: 12 rows in a view of 10, with a unit of 20 and a height of 210,
    // give 250.
    return rows > max ? GetHeight() + unit * (rows - max) : GetViewYMargin() + rows * unit;
}

int UEditBox::GetScrollPosY()
{
    if (mDoc == nullptr)
    {
        return 0;
    }
    // Counts the rows above the view: those of the earlier paragraphs and those before the top row
    // in its own. Paragraphs of 3 and 2 rows and a top row of 1 give 6 rows, or 120 with a unit of
    // 20.
    int rows = mDoc->GetTopRow();
    for (int p = 0; p < mDoc->GetTopParagraph(); ++p)
    {
        rows += static_cast<int>(mDoc->GetRows(p).size());
    }
    return rows * GetUnitIncrementY();
}

void UEditBox::OnScrollBarScrolling(int, int vertical)
{
    if (mDoc == nullptr || mView == nullptr)
    {
        return;
    }
    // The caret keeps its place in the view and so lands on other text, which would stretch a
    // selection.
    DoDeselect();
    const int unit = GetUnitIncrementY();
    // The first row whose top is at the value or below it.
    int wanted = (std::max(vertical, 0) + unit - 1) / unit;
    int paragraph = 0;
    int row = 0;
    // Walks from the start of the text; the negative count goes towards its end. The value was
    // rounded up to whole rows: 41 with a unit of 20 gives (41 + 19) / 20 = 3.
    mDoc->StepRows(paragraph, row, -wanted);
    mDoc->SetTop(paragraph, row);
    mDoc->RebuildVisible();
    RefreshView();
    DoSetCursorToCaret(mView->GetCaretX(), CaretLine() * RowStep(), POSI_TEXT);
}

// --- painting ----------------------------------------------------------------------------------------

void UEditBox::PaintCaption(UPainter* painter, unsigned colour)
{
    if (painter == nullptr || mView == nullptr || mDoc == nullptr)
    {
        return;
    }
    UFontDescriptor* font = mDoc->GetFont();
    if (font != nullptr)
    {
        painter->SetFont(font);
    }
    UColorGroup* group = UColorRoleLib::Instance()->GetColorGroup(GetUIStyleType());
    // Without a colour group each role gives colour 0.
    auto role = [group](const char* name) { return group != nullptr ? group->GetSysColor(UString(name)) : 0u; };
    const unsigned brush = role(GetFocusState() != 0 ? "EDITTEXT_SELECTED_FOCUS_BACKGROUND"
                                                     : "EDITTEXT_SELECTED_NONFOCUS_BACKGROUND");
    const unsigned selectedFont = role("EDITTEXT_SELECTED_FONT");
    const URegion* region = painter->GetPaintRegion();
    const int left = TextLeft();
    const int lineHeight = LineHeight();
    for (int i = 0; i < mView->GetLineCount(); ++i)
    {
        const int top = TextTop() + i * RowStep();
        URect band(left, top, GetWidth() - left, top + lineHeight);
        // Moved by the painter's start for the test against the paint region; the drawing calls
        // below take the unmoved values.
        band.Offset(painter->GetStartX(), painter->GetStartY());
        if (region != nullptr && !region->RectInRegion(band))
        {
            continue;
        }
        const UEditViewLine& line = mView->GetLine(i);
        const char* text = mDoc->GetParagraph(line.paragraph);
        if (text == nullptr)
        {
            continue;
        }
        const char* row = text + line.start;
        const int length = line.end - line.start;
        // Both ends are counted from the start of the row, and equal ends mean that nothing in it
        // is selected.
        if (line.selStart == line.selEnd)
        {
            painter->SetPenColor(colour);
            painter->WriteString(left, top, row, length);
            continue;
        }
        int x = left;
        // The row is drawn in up to three pieces, with x moving on by each width. In "abcdef" with
        // a selection from 2 to 4, "ab" and "ef" get the normal colour and "cd" stands on the
        // brush colour.
        if (line.selStart > 0)
        {
            painter->SetPenColor(colour);
            painter->WriteString(x, top, row, line.selStart);
            x += mDoc->TextWidth(line.paragraph, line.start, line.start + line.selStart);
        }
        const int selected = mDoc->TextWidth(line.paragraph, line.start + line.selStart, line.start + line.selEnd);
        if (selected > 0)
        {
            painter->SetBrushColor(brush);
            painter->FillRectangle(x, top, x + selected - 1, top + lineHeight - 1);
        }
        painter->SetPenColor(selectedFont);
        painter->WriteString(x, top, row + line.selStart, line.selEnd - line.selStart);
        x += selected;
        if (line.selEnd < length)
        {
            painter->SetPenColor(colour);
            painter->WriteString(x, top, row + line.selEnd, length - line.selEnd);
        }
    }
}

void UEditBox::PaintFocus(UPainter* painter, unsigned colour)
{
    // In the off phase of the blinking nothing is drawn, which is how the caret disappears after
    // InvalidateCaret.
    if (painter == nullptr || mView == nullptr || !mCaretShown)
    {
        return;
    }
    const int x = TextLeft() + mView->GetCaretX();
    const int y = TextTop() + CaretLine() * RowStep();
    painter->SetPenColor(colour);
    painter->WriteVLine(x, y, y + LineHeight() - 1);
}

void UEditBox::RefreshView()
{
    if (mView == nullptr)
    {
        return;
    }
    UPoint* posi = GetPosi();
    const int widgetTop = posi->GetY();
    // Goes over all rows the view can hold, not just the filled ones, so that a row which has lost
    // its text is wiped too.
    for (int i = 0; i < mView->GetMaxLineCount(); ++i)
    {
        UEditViewLine& line = mView->GetLine(i);
        if (!line.repaint)
        {
            continue;
        }
        const int top = widgetTop + TextTop() + i * RowStep();
        // The raise stops at the widget's top edge, so the first row does not invalidate anything
        // above the widget.
        const URect band(posi->GetX() + TextLeft(), std::max(top - kBandRaise, widgetTop),
                         posi->GetX() + GetWidth() - TextLeft(), top + LineHeight());
        if (band.Left() < band.Right() && band.Top() < band.Bottom())
        {
            InvalidateRect(band);
        }
        // Cleared even if the band was empty, so the row is not handled again until it is marked
        // anew.
        line.repaint = false;
        line.changeFrom = 0;
    }
}

bool UEditBox::GetUpButtonEnableState() const
{
    // A view that is not full leaves the button off. The test for 0 is needed besides, since a
    // view without rows passes the first comparison.
    if (mView == nullptr || mDoc == nullptr || mView->GetLineCount() < mView->GetMaxLineCount() ||
        mView->GetMaxLineCount() == 0)
    {
        return false;
    }
    return mDoc->GetTopParagraph() > 0 || mDoc->GetTopRow() > 0;
}

bool UEditBox::GetDownButtonEnableState() const
{
    if (mView == nullptr || mDoc == nullptr || mView->GetLineCount() < mView->GetMaxLineCount() ||
        mView->GetMaxLineCount() == 0)
    {
        return false;
    }
    // Unlike the up button, which only has to look at the top position, this needs the last
    // visible row compared with the end of the text.
    return RowBelowView();
}
