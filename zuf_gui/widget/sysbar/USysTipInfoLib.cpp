/*
 * Keeps one shared, ordered list of tip texts in which adding a text again moves it to the end.
 * Callers read it by index through Size and GetItemInfo, and adding or deleting can shift those
 * indexes.
 */
#include "USysTipInfoLib.h"

#include "UException.h"
#include "UString.h"

USysTipInfoLib* USysTipInfoLib::Instance()
{
    static USysTipInfoLib instance;
    return &instance;
}

USysTipInfoLib::USysTipInfoLib() = default;

USysTipInfoLib::USysTipInfoLib(const USysTipInfoLib& other) = default;

USysTipInfoLib& USysTipInfoLib::operator=(const USysTipInfoLib& other) = default;

USysTipInfoLib::~USysTipInfoLib() = default;

void USysTipInfoLib::AddSysTipInfo(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    const UString value(text);
    // Repeats until no equal text is left. Adding A to A, B, C gives B, C, A.
    while (mSysTipInfoArray.remove(value))
    {
    }
    mSysTipInfoArray.insert(value);
}

void USysTipInfoLib::DelSysTipInfo(int index)
{
    mSysTipInfoArray.remove(index);
}

void USysTipInfoLib::ClearSysTipInfo()
{
    mSysTipInfoArray.clear();
}

int USysTipInfoLib::Size() const
{
    return mSysTipInfoArray.size();
}

const char* USysTipInfoLib::GetItemInfo(int index) const
{
    // The report carries the expression exactly as written here.
    // clang-format off
    ZUF_ASSERT(index < mSysTipInfoArray.size());
    // clang-format on
    if (index < 0 || index >= mSysTipInfoArray.size())
    {
        return nullptr;
    }
    return mSysTipInfoArray[index];
}
