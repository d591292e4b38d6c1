/*
 * Refuses text that holds a backslash, the character with which DICOM separates the values of one
 * element.
 */
#include "UDcmNameVerifier.h"

bool UDcmNameVerifier::IsValid(char c) const
{
    return c != '\\';
}

bool UDcmNameVerifier::IsValid(const char* text) const
{
    return EveryCharacter(text);
}

bool UDcmNameVerifier::IsFormatValid(const char* text) const
{
    return EveryCharacter(text);
}

UEditCtrlVerifier* UDcmNameVerifier::Clone() const
{
    return new UDcmNameVerifier(*this);
}
