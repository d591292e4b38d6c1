/*
 * Accepts the letters a to z in either case by two range tests, and makes no demand on the format.
 */
#include "UAtoZVerifier.h"

bool UAtoZVerifier::IsValid(char c) const
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool UAtoZVerifier::IsValid(const char* text) const
{
    return EveryCharacter(text);
}

bool UAtoZVerifier::IsFormatValid(const char* text) const
{
    static_cast<void>(text);
    return true;
}

UEditCtrlVerifier* UAtoZVerifier::Clone() const
{
    return new UAtoZVerifier(*this);
}
