#pragma once

// A dialog control factory that makes the plain widget of each kind the
// measurement forms ask it for, for forms built on test screens, which
// carry no skin delegates to make them.

#include "PlainTitleFactory.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UClickNodeT.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UListView.h"
#include "UPageCtrl.h"
#include "UPanelCtrl.h"
#include "URadioButton.h"

class PlainFormFactory : public PlainTitleFactory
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
        return new UGroupBox(parent, id, x, y, width, height, this);
    }
    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UComboBox(parent, id, x, y, width, height, this);
    }
    UPanelCtrl* CreatePanelCtrl(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UPanelCtrl(parent, id, x, y, width, height);
    }
    UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UClickNodeT(parent, id, x, y, width, height);
    }
    UPageCtrl* CreatePageCtrl(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UPageCtrl(parent, id, x, y, width, height, this);
    }
    UGraphObject* CreateListView(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UListView(parent, id, x, y, width, height, this);
    }
};
