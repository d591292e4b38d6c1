/*
 * Shows one page of English completions as the bar's caption and maps a click back to a candidate.
 * SetFrmString keeps the list that DealSelectedText later hands to the hit test, so the two must
 * agree.
 */
#include "UImeEnBar.h"

#include "UMessage.h"
#include "UMouseMessages.h"

#include <string>

UImeEnBar::UImeEnBar(UObject* parent, int id, short x, short y, short width, short height)
    : UAbstractImeBar(parent, id, x, y, width, height), mCodeIndex(0)
{
    SetTextFont("ImeBarEn");
}

UImeEnBar::~UImeEnBar() = default;

void UImeEnBar::MoveCursor(int count)
{
    mCodeIndex = static_cast<int16_t>(mCodeIndex + count);
}

short UImeEnBar::GetImeCharX()
{
    return mCodeIndex;
}

int UImeEnBar::SetFrmString(const UStringArray& candidates, int x, int start)
{
    SetCaption("");
    if (candidates.size() == 0)
    {
        SetWidth(60);
        mCandidates.clear();
        mShownCount = 0;
        PlaceByCaret(x);
        return 0;
    }
    mCandidates = candidates;
    mStartIndex = start;
    int count = 0;
    const std::string page = Trim(BuildPage(candidates, start, GetTextFont(), count));
    mShownCount = count;
    if (count == 0)
    {
        // No candidate was placed: the caption stays empty, and width and position keep their old
        // values.
        return 0;
    }
    // The text width plus 10: a page 90 wide gives a bar of 100.
    SetWidth(static_cast<short>(TextWidth(GetTextFont(), page) + 10));
    SetCaption(page.c_str());
    PlaceByCaret(x);
    return count;
}

void UImeEnBar::DealSelectedText(UMessage* msg)
{
    const char* text = GetCaption();
    const int start = GetTextPosi(UString(text != nullptr ? text : "")).GetX();
    mSelectedIndex = PickOnPage(mCandidates, GetTextFont(), start, MouseMsgX(msg->LParam));
}
