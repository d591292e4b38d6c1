/*
 * Accepts bytes up to 0x7F, applies that test to whole texts through EveryCharacter, and puts no
 * condition on format.
 */
#include "UEngVerifier.h"

bool UEngVerifier::IsValid(char c) const
{
    return static_cast<unsigned char>(c) <= 0x7F;
}

bool UEngVerifier::IsValid(const char* text) const
{
    return EveryCharacter(text);
}

bool UEngVerifier::IsFormatValid(const char* text) const
{
    static_cast<void>(text);
    return true;
}

UEditCtrlVerifier* UEngVerifier::Clone() const
{
    return new UEngVerifier(*this);
}
