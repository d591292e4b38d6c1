#include "UImeBar.h"

#include "UCharsetCodec.h"
#include "UColorChangableWidget.h"
#include "UFontDescriptor.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "USinglePtn.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr unsigned kBackground = 0x212121u;
constexpr unsigned kBorder = 0xCCCCCCu;
constexpr unsigned kCaretColour = 0xFFB4B4B4u;

// The caret mark: a bar 2 dots wide and 16 high in its own colour.
struct CaretDots
{
    short data[8 + 2 * 32];
    CaretDots()
    {
        data[0] = 32;
        data[1] = 0;
        data[2] = static_cast<short>(kCaretColour >> 16);
        data[3] = static_cast<short>(kCaretColour & 0xFFFFu);
        data[4] = 0;
        data[5] = 0;
        data[6] = 16;
        data[7] = 16;
        for (int i = 0; i < 32; ++i)
        {
            data[8 + 2 * i] = static_cast<short>(i % 2);
            data[9 + 2 * i] = static_cast<short>(i / 2);
        }
    }
};
} // namespace

UImeBar::UImeBar(UObject* parent, int id, short x, short y, short width, short height)
    : UAbstractImeBar(parent, id, x, y, width, height),
      mCodeLabel(nullptr),
      mCandidateLabel(nullptr),
      mCaretMark(nullptr),
      mCodeIndex(0),
      mCaretOffset(0)
{
    mCodeLabel = new UColorChangableWidget(this, -2, 3, 2, 100, 25);
    mCodeLabel->SetTextAlign(Align_Left, Align_VCenter);
    mCodeLabel->SetMouseTransparent(true);
    mCodeLabel->SetTransparentToParent(true);

    mCandidateLabel = new UColorChangableWidget(this, -2, 0, 27, 100, 29);
    mCandidateLabel->SetTextAlign(Align_Left, Align_VCenter);
    mCandidateLabel->SetMouseTransparent(true);
    mCandidateLabel->SetBorderStyle(3, 1);
    mCandidateLabel->SetBgColor(kBackground);
    mCandidateLabel->SetBdColor(kBorder);
    mCandidateLabel->SetTextFont("ImeBarCn");

    mCaretMark = new USinglePtn(this, -2, kCaretStartX, kCaretStartY, 16, 16);
    static const CaretDots dots;
    mCaretMark->LoadBitmap(dots.data);
}

UImeBar::~UImeBar() = default;

int UImeBar::CodeWidth()
{
    const char* code = mCodeLabel->GetCaption();
    return TextWidth(mCodeLabel->GetTextFont(), code != nullptr ? code : "");
}

const char* UImeBar::GetInputCode()
{
    const char* code = mCodeLabel->GetCaption();
    if (code == nullptr)
    {
        return "";
    }
    UFontDescriptor* font = GetTextFont();
    const UCharsetCodec* codec = font != nullptr ? font->CharsetCodec() : nullptr;
    if (codec == nullptr)
    {
        return code;
    }
    while (*code != '\0')
    {
        const int size = codec->CharSize(code);
        if (size <= 1)
        {
            break;
        }
        // A cut character at the end is not skipped past the terminator.
        const size_t left = std::strlen(code);
        code += static_cast<size_t>(size) < left ? static_cast<size_t>(size) : left;
    }
    return code;
}

void UImeBar::PlaceCaretMark()
{
    mCaretMark->SetPosi(static_cast<short>(kCaretStartX + mCaretOffset), kCaretStartY);
}

bool UImeBar::IndexInInput(const char* input) const
{
    return mCodeIndex >= 0 && static_cast<size_t>(mCodeIndex) <= std::strlen(input);
}

void UImeBar::MoveLeft(long long bytes)
{
    const char* input = GetInputCode();
    // The input method sets the index alone and may shorten the code after
    // it: an index outside the code would measure bytes that are not there.
    if (!IndexInInput(input) || mCodeIndex < bytes)
    {
        return;
    }
    UFontDescriptor* font = GetTextFont();
    const int w = font != nullptr ? font->GetStringDim(input + mCodeIndex - bytes, static_cast<int>(bytes)).width : 0;
    mCaretMark->MoveBy(UPoint(static_cast<short>(-w), 0));
    mCaretOffset = static_cast<int16_t>(mCaretOffset - w);
    mCodeIndex = static_cast<int16_t>(mCodeIndex - bytes);
}

