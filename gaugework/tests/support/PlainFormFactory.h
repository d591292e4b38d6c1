#pragma once

// A dialog control factory that makes the plain widget of each kind the
// measurement forms ask it for, for forms built on test screens, which
// carry no skin delegates to make them. With focusable views it makes list
// and tree views and radio buttons take the keyboard focus, as the
// program's skin does (buttons and combo boxes take it by themselves): each
// gets the index after the highest of its siblings'.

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
#include "UTreeView.h"

class PlainFormFactory : public PlainTitleFactory
{
public:
    explicit PlainFormFactory(bool b_focusable_views = false) : m_bFocusableViews(b_focusable_views) {}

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
        return Focusable(new URadioButton(parent, id, x, y, width, height));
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
        return Focusable(new UListView(parent, id, x, y, width, height, this));
    }
    UGraphObject* CreateTreeView(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Focusable(new UTreeView(parent, id, x, y, width, height, this));
    }

private:
    template <class Widget> Widget* Focusable(Widget* p_widget) const
    {
        if (m_bFocusableViews)
            p_widget->InitFocus();
        return p_widget;
    }

    bool m_bFocusableViews;
};
