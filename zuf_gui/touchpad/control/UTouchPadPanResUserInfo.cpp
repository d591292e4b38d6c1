#include "UTouchPadPanResUserInfo.h"

ResUserInfo* UTouchPadPanResUserInfo::Clone() const
{
    return new UTouchPadPanResUserInfo(*this);
}
