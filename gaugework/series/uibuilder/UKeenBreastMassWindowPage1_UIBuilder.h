#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UGraphObject;

// The form of the first feature page of the breast mass window
// (UKeenBreastMassWindowPage1): the labels and combo boxes of shape,
// orientation, margin, echo pattern, posterior features and calcifications,
// each combo box with its item code as id.
class GAUGEWORK_EXPORT UKeenBreastMassWindowPage1_UIBuilder : public UUIBuilder
{
public:
    // The view creator: builds the form into a UKeenBreastMassWindowPage1 (anything else is
    // reported and left alone) and attaches the builder to it.
    static void Create(UGraphObject* p_owner);

    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;
};
