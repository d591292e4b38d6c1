#include "UEditCtrlVerifier.h"

bool UEditCtrlVerifier::IsValid(const char*) const
{
    return true;
}

bool UEditCtrlVerifier::IsValid(char) const
{
    return true;
}

bool UEditCtrlVerifier::IsFormatValid(const char*) const
{
    return true;
}

UEditCtrlVerifier* UEditCtrlVerifier::Clone() const
{
    return new UEditCtrlVerifier(*this);
}

const char* UEditCtrlVerifier::GetWarnTip() const
{
    return nullptr;
}

bool UEditCtrlVerifier::IsAllSpace(const char*) const
{
    return true;
}

bool UEditCtrlVerifier::EveryCharacter(const char* text) const
{
    if (text == nullptr)
        return false;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (!IsValid(*p))
            return false;
    }
    return true;
}
