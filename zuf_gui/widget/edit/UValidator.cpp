#include "UValidator.h"

ValidState UValidator::Validate(const char*, const char*) const
{
    return ValidState_Acceptable;
}

bool UValidator::IsFormatable(const char*, const char*) const
{
    return true;
}
