#include "UCopyRightCtrl.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "USelectionPromptManager.h"

#include <cctype>
#include <cstring>

UCopyRightCtrl::UCopyRightCtrl(const char* sequence)
    : mPassword(sequence != nullptr ? sequence : ""), mPasswordCount(static_cast<int>(mPassword.size()))
{
    ZUF_ASSERT(mPasswordCount > 0);
    mTyped.assign(static_cast<size_t>(mPasswordCount) + 1, '\0');
}

void UCopyRightCtrl::OnChar(char c)
{
    if (std::isprint(static_cast<unsigned char>(c)))
        Feed(c);
}

void UCopyRightCtrl::OnText(const char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text)
        Feed(*text);
}

void UCopyRightCtrl::Feed(char c)
{
    if (mPasswordCount == 0)
        return;
    ZUF_ASSERT(mValidtCharNum < mPasswordCount);
    mTyped[static_cast<size_t>(mValidtCharNum % mPasswordCount)] = c;
    ++mValidtCharNum;
    if (mValidtCharNum <= mPasswordCount)
        mTyped[static_cast<size_t>(mValidtCharNum)] = '\0';
    if (mValidtCharNum <= mPasswordCount &&
        std::strncmp(mPassword.c_str(), mTyped.c_str(), static_cast<size_t>(mValidtCharNum)) == 0)
    {
        if (mValidtCharNum == mPasswordCount)
        {
            ShowAboutBox();
            mValidtCharNum = 0;
            mTyped[0] = '\0';
        }
        return;
    }
    // A mismatch: a new attempt may start with this very character.
    mValidtCharNum = 0;
    mTyped[0] = '\0';
    if (c == mPassword[0])
    {
        mTyped[0] = c;
        mTyped[1] = '\0';
        mValidtCharNum = 1;
    }
}

void UCopyRightCtrl::ShowAboutBox()
{
    static char caption[] = "Warning";
    ZufMessageBox("Copyright (C) the makers of this ultrasound system. All rights reserved.",
                  NLSTranslate(caption));
}
