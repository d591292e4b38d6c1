#pragma once

#include "ZufGuiExport.h"

class UGraphObject;

// One of the two process-wide entry points that pair the widgets of one
// built form with those of another through the form's builder.
class ZUF_GUI_EXPORT UBuddyBindingToolKit
{
public:
    // Made on first use, also when several threads ask at once.
    static UBuddyBindingToolKit* GetInstance();

    // Has the object's builder bind to the buddy; an object without a
    // builder is reported and nothing is called.
    void BindBuddy(UGraphObject* object, UGraphObject* buddy);

    UBuddyBindingToolKit(const UBuddyBindingToolKit&) = delete;
    UBuddyBindingToolKit& operator=(const UBuddyBindingToolKit&) = delete;

private:
    UBuddyBindingToolKit() = default;
    virtual ~UBuddyBindingToolKit() = default;
};
