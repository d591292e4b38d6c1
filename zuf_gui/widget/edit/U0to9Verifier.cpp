/*
 * Accepts the digits 0 to 9 and makes no demand on the format, so only IsValid can refuse a text.
 */
#include "U0to9Verifier.h"

bool U0to9Verifier::IsValid(char c) const
{
    return c >= '0' && c <= '9';
}

bool U0to9Verifier::IsValid(const char* text) const
{
    return EveryCharacter(text);
}

bool U0to9Verifier::IsFormatValid(const char* text) const
{
    static_cast<void>(text);
    return true;
}

UEditCtrlVerifier* U0to9Verifier::Clone() const
{
    return new U0to9Verifier(*this);
}
