/*
 * Translates between the bare line feeds kept by the base edit box and the carriage-return form
 * used outside. Both directions go through mCaptionCrLf, so setting or reading the caption
 * overwrites the text an earlier GetCaption returned.
 */
#include "UExtEditBox.h"

#include "UException.h"

#include <cstring>

namespace
{
constexpr int kNoteFocusGained = 0x1002011;
} // namespace

UExtEditBox::UExtEditBox(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory)
    : UEditBox(parent, id, x, y, width, height, factory)
{
}

UExtEditBox::~UExtEditBox() = default;

void UExtEditBox::ReceiveFocus(int type)
{
    MailToParent(kNoteFocusGained, 0, 0);
    RequestToParent(kNoteFocusGained, 0, 0);
    UEditBox::ReceiveFocus(type);
}

void UExtEditBox::SetCaption(const char* text)
{
    ZUF_ASSERT(text);
    if (text == nullptr)
    {
        return;
    }
    mCaptionCrLf = text;
    std::string plain;
    plain.reserve(mCaptionCrLf.size());
    for (const char c : mCaptionCrLf)
    {
        if (c != '\r')
        {
            plain += c;
        }
    }
    UEditBox::SetCaption(plain.c_str());
}

// Rebuilt on each call from the base caption; a null one gives an empty text.
const char* UExtEditBox::GetCaption()
{
    const char* plain = UEditBox::GetCaption();
    mCaptionCrLf.clear();
    for (const char* p = plain != nullptr ? plain : ""; *p != '\0'; ++p)
    {
        if (*p == '\n')
        {
            mCaptionCrLf += '\r';
        }
        mCaptionCrLf += *p;
    }
    return mCaptionCrLf.c_str();
}

void UExtEditBox::DoInsertString(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    // A limit of zero or less switches the check off.
    if (mLimitBytes > 0)
    {
        // Every line break takes two bytes in the caption handed out.
        const int64_t breaks = GetLineCount() - 1;
        const int64_t length = GetByteCount() + breaks;
        // A line break needs two free bytes: with a limit of 10 and a length of 9, a letter still
        // goes in but a text starting with a line feed is refused.
        if (length >= mLimitBytes || (text[0] == '\n' && length >= mLimitBytes - 1))
        {
            return;
        }
    }
    UEditBox::DoInsertString(text);
}

int UExtEditBox::CalcEnterSum(const char* str)
{
    ZUF_ASSERT(NULL != str);
    if (str == nullptr)
    {
        return 0;
    }
    int count = 0;
    for (const char* p = str; *p != '\0'; ++p)
    {
        if (*p == '\n')
        {
            ++count;
        }
    }
    return count;
}
