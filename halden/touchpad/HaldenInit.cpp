#include "HaldenInit.h"

#include "UTouchPadNewListViewUIDel.h"
#include "UUIDelegateBuilder.h"

void HaldenInit::InitUIDelegateBuilder()
{
    UUIDelegateBuilder::Instance()->RegisterUIDelegate(UString(UTouchPadNewListViewUIDel::kRegisteredName),
                                                       new UTouchPadNewListViewUIDel);
}
