#pragma once

// Form builders for the preset page tests, made from a table per form: for
// each widget its kind, object name, caption (a translation key), child id
// and what binds it to its owner (hands the pointer over, registers the
// owner's handler for its child mail). A page row adds its page, made by
// the row, to the page control made last in the same form. ScopedPresetForm
// points the owner class's static view hook at the table's builder and puts
// the old hook back when it goes.

#include "NLSTranslate.h"
#include "UAbstractPage.h"
#include "UButton.h"
#include "UEditText.h"
#include "ULabel.h"
#include "UPageCtrl.h"
#include "UString.h"
#include "UTreeView.h"
#include "UWidget.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace preset_form
{
enum class Kind
{
    Label,
    Button,
    Edit,
    PageCtrl,
    Tree,
    // Made by the row's own maker (a page, a panel ...).
    Made,
    // A page made by the row and added to the form's last page control.
    Page,
};

template <class Owner>
struct Row
{
    using Bind = std::function<void(Owner*, UGraphObject*)>;
    using Make = std::function<UGraphObject*(Owner*)>;
    Row(Kind e_kind, const char* sz_name, const char* sz_caption, int n_id, Bind fn_bind = Bind(),
        Make fn_make = Make())
        : eKind(e_kind), szName(sz_name), szCaption(sz_caption), nId(n_id), bind(std::move(fn_bind)),
          make(std::move(fn_make))
    {
    }

    Kind eKind;
    const char* szName;
    const char* szCaption;
    int nId;
    // Hands the made widget to its owner and binds the owner's handlers.
    std::function<void(Owner*, UGraphObject*)> bind;
    // Makes the widget of a Made or Page row.
    std::function<UGraphObject*(Owner*)> make;
};

template <class Owner>
class Form
{
public:
    static std::vector<Row<Owner>>& Rows()
    {
        static std::vector<Row<Owner>> s_rows;
        return s_rows;
    }
    static int& Builds()
    {
        static int s_builds = 0;
        return s_builds;
    }

    // The view hook: the table's widgets, one below the other.
    static void View(UGraphObject* p_object)
    {
        auto* p_owner = dynamic_cast<Owner*>(p_object);
        if (p_owner == nullptr)
            return;
        ++Builds();
        UPageCtrl* p_pages = nullptr;
        short n_y = 10;
        for (const Row<Owner>& row : Rows())
        {
            UGraphObject* p_made = Make(p_owner, row, n_y);
            n_y = static_cast<short>(n_y + 40);
            if (p_made == nullptr)
                continue;
            p_made->SetGraphObjectName(UString(row.szName));
            if (auto* p_widget = dynamic_cast<UWidget*>(p_made); p_widget != nullptr && row.szCaption != nullptr)
                p_widget->SetCaption(NLSTranslate(const_cast<char*>(row.szCaption)));
            if (row.eKind == Kind::PageCtrl)
                p_pages = static_cast<UPageCtrl*>(p_made);
            if (row.eKind == Kind::Page && p_pages != nullptr)
                p_pages->AddPage(row.szCaption != nullptr ? NLSTranslate(const_cast<char*>(row.szCaption)) : "",
                                 static_cast<UAbstractPage*>(p_made));
            if (row.bind)
                row.bind(p_owner, p_made);
        }
    }

private:
    static UGraphObject* Make(Owner* p_owner, const Row<Owner>& row, short n_y)
    {
        switch (row.eKind)
        {
        case Kind::Label: return new ULabel(p_owner, row.nId, 10, n_y, 200, 30);
        case Kind::Button: return new UButton(p_owner, row.nId, 10, n_y, 120, 30);
        case Kind::Edit: return new UEditText(p_owner, row.nId, 10, n_y, 200, 30);
        case Kind::PageCtrl: return new UPageCtrl(p_owner, row.nId, 10, n_y, 1400, 700);
        case Kind::Tree: return new UTreeView(p_owner, row.nId, 10, n_y, 480, 490, nullptr);
        case Kind::Made:
        case Kind::Page: return row.make ? row.make(p_owner) : nullptr;
        }
        return nullptr;
    }
};

template <class Owner>
class ScopedPresetForm
{
public:
    explicit ScopedPresetForm(std::vector<Row<Owner>> rows) : m_pSaved(Owner::m_pViewCreator)
    {
        Form<Owner>::Rows() = std::move(rows);
        Form<Owner>::Builds() = 0;
        Owner::m_pViewCreator = &Form<Owner>::View;
    }
    ~ScopedPresetForm()
    {
        Owner::m_pViewCreator = m_pSaved;
        Form<Owner>::Rows().clear();
        Form<Owner>::Builds() = 0;
    }
    ScopedPresetForm(const ScopedPresetForm&) = delete;
    ScopedPresetForm& operator=(const ScopedPresetForm&) = delete;

    int Builds() const { return Form<Owner>::Builds(); }

private:
    decltype(Owner::m_pViewCreator) m_pSaved;
};
} // namespace preset_form
