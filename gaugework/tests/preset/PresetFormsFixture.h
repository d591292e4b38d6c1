#pragma once

// The forms of the measurement preset dialog, its panels and its property,
// package, system preset and unit dialogs, built through their real classes
// on the memory screen by the builders made from their layout tables: a
// control factory of plain widgets of every kind the forms use, the forms'
// view creators pointed at those builders (and put back afterwards), the
// checks the code reports, and the golden listings of
// tests/data/preset/forms, reviewed by hand.

#include "DialogTestSupport.h"
#include "FileAppTestSupport.h"
#include "FormCreators.h"
#include "FormDump.h"
#include "PlainFormFactory.h"
#include "ScopedAssertRecorder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UListView.h"
#include "UMeasFormMessages.h"
#include "UPageCtrl.h"
#include "URadioButton.h"
#include "UTreeView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace preset_forms
{
using form_creators::CreatorRow;

// The preset dialog's forms among those start-up installs, each with the
// generated builder's creator.
inline std::vector<CreatorRow> CreatorRows()
{
    static const std::set<std::string> s_forms = {
        "UMeasPresetConfigPanel",   "UMeasPresetGenPanel",   "UMeasPresetAppPanel",
        "UPackageCustomDlg",        "UMeasItemPropertyDlg",  "UMeasCalcItemPropertyDlg",
        "UElasTextItemPropertyDlg", "UMeasStudyPropertyDlg", "UMeasPresetParamConfigPage",
        "UMeasUnitPresetDlg",
    };
    std::vector<CreatorRow> vec_rows;
    for (const CreatorRow& row : form_creators::InstalledCreators())
        if (s_forms.count(row.szForm) != 0)
            vec_rows.push_back(row);
    EXPECT_EQ(vec_rows.size(), s_forms.size()) << "a preset form start-up does not install";
    return vec_rows;
}

// Points the preset forms' view creators at their builders while it lives
// (the other forms' creators are empty meanwhile), and, from UseWidgets on,
// the dialog control factory at the plain widgets; puts both back after.
class FormScope
{
public:
    FormScope()
    {
        for (const CreatorRow& row : CreatorRows())
            *row.pCreator = row.expected;
    }
    ~FormScope() { PutBackFactory(); }
    FormScope(const FormScope&) = delete;
    FormScope& operator=(const FormScope&) = delete;

    void UseWidgets()
    {
        if (m_bFactorySet)
            return;
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Widgets);
        m_bFactorySet = true;
    }
    void PutBackFactory()
    {
        if (!m_bFactorySet)
            return;
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        m_bFactorySet = false;
    }

private:
    // Made first and gone last: what every creator slot held comes back.
    form_creators::ClearedCreators m_Creators;
    // Focusable views, as the program's skin makes them.
    PlainFormFactory m_Widgets{true};
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    bool m_bFactorySet = false;
};

// The checks reported since the last call that concern the forms: those
// of the form building (a widget the factory did not make or made of
// another class, a view creator given another form, a form without its
// creator) and of the dialogs' own set-up on a missing definition. The
// toolkit's reports about the test screens (no skin, layout keys or drive
// drivers) are not the forms' and are dropped.
inline std::vector<std::string> TakeReports(ScopedAssertRecorder& asserts)
{
    static const char* const a_kept[] = {"p_widget", "p_typed", "p_dlg",     "p_form", "p_buddy",
                                         "m_pViewCreator", "pOpDef", "pStudyDef", "op_def", "pItemDef"};
    std::vector<std::string> vec_kept;
    for (const std::string& str : asserts.Reported())
        if (std::find(std::begin(a_kept), std::end(a_kept), str) != std::end(a_kept))
            vec_kept.push_back(str);
    asserts.Clear();
    return vec_kept;
}

// The form's listing against its golden file (rewritten on request).
inline void ExpectGolden(UGraphObject* p_form, const std::string& str_name)
{
    const std::string str_dump = form_dump::Dump(p_form);
    const std::string str_golden = std::string(TEST_DATA_DIR) + "/preset/forms/" + str_name + ".dump";
    form_dump::WriteWhenAsked(str_golden, str_dump);
    EXPECT_FALSE(str_dump.empty()) << str_name;
    EXPECT_EQ(str_dump, form_dump::ReadGolden(str_golden)) << str_name;
}

template <class W = UWidget>
W* Named(UObject* p_form, const char* sz_name)
{
    auto* p_widget = dynamic_cast<W*>(UFormBuildTools::FindNamed(p_form, sz_name));
    EXPECT_NE(p_widget, nullptr) << sz_name;
    return p_widget;
}

// Where the widget stands in its parent.
inline UPoint At(UGraphObject* p_widget)
{
    UPoint point;
    if (p_widget != nullptr)
        p_widget->GetRelativePosi(point);
    return point;
}

// The named widgets that have a focus index above zero, in focus order,
// as the keyboard walks them.
inline std::vector<std::string> FocusOrder(UObject* p_form, const std::vector<std::string>& vec_names)
{
    std::vector<std::pair<int, std::string>> vec;
    for (const std::string& str : vec_names)
        if (UGraphObject* p = UFormBuildTools::FindNamed(p_form, str.c_str()); p != nullptr && p->GetFocusIndex() > 0)
            vec.emplace_back(p->GetFocusIndex(), str);
    std::sort(vec.begin(), vec.end());
    std::vector<std::string> out;
    for (const auto& entry : vec)
        out.push_back(entry.second);
    return out;
}

// A widget's child mail, taken at once by the owner of the mail queue it
// lands in.
inline void Mail(UObject* p_owner, UWidget* p_widget, int n_message, short n_wparam = 0, long long n_lparam = 0)
{
    ASSERT_NE(p_widget, nullptr);
    p_widget->MailToParent(n_message, n_wparam, n_lparam);
    UMessage idle{};
    p_owner->HandleMessage(&idle);
}

class PresetFormsTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_Keys.Set("ZUF_TreeViewRowHeight", "20");
        m_Forms.UseWidgets();
    }
    void TearDown() override
    {
        EXPECT_EQ(Reports(), std::vector<std::string>{});
        m_Forms.PutBackFactory();
        FileAppTest::TearDown();
    }
    std::vector<std::string> Reports() { return TakeReports(m_Asserts); }

    ScopedAssertRecorder m_Asserts;
    FormScope m_Forms;
};
} // namespace preset_forms
