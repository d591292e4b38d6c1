#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the second feature page of the breast mass window
// (UKeenBreastMassWindowPage2): the associated-feature buttons and the labels
// and combo boxes of skin changes, vascularity and elasticity, each combo box
// with its item code as id.
class GAUGEWORK_EXPORT UKeenBreastMassWindowPage2_UIBuilder : public UUIBuilder
{
public:
    // The view creator: builds the form into a UKeenBreastMassWindowPage2 (anything else is
    // reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
