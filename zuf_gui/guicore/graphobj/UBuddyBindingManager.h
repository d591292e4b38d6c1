#pragma once

#include "ZufGuiExport.h"

class UGraphObject;

// One of the two process-wide entry points that pair the widgets of one
// built form with those of another through the form's builder.
class ZUF_GUI_EXPORT UBuddyBindingManager
{
public:
    // Made on first use, also when several threads ask at once.
    static UBuddyBindingManager* GetInstance();

    // Has the object's builder bind to the buddy; an object without a
    // builder is reported and nothing is called.
    void BindBuddy(UGraphObject* object, UGraphObject* buddy);

    UBuddyBindingManager(const UBuddyBindingManager&) = delete;
    UBuddyBindingManager& operator=(const UBuddyBindingManager&) = delete;

private:
    UBuddyBindingManager() = default;
    virtual ~UBuddyBindingManager() = default;
};
