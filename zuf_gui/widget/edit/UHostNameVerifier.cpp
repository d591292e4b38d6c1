#include "UHostNameVerifier.h"

bool UHostNameVerifier::IsValid(char c) const
{
    return c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool UHostNameVerifier::IsValid(const char* text) const
{
    return EveryCharacter(text);
}

bool UHostNameVerifier::IsFormatValid(const char* text) const
{
    return EveryCharacter(text);
}

UEditCtrlVerifier* UHostNameVerifier::Clone() const
{
    return new UHostNameVerifier(*this);
}
