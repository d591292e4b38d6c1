#include "HelpBarResUserInfo.h"

#include <cstring>

HelpBarResUserInfo::HelpBarResUserInfo(UResourceApplicant* applicant, int priority, bool refuse, const char* text,
                                       int duration)
    : ResUserInfo(applicant, priority, refuse), mText(CopyText(text)), mDuration(duration)
{
}

HelpBarResUserInfo::HelpBarResUserInfo(const HelpBarResUserInfo& other)
    : ResUserInfo(other), mText(CopyText(other.mText)), mDuration(other.mDuration)
{
}

HelpBarResUserInfo& HelpBarResUserInfo::operator=(const HelpBarResUserInfo& other)
{
    if (this != &other)
    {
        ResUserInfo::operator=(other);
        char* text = CopyText(other.mText);
        delete[] mText;
        mText = text;
        mDuration = other.mDuration;
    }
    return *this;
}

HelpBarResUserInfo::~HelpBarResUserInfo()
{
    delete[] mText;
}

ResUserInfo* HelpBarResUserInfo::Clone() const
{
    return new HelpBarResUserInfo(*this);
}

void HelpBarResUserInfo::FreeRes()
{
    delete[] mText;
    mText = nullptr;
}

char* HelpBarResUserInfo::CopyText(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    const size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}
