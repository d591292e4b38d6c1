/*
 * Answers a form's requests for controls by allocating the matching toolkit widget and passing the
 * caller's parent, id, position and size through unchanged. No pointer is kept here, so the
 * factory neither tracks nor frees what it made. The group box, combo box, page control and list
 * view also get the factory itself as a last argument.
 */
#pragma once

// A dialog control factory that makes the plain toolkit widget of every
// kind the measurement forms ask for, so that a generated form is built
// whole on the test screens.

#include "PlainTitleFactory.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UListView.h"
#include "UPageCtrl.h"
#include "URadioButton.h"

class FormWidgetFactory : public PlainTitleFactory
{
public:
    UButton* CreateButton(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UButton(parent, id, x, y, width, height);
    }
    ULabel* CreateLabel(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new ULabel(parent, id, x, y, width, height);
    }
    UCheckBox* CreateCheckBox(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UCheckBox(parent, id, x, y, width, height);
    }
    URadioButton* CreateRadioButton(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new URadioButton(parent, id, x, y, width, height);
    }
    UEditText* CreateEditText(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UEditText(parent, id, x, y, width, height);
    }
    UGroupBox* CreateGroupBox(UObject* parent, int id, short x, short y, short width, short height) override
    {
        // Passing this hands over the most derived object, so a subclass that overrides a creation
        // method is used through the pointer as well.
        return new UGroupBox(parent, id, x, y, width, height, this);
    }
    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UComboBox(parent, id, x, y, width, height, this);
    }
    UPageCtrl* CreatePageCtrl(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UPageCtrl(parent, id, x, y, width, height, this);
    }
    // Declared with the general UGraphObject as its result, where the other methods here name
    // their widget; code that needs list view calls has to cast the pointer first.
    UGraphObject* CreateListView(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UListView(parent, id, x, y, width, height, this);
    }
};
