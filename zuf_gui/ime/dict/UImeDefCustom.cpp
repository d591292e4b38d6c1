/*
 * Gives the base record user type 0, which WuBi learning ignores.
 */
#include "UImeDefCustom.h"

UImeDefCustom::~UImeDefCustom() = default;

int UImeDefCustom::GetImeUserType() const
{
    return 0;
}
