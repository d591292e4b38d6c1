#pragma once

#include "GaugeworkExport.h"
#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"

#include <cstddef>

class UButton;
class UCheckBox;
class UGraphObject;
class UGroupBox;
class ULabel;
class UObject;
class UWidget;

// What the dialog form builders share: a widget named as on its form, with
// its caption translated; the layout of a screen size; new local ids; the
// pairing of a form's widgets with those of another form of its kind.
class GAUGEWORK_EXPORT UFormBuildTools
{
public:
    // The layout of the screen-size index. Only entry 0 of a form's table
    // need be filled: an index outside the table, or one without a layout,
    // takes entry 0, so that a form is always built as at the standard size.
    template <class Fn, std::size_t N>
    static Fn LayoutAt(Fn const (&a_table)[N], int n_index)
    {
        if (n_index >= 0 && static_cast<std::size_t>(n_index) < N && a_table[n_index] != nullptr)
            return a_table[n_index];
        return a_table[0];
    }
    // The view creator's steps for builder B of form class F: a new builder
    // (control factory and layout table set by its constructor), owned by
    // the form from then on; its form and screen-size index; the layout of
    // that index; the builder's wiring. An object of another class is
    // reported and left alone.
    template <class B, class F>
    static void RunCreator(UGraphObject* p_object, const char* sz_builder)
    {
        F* p_form = dynamic_cast<F*>(p_object);
        if (p_form == nullptr)
        {
            ReportWrongForm(sz_builder);
            return;
        }
        auto* p_builder = new B();
        p_form->SetUIBuilder(p_builder);
        p_builder->m_pForm = p_form;
        p_builder->m_nScreenSizeIndex = RudevUrudev::s_LocalScreenSize;
        LayoutAt(p_builder->m_apLayout, p_builder->m_nScreenSizeIndex)(p_builder);
        p_builder->Wire();
    }
    // Pairs this form's widget of each role (graph-object name), in the
    // list's order, with the other form's widget of that role.
    template <std::size_t N>
    static void BindRoles(UObject* p_form, UObject* p_other_form, const char* const (&a_roles)[N])
    {
        for (const char* sz_role : a_roles)
            BindRole(FindNamed(p_form, sz_role), p_other_form, sz_role);
    }
    // A new id of the local range, for a widget about to be made.
    static int NewLocalId();
    // Registers the widget under the id it was made with and names it.
    // False for a null widget (a factory without a maker for the kind),
    // which is reported under the name; its id goes back.
    static bool Place(UGraphObject* p_widget, int n_id, const char* sz_name);
    // A widget of the control factory's kind, laid out as a form's layout
    // does: a new local id, the widget made under the parent, registered
    // under the id and named; with a focus index (not negative) its place
    // in the focus order, and with a caption key its translated caption.
    // Null (reported under the name) when the factory makes none.
    template <class W>
    static W* Make(W* (UCtrlAbstractFactory::*create)(UObject*, int, short, short, short, short),
                   UCtrlAbstractFactory* p_factory, UObject* p_parent, const char* sz_name, const char* sz_caption,
                   short n_x, short n_y, short n_width, short n_height, int n_focus = -1)
    {
        const int n_id = NewLocalId();
        W* p_widget =
            p_factory != nullptr && p_parent != nullptr ? (p_factory->*create)(p_parent, n_id, n_x, n_y, n_width, n_height)
                                                        : nullptr;
        if (!Place(p_widget, n_id, sz_name))
            return nullptr;
        if (n_focus >= 0)
            TakeFocusIndex(p_widget, n_focus);
        if (sz_caption != nullptr)
            Caption(p_widget, sz_caption);
        return p_widget;
    }
    // A widget of a class the form makes itself rather than through the
    // control factory, laid out as Make lays out a factory widget: a new
    // local id, the widget made under the parent, registered under the id
    // and named. Null (reported under the name) without a parent.
    template <class W>
    static W* Construct(UObject* p_parent, const char* sz_name, short n_x, short n_y, short n_width, short n_height)
    {
        const int n_id = NewLocalId();
        W* p_widget = p_parent != nullptr ? new W(p_parent, n_id, n_x, n_y, n_width, n_height) : nullptr;
        return Place(p_widget, n_id, sz_name) ? p_widget : nullptr;
    }
    // Gives the widget its place in the focus order; a widget that does not
    // take the focus by itself takes it from then on.
    static void TakeFocusIndex(UGraphObject* p_widget, int n_focus);
    // Gives a widget the translation of the caption key (other graphic
    // objects have no caption).
    static void Caption(UGraphObject* p_widget, const char* sz_key);
    // The widget as the class the form keeps it as; reported under the
    // name when it is another class.
    template <class W>
    static W* As(UGraphObject* p_widget, const char* sz_name)
    {
        auto* p_typed = dynamic_cast<W*>(p_widget);
        if (p_typed == nullptr && p_widget != nullptr)
            ReportWrongClass(sz_name);
        return p_typed;
    }
    // A widget handed to one of the form's setters: it becomes the class
    // the setter's parameter takes, reported under its name (and null) when
    // it is another class.
    struct Handed
    {
        UGraphObject* pWidget;
        const char* szName;
        template <class W>
        operator W*() const
        {
            return As<W>(pWidget, szName);
        }
    };
    // The descendant of the object with the graph-object name (depth
    // first, children in creation order); null when there is none.
    static UGraphObject* FindNamed(UObject* p_root, const char* sz_name);
    // Gives the widget of this form the other form's widget of the same
    // role (the graph-object name) as its buddy, whatever the order of the
    // other form's members. A role the other form lacks is reported and
    // left unpaired.
    static void BindRole(UGraphObject* p_mine, UObject* p_other_form, const char* sz_role);
    // The translation of the key, never null.
    static const char* Tr(const char* sz_key);
    // Names the widget and, with a caption key, sets the translated caption.
    template <class W>
    static W* Named(W* p_widget, const char* sz_name, const char* sz_caption = nullptr)
    {
        Name(p_widget, sz_name, sz_caption);
        return p_widget;
    }
    static UButton* Button(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                           short n_y, short n_width, short n_height);
    static UCheckBox* CheckBox(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                               short n_y, short n_width, short n_height);
    static ULabel* Label(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                         short n_y, short n_width, short n_height);
    static UGroupBox* GroupBox(UObject* p_parent, int n_id, const char* sz_name, const char* sz_caption, short n_x,
                               short n_y, short n_width, short n_height);

private:
    static void ReportWrongClass(const char* sz_name);
    static void ReportWrongForm(const char* sz_builder);
    static void Name(UWidget* p_widget, const char* sz_name, const char* sz_caption);
};
