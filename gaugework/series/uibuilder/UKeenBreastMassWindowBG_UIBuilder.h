#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the feature area of the breast mass window
// (UKeenBreastMassWindowBG): its background panel, the Next and Previous
// buttons bound to the area, and the two feature pages, each with its own
// child-mail queue.
class GAUGEWORK_EXPORT UKeenBreastMassWindowBG_UIBuilder : public UUIBuilder
{
public:
    // The view creator: builds the form into a UKeenBreastMassWindowBG (anything else is
    // reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