void UImeBar::MoveRight(long long bytes)
{
    const char* input = GetInputCode();
    if (!IndexInInput(input) || mCodeIndex + bytes > static_cast<long long>(std::strlen(input)))
    {
        return;
    }
    UFontDescriptor* font = GetTextFont();
    const int w = font != nullptr ? font->GetStringDim(input + mCodeIndex, static_cast<int>(bytes)).width : 0;
    mCaretMark->MoveBy(UPoint(static_cast<short>(w), 0));
    mCaretOffset = static_cast<int16_t>(mCaretOffset + w);
    mCodeIndex = static_cast<int16_t>(mCodeIndex + bytes);
}

void UImeBar::MoveCursor(int count)
{
    // In 64 bits, so that the most negative count turns positive.
    const long long bytes = count;
    if (bytes < 0)
    {
        MoveLeft(-bytes);
    }
    else
    {
        MoveRight(bytes);
    }
}

void UImeBar::ShowCode(const char* code)
{
    mCodeLabel->SetCaption(code != nullptr ? code : "");
}

void UImeBar::MoveCursorEnd()
{
    const char* code = mCodeLabel->GetCaption();
    mCaretOffset = static_cast<int16_t>(TextWidth(GetTextFont(), code != nullptr ? code : ""));
    mCodeIndex = static_cast<int16_t>(std::strlen(GetInputCode()));
    PlaceCaretMark();
}

void UImeBar::MoveCursorVocableBack(int count)
{
    const std::string code = mCodeLabel->GetCaption() != nullptr ? mCodeLabel->GetCaption() : "";
    const int inputLength = static_cast<int>(std::strlen(GetInputCode()));
    // More than the input holds goes back to its start.
    const int back = count < 0 ? 0 : (count > inputLength ? inputLength : count);
    mCaretOffset = static_cast<int16_t>(TextWidth(GetTextFont(), code.substr(0, code.size() - back)));
    mCodeIndex = static_cast<int16_t>(inputLength - back);
    PlaceCaretMark();
}

void UImeBar::SetCodeIndex(short index)
{
    mCodeIndex = index;
}

short UImeBar::GetImeCharX()
{
    return mCaretOffset;
}

void UImeBar::Clear()
{
    mCodeLabel->SetCaption("");
    mCandidateLabel->SetCaption("");
    mCaretOffset = 0;
    mCodeIndex = 0;
    PlaceCaretMark();
}

void UImeBar::ResetBarWidth(int width)
{
    SetWidth(static_cast<short>(width));
    mCodeLabel->SetWidth(static_cast<short>(width - 6));
    mCandidateLabel->SetWidth(static_cast<short>(width));
}

int UImeBar::SetFrmString(const UStringArray& candidates, int x, int start)
{
    if (candidates.size() == 0)
    {
        const int w = CodeWidth();
        SetWidth(static_cast<short>(w + 60));
        mCodeLabel->SetWidth(static_cast<short>(w + 54));
        mCandidateLabel->SetWidth(static_cast<short>(w + 60));
        mCandidateLabel->SetCaption("");
        mCandidates.clear();
        mShownCount = 0;
        return 0;
    }
    mCandidates = candidates;
    mStartIndex = start;
    int count = 0;
    const std::string page = Trim(BuildPage(candidates, start, mCandidateLabel->GetTextFont(), count));
    mShownCount = count;
    if (count == 0)
    {
        return 0;
    }
    const int widest = std::max(TextWidth(mCandidateLabel->GetTextFont(), page), CodeWidth());
    if (mCandidateLabel->GetWidth() != widest + 30)
    {
        ResetBarWidth(widest + 30);
    }
    mCandidateLabel->SetCaption(page.c_str());
    PlaceByCaret(x);
    return count;
}

void UImeBar::DealSelectedText(UMessage* msg)
{
    const char* text = mCandidateLabel->GetCaption();
    const int start = mCandidateLabel->GetTextPosi(UString(text != nullptr ? text : "")).GetX();
    mSelectedIndex = PickOnPage(mCandidates, mCandidateLabel->GetTextFont(), start, MouseMsgX(msg->LParam));
}

void UImeBar::MouseLBUp(UMessage* msg)
{
    const URect& row = mCandidateLabel->GetBoundRect();
    const int x = MouseMsgX(msg->LParam);
    const int y = MouseMsgY(msg->LParam);
    if (x < row.Left() || x >= row.Right() || y < row.Top() || y >= row.Bottom())
    {
        return;
    }
    UAbstractImeBar::MouseLBUp(msg);
}
