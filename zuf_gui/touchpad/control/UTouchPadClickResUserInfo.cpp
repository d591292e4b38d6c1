#include "UTouchPadClickResUserInfo.h"

ResUserInfo* UTouchPadClickResUserInfo::Clone() const
{
    return new UTouchPadClickResUserInfo(*this);
}
