#include "USpeCharOutVerifier.h"

USpeCharOutVerifier::USpeCharOutVerifier(const char* specialChars, bool emptyAsZero)
    : mSpecialChars(specialChars != nullptr ? specialChars : ""), mEmptyAsZero(emptyAsZero)
{
}

bool USpeCharOutVerifier::IsValid(char c) const
{
    return mSpecialChars.find(c) == std::string::npos;
}

bool USpeCharOutVerifier::IsValid(const char*) const
{
    return true;
}

bool USpeCharOutVerifier::IsFormatValid(const char* text) const
{
    if (text == nullptr)
        return false;
    if (*text == '\0')
        return mEmptyAsZero;
    return EveryCharacter(text);
}

UEditCtrlVerifier* USpeCharOutVerifier::Clone() const
{
    return new USpeCharOutVerifier(*this);
}
