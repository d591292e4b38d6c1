#include "UIPVerifier.h"

bool UIPVerifier::IsValid(char c) const
{
    return (c >= '0' && c <= '9') || c == '.';
}

bool UIPVerifier::IsValid(const char* text) const
{
    return EveryCharacter(text);
}

bool UIPVerifier::IsFormatValid(const char* text) const
{
    return EveryCharacter(text);
}

UEditCtrlVerifier* UIPVerifier::Clone() const
{
    return new UIPVerifier(*this);
}
