#include "UTelephoneNumVerifier.h"

bool UTelephoneNumVerifier::IsValid(char c) const
{
    return c == ' ' || c == '(' || c == ')' || c == '+' || c == '-' || (c >= '0' && c <= '9');
}

bool UTelephoneNumVerifier::IsValid(const char* text) const
{
    return IsFormatValid(text);
}

bool UTelephoneNumVerifier::IsFormatValid(const char* text) const
{
    if (text == nullptr)
        return false;
    for (int i = 0; text[i] != '\0'; ++i)
    {
        if (!IsValid(text[i]) || (text[i] == '+' && i != 0))
            return false;
    }
    return true;
}

UEditCtrlVerifier* UTelephoneNumVerifier::Clone() const
{
    return new UTelephoneNumVerifier(*this);
}
