#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the breast mass window (UKeenBreastMassWindow): the side
// buttons, the mass list, the position and size labels, the category row,
// the probability labels, the feature area and Confirm and Cancel, with the
// combo changes and button presses bound to the window.
class GAUGEWORK_EXPORT UKeenBreastMassWindow_UIBuilder : public UUIBuilder
{
public:
    // The view creator: builds the form into a UKeenBreastMassWindow
    // (anything else is reported and left alone) and attaches the builder.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
