#pragma once

#include "HaldenExport.h"
#include "UNewListViewUIDel.h"

// The touch panel's delegate of the image list: the prototype that the
// library registers at start-up under its class name, cloned for every
// list view that asks for it by that name.
class HALDEN_EXPORT UTouchPadNewListViewUIDel : public UNewListViewUIDel
{
public:
    static constexpr const char* kRegisteredName = "UTouchPadNewListViewUIDel";

    UTouchPadNewListViewUIDel();
    UTouchPadNewListViewUIDel(const UTouchPadNewListViewUIDel& other);
    UTouchPadNewListViewUIDel& operator=(const UTouchPadNewListViewUIDel& other);
    ~UTouchPadNewListViewUIDel() override;

    // A new delegate of this class.
    UAbstractUIDelegate* Clone() override;
};
