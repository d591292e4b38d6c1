#pragma once

#include "UValidator.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UCharsetCodec;
class UFontDescriptor;
class UPainter;

// One field of a formatted edit text: a short piece of the row (an octet,
// a week number, a separator) with its own caret, selection, mask text and
// validator. A field with a mask always holds as many characters as the
// mask: typing replaces placeholders and deleting puts them back. Positions
// are characters, turned into bytes with the font's codec.
class ZUF_GUI_EXPORT UEditTextField
{
public:
    // A non-empty mask sets the width to its character count.
    UEditTextField(short width, const char* mask_text, bool readOnly);
    virtual ~UEditTextField();
    UEditTextField(const UEditTextField&) = delete;
    UEditTextField& operator=(const UEditTextField&) = delete;

    // Paints the text at (x, y), the selection over its background colour;
    // returns the width written.
    virtual short Paint(UPainter* painter, short x, short y, const unsigned& normal,
                        const unsigned& selectedBackground, const unsigned& selectedText);
    // The code's bytes, lowest first, up to the first zero byte.
    virtual bool InsertChar(uint32_t code);
    virtual bool InsertString(const char* text);
    virtual void DeleteChar();
    virtual void BackSpace();
    virtual void MoveLeft(bool extend);
    virtual void MoveRight(bool extend);
    virtual void MoveHome(bool extend);
    virtual std::string GetSelectedText() const;
    virtual std::string GetVisibleText() const;
    virtual bool SetCaretPosi(short posi);
    virtual void LoseCaret();
    virtual void MoveCaretToEnd();
    virtual void MoveCaretToStart();
    virtual bool CurCaretPosiCanAppendNextChar() const;
    virtual bool CaretReachVisibleTextLeft() const;
    virtual bool CaretReachVisibleTextRight() const;
    virtual bool CancelSelected();
    virtual void SetSelected(short start, short end);
    virtual void SetAllSelected(bool selected);
    virtual bool DeleteSelected();
    virtual ValidState Validate() const;

    bool IsReadOnly() const { return mReadOnly; }
    bool IsSelectable() const { return mSelectable; }
    void SetSelectable(bool selectable) { mSelectable = selectable; }
    // Character count of a text in the field's font.
    int GetCharCount(const std::string& text) const;
    void MoveCaret(short delta, bool extend);
    void SetCaretPosiUnchecked(short posi);

    // Takes ownership; the previous validator goes. Null gives the base one.
    void SetValidator(UValidator* validator);
    const UValidator* GetValidator() const { return mValidator; }
    void SetFont(UFontDescriptor* font) { mFont = font; }
    UFontDescriptor* GetFont() const { return mFont; }
    short GetWidth() const { return mWidth; }
    const std::string& GetMaskText() const { return mMaskText; }
    // Replaces the text as it is (a copy from a twin editor).
    void SetFieldText(const std::string& text) { mFieldText = text; }
    short GetCaretPosi() const { return mCaretPosi; }
    short GetSelStart() const { return mSelStart; }
    short GetSelEnd() const { return mSelEnd; }
    bool HasSelection() const;
    bool IsAutoJumpNext() const { return mAutoJumpNext; }
    void SetAutoJumpNext(bool jump) { mAutoJumpNext = jump; }
    bool IsAutoJumpPrev() const { return mAutoJumpPrev; }
    void SetAutoJumpPrev(bool jump) { mAutoJumpPrev = jump; }
    void SetValidateOnInput(bool validate) { mValidateOnInput = validate; }
    bool GetValidateOnInput() const { return mValidateOnInput; }
    // The text a typed character code stands for: its bytes, lowest first,
    // up to the first zero byte (at most four).
    static std::string CodeText(uint32_t code);
    // Summed glyph widths of the first n characters of text (all for -1).
    int TextWidth(const std::string& text, int n = -1) const;

protected:
    // Byte offset of character n of text.
    int ByteOffset(const std::string& text, int n) const;
    const UCharsetCodec* Codec() const;
    bool HasMask() const { return !mMaskText.empty(); }
    // The characters of text from a to b (b excluded).
    std::string Chars(const std::string& text, int a, int b) const;

private:
    UValidator* mValidator;
    int16_t mWidth;
    UFontDescriptor* mFont;
    std::string mMaskText;
    std::string mFieldText;
    bool mReadOnly;
    bool mSelectable;
    int16_t mCaretPosi;
    bool mAutoJumpNext;
    bool mAutoJumpPrev;
    int16_t mSelStart;
    int16_t mSelEnd;
    bool mValidateOnInput;
};
