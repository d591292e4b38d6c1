// The dialog forms: every builder makes the named widgets of its form at
// their places (relative to their parents) with their captions, sizes the
// dialog and attaches itself; a dialog without a creator reports it and
// stays empty.

#include "InputDlgFixture.h"

#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UEditText.h"
#include "UEnterRequestEditText.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"
#include "URAPRadioButton.h"
#include "UString.h"
#include "UWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using inputdlg_test::InputDlgTest;

// One expected widget of a form. The position counts from the widget's own parent, so two widgets
// in different group boxes may share the same numbers.
struct Placed
{
    const char* szName;
    short nX;
    short nY;
    short nWidth;
    short nHeight;
    // Null: the caption is not checked (the dialog rewrites it).
    const char* szCaption;
};

// The descendant with the graph object name, depth first.
UGraphObject* FindNamed(UObjectData* p_parent, const std::string& str_name)
{
    // The parent itself is not compared, only what lies below it. Without children there is no
    // first child to start from, and the search ends with null.
    if (!p_parent->HasChildren())
        return nullptr;
    UObjectData* p_first = p_parent->FirstChild();
    UObjectData* p_child = p_first;
    // The loop ends at a null Next or on coming back to the first child, so it copes with an open
    // list and with a ring. The test stands at the end because in a ring the first child is also
    // the stop mark.
    do
    {
        // A child that is no UGraphObject is passed over together with everything below it.
        if (auto* p_graph = dynamic_cast<UGraphObject*>(p_child))
        {
            // The whole name must match, so "label" does not find "label_2". A child is compared
            // before its own children are searched, and the first match wins if a name occurs
            // twice.
            if (str_name == p_graph->GetGraphObjectName().CStr())
                return p_graph;
            if (UGraphObject* p_found = FindNamed(p_child, str_name))
                return p_found;
        }
        p_child = p_child->Next();
    } while (p_child != nullptr && p_child != p_first);
    return nullptr;
}

// Checks the dialog's size and builder, then each widget of the table. A widget that is not found
// ends this helper through ASSERT_NE, so the rest of the table goes unchecked, but the calling
// test carries on with its next line.
void ExpectForm(UBaseDialog& dlg, short n_width, short n_height, const std::vector<Placed>& vec_widgets)
{
    EXPECT_EQ(dlg.GetWidth(), n_width);
    EXPECT_EQ(dlg.GetHeight(), n_height);
    EXPECT_NE(dlg.GetUIBuilder(), nullptr);
    for (const Placed& w : vec_widgets)
    {
        SCOPED_TRACE(w.szName);
        UGraphObject* p_widget = FindNamed(&dlg, w.szName);
        ASSERT_NE(p_widget, nullptr);
        UPoint posi;
        p_widget->GetRelativePosi(posi);
        EXPECT_EQ(posi.GetX(), w.nX);
        EXPECT_EQ(posi.GetY(), w.nY);
        EXPECT_EQ(p_widget->GetWidth(), w.nWidth);
        EXPECT_EQ(p_widget->GetHeight(), w.nHeight);
        if (w.szCaption != nullptr)
        {
            // The caption is read through UWidget, while the search yields the more general
            // UGraphObject. The cast is made only for entries with a caption, so the others need
            // not be a UWidget.
            auto* p_caption = dynamic_cast<UWidget*>(p_widget);
            ASSERT_NE(p_caption, nullptr);
            EXPECT_STREQ(p_caption->GetCaption(), w.szCaption);
        }
    }
}

// The focus order a form gives its widgets, by graph object name.
void ExpectFocusIndexes(UBaseDialog& dlg, const std::vector<std::pair<const char*, int>>& vec_indexes)
{
    // The list may name widgets that the position table leaves out, as KeenVTIForm does with
    // CancelButton.
    for (const auto& [sz_name, n_index] : vec_indexes)
    {
        SCOPED_TRACE(sz_name);
        UGraphObject* p_widget = FindNamed(&dlg, sz_name);
        ASSERT_NE(p_widget, nullptr);
        EXPECT_EQ(p_widget->GetFocusIndex(), n_index);
    }
}

// Adds the creators of the three dialogs that InputDlgTest does not install, so that every form
// tested here can be built.
class FormBuilderTest : public InputDlgTest
{
protected:
    void SetUp() override
    {
        InputDlgTest::SetUp();
        URAPMenuInputDlg::m_pViewCreator = &URAPMenuInputDlg_UIBuilder::Create;
        UAlsVelMenuInputDlg::m_pViewCreator = &UAlsVelMenuInputDlg_UIBuilder::Create;
        UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create;
    }
    void TearDown() override
    {
        URAPMenuInputDlg::m_pViewCreator = nullptr;
        UAlsVelMenuInputDlg::m_pViewCreator = nullptr;
        UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = nullptr;
        // Must come before the base's TearDown, which expects that no report is left. Reports
        // other than the two about the missing skin are raised again and still fail the test
        // there.
        DropSkinReports();
        InputDlgTest::TearDown();
    }
};

TEST_F(FormBuilderTest, PWParameterForm)
{
    // The two tens passed here do not survive: the form gives the dialog its own size, 1301 by
    // 688.
    UPWParameterDlg dlg(0, 0, 0, 10, 10, UGUID(), nullptr);
    // The check boxes stand on a grid with columns at 30, 340, 650 and 960 and rows from 80 to 400
    // in steps of 80. With a width of 280 and a column step of 310, a gap of 30 remains between
    // neighbours.
    ExpectForm(dlg, 1301, 688,
               {{"OkButton", 960, 610, 151, 61, "OK"},
                {"CancelButton", 1130, 610, 151, 61, "Cancel"},
                {"SetDefaultButton", 30, 610, 151, 61, "Default#04"},
                {"PWGroupBox", 10, 40, 1271, 511, nullptr},
                {"NameResult", 20, 10, 621, 41, "Auto Spectrum Calculation Result"},
                {"CheckBoxPS", 30, 80, 280, 40, "PS"},
                {"CheckBoxED", 340, 80, 280, 40, "ED"},
                {"CheckBoxMD", 650, 80, 280, 40, "MD"},
                {"CheckBoxTAMAX", 30, 160, 280, 40, "TAMAX"},
                {"CheckBoxPPG", 960, 80, 280, 40, "PPG"},
                {"CheckBoxMPG", 340, 240, 280, 40, "MPG"},
                {"CheckBoxVTI", 960, 240, 280, 40, "VTI"},
                {"CheckBoxPI", 960, 320, 280, 40, "PI"},
                {"CheckBoxRI", 30, 400, 280, 40, "RI"},
                {"CheckBoxSD", 340, 320, 280, 40, "S/D"},
                {"CheckBoxDS", 650, 320, 280, 40, "D/S"},
                {"CheckBoxAT", 30, 320, 280, 40, "AT"},
                {"CheckBoxDT", 30, 240, 280, 40, "DT"},
                {"CheckBoxTAMEAN", 650, 160, 280, 40, "TAMEAN"},
                {"CheckBoxMMPG", 650, 240, 280, 40, "MMPG"},
                {"CheckBoxHR", 650, 400, 280, 40, "HR"},
                {"CheckBoxPV", 340, 400, 280, 40, "PV#04"},
                {"CheckBoxVOLFLOW", 340, 160, 280, 40, "Vol Flow(Tamax)"},
                {"CheckBoxVOLFLOWTamean", 960, 160, 280, 40, "Vol Flow(Tamean)"}});
    EXPECT_STREQ(dlg.GetTitle(), "Auto Spectrum Calculation");
    // The focus runs through the boxes first and then through Default, OK and Cancel as 19, 20 and
    // 21, which is not the order of the table above.
    ExpectFocusIndexes(dlg, {{"OkButton", 20},
                             {"CancelButton", 21},
                             {"SetDefaultButton", 19},
                             {"CheckBoxPS", 1},
                             {"CheckBoxHR", 18}});
    // The boxes are bound by switch: the PV box is switch 16's.
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetCheckBox(UPWAutoTraceParameterData::PV)), FindNamed(&dlg, "CheckBoxPV"));
}

TEST_F(FormBuilderTest, KeenVTIForm)
{
    UCARPWParameterDlg dlg(0, 0, 0, 10, 10, UGUID(), nullptr);
    // The same grid as in the PW form, but only its first three rows, 80, 160 and 240, are used.
    ExpectForm(dlg, 1311, 688,
               {{"OkButton", 960, 610, 151, 61, "OK"},
                {"SetDefaultButton", 30, 610, 151, 61, "Default#04"},
                {"NameResult", 20, 10, 621, 41, "Keen VTI Result"},
                {"CheckBoxVmax", 340, 80, 280, 40, "VMax"},
                {"CheckBoxVmean", 650, 80, 280, 40, "VMean"},
                {"CheckBoxPGmean", 30, 160, 280, 40, "PGmean"},
                {"CheckBoxPGmax", 960, 80, 280, 40, "PGmax"},
                {"CheckBoxHR", 340, 160, 280, 40, "HR"},
                {"CheckBoxVTI", 650, 160, 280, 40, "VTI"},
                {"CheckBoxSV", 960, 160, 280, 40, "SV"},
                {"CheckBoxSI", 30, 240, 280, 40, "SI"},
                {"CheckBoxCI", 340, 240, 280, 40, "CI"},
                {"CheckBoxCO", 650, 240, 280, 40, "CO"},
                {"CheckBoxDiam", 30, 80, 280, 40, "Diam#1"},
                {"CheckBoxSVV", 960, 240, 280, 40, "SVV"}});
    EXPECT_STREQ(dlg.GetTitle(), "Keen VTI");
    ExpectFocusIndexes(dlg, {{"OkButton", 10},
                             {"CancelButton", 11},
                             {"SetDefaultButton", 9},
                             {"CheckBoxVmax", 1},
                             {"CheckBoxCI", 8}});
    // Place and switch number are independent: the Diam box stands first on the form, at 30, 80,
    // yet belongs to switch 10.
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetCheckBox(10)), FindNamed(&dlg, "CheckBoxDiam"));
}

TEST_F(FormBuilderTest, FollicleSettingForm)
{
    UKeenFLCParamSettingDlg dlg(0, 0, 0, 10, 10);
    // The two radio buttons at y 20 count from their parent, unlike the check boxes and labels,
    // whose places run down the dialog. The null caption of groupBox leaves its title unchecked.
    ExpectForm(dlg, 641, 463,
               {{"checkBox_7", 60, 30, 541, 20, "Diam of follocles showed on the image"},
                {"checkBox", 60, 59, 541, 51,
                 "Enter Keen FLC tab to automatically active follicles detection and measurement"},
                {"checkBox_2", 60, 130, 541, 20, "Sequence numbers of follocles showed on the image"},
                {"label", 60, 200, 201, 16, "// Results"},
                {"checkBox_3", 60, 240, 111, 31, "MD#2"},
                {"checkBox_4", 210, 240, 111, 31, "D1"},
                {"checkBox_5", 350, 240, 81, 31, "D2"},
                {"checkBox_6", 480, 240, 111, 31, "Vol"},
                {"label_2", 60, 290, 201, 16, "// Diam Unit"},
                {"groupBox", 50, 320, 321, 61, nullptr},
                {"radioButton", 20, 20, 89, 16, "cm"},
                {"radioButton_2", 170, 20, 89, 16, "mm"},
                {"OkBtn", 80, 400, 231, 41, "Save"},
                {"CancelBtn", 330, 400, 231, 41, "Cancel"}});
    EXPECT_STREQ(dlg.GetTitle(), "Keen FLC Setting");
    // D1 (flag 3) is "checkBox_4", D2 (flag 4) "checkBox_5".
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetFlagBox(3)), FindNamed(&dlg, "checkBox_4"));
    // The number in the widget's name is one above the flag, 4 giving "checkBox_5". Two
    // neighbouring flags are checked so that a shift by one or a swap would show.
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetFlagBox(4)), FindNamed(&dlg, "checkBox_5"));
}

TEST_F(FormBuilderTest, PelvicFloorForms)
{
    UKeenPFMeasParamDlg dlg(0, 0, 0, 10, 10, true);
    // The boxes for rest and Vals have the same inner layout, so PUDChkBox and ValsPUDChkBox are
    // both at 40, 50 within their own box. On the dialog the first box ends at 70 + 221 = 291, the
    // second runs from 320 to 541, and the buttons follow at 560.
    ExpectForm(dlg, 868, 637,
               {{"OKButton", 500, 560, 161, 61, "OK"},
                {"CancelButton", 680, 560, 161, 61, "Cancel"},
                {"ParamGroupBox_Rest", 20, 70, 821, 221, nullptr},
                {"ParamGroupBox_Vals", 20, 320, 821, 221, nullptr},
                {"PUDChkBox", 40, 50, 261, 46, "BSD"},
                {"UIChkBox", 320, 50, 221, 46, "UTA"},
                {"RVAChkBox", 570, 50, 231, 46, "RVA"},
                {"PVAChkBox", 40, 110, 261, 46, "PVA"},
                {"PUAChkBox", 320, 110, 231, 46, "PUA"},
                {"PVDChkBox", 570, 110, 251, 46, "BL Desc. Max"},
                {"CSDChkBox", 40, 170, 261, 46, "Cx-SP Dist."},
                {"RSDChkBox", 320, 170, 261, 46, "RA-SP Dist."},
                {"ValsPUDChkBox", 40, 50, 251, 46, "BSD"},
                {"ValsUIChkBox", 320, 50, 231, 46, "UTA"},
                {"ValsRSDChkBox", 320, 170, 231, 46, "RA-SP Dist."}});
    EXPECT_STREQ(dlg.GetTitle(), "KeenPF Measure");
    // The first argument false selects the Vals set, and index 1 in it is the PVD box. This box is
    // not in the table above, so its presence is checked here: a null from the search would only
    // match a null box.
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetCheckBox(false, 1)), FindNamed(&dlg, "ValsPVDChkBox"));

    // This dialog has one group box and uses the names without the Vals prefix. The first dialog
    // is still alive with the same names, but each search starts at its own dialog, so they do not
    // mix. The rows are 100 apart here, not 60.
    UKeenPFMeasParamHideDlg hide(0, 0, 0, 10, 10, UKeenPFMeasParamData(), nullptr, true);
    ExpectForm(hide, 863, 567,
               {{"OKButton", 500, 480, 161, 61, "OK"},
                {"CancelButton", 680, 480, 161, 61, "Cancel"},
                {"ParamGroupBox", 20, 70, 821, 371, nullptr},
                {"PUDChkBox", 40, 70, 251, 46, "BSD"},
                {"UIChkBox", 320, 70, 221, 46, "UTA"},
                {"RVAChkBox", 570, 70, 241, 46, "RVA"},
                {"PVAChkBox", 40, 170, 251, 46, "PVA"},
                {"PUAChkBox", 320, 170, 221, 46, "PUA"},
                {"PVDChkBox", 570, 170, 241, 46, "BL Desc. Max"},
                {"CSDChkBox", 40, 270, 241, 46, "Cx-SP Dist."},
                {"RSDChkBox", 320, 270, 241, 46, "RA-SP Dist."}});
}

TEST_F(FormBuilderTest, MenuInputForms)
{
    URAPMenuInputDlg rap(nullptr, 0, 0, 0, 5);
    // The first four choices are 50 apart, at 22, 72, 122 and 172; the fifth is taller and starts
    // at 220. Captions are compared exactly, including the second space after the one-digit
    // values.
    ExpectForm(rap, 335, 393,
               {{"CancelBtn", 180, 330, 113, 38, "Cancel"},
                {"OkBtn", 40, 330, 113, 38, "OK"},
                {"groupBox", 30, 30, 271, 281, nullptr},
                {"radioButton_1", 30, 22, 211, 31, "0  mmHg"},
                {"radioButton_2", 30, 72, 211, 31, "5  mmHg"},
                {"radioButton_3", 30, 122, 211, 31, "10 mmHg"},
                {"radioButton_4", 30, 172, 211, 31, "15 mmHg"},
                {"radioButton_5", 30, 220, 221, 41, nullptr}});
    // The fifth choice carries an edit, whose text is checked here because its caption is left out
    // of the table. It holds 5, the same number as the last constructor argument.
    EXPECT_STREQ(rap.GetEditChoice()->GetEdit()->GetCaption(), "5");

    UAlsVelMenuInputDlg als(nullptr, 0, 0, 0);
    // The three radio buttons have null captions, so only their names, places and sizes are
    // checked.
    ExpectForm(als, 544, 331,
               {{"CancelBtn", 300, 270, 113, 38, "Cancel"},
                {"OkBtn", 120, 270, 113, 38, "OK"},
                {"groupBox", 30, 30, 481, 221, nullptr},
                {"HightRadio", 10, 10, 451, 51, nullptr},
                {"LowRadio", 10, 70, 451, 41, nullptr},
                {"EditRadio", 10, 120, 451, 51, nullptr},
                {"label", 10, 170, 451, 41, "Enter a value between 0 and 500 cm/s."}});
    EXPECT_STREQ(als.GetTitle(), "Color Aliasing Velocity");

    UMeasKeenVTILVOTDiamInputDlg lvot(0, 0, 0, 10, 10);
    // Label, edit and unit stand side by side in one row. The edit has a null caption, so what it
    // shows at the start is not checked.
    ExpectForm(lvot, 400, 300,
               {{"CancelBtn", 218, 210, 121, 41, "Cancel"},
                {"OkBtn", 48, 210, 121, 41, "OK"},
                {"DiamNameLabel", 58, 79, 131, 51, "LVOT Diam:"},
                {"DiamValueEdit", 200, 90, 111, 31, nullptr},
                {"DiamUnitLabel", 313, 90, 51, 31, "cm"}});
}

TEST_F(FormBuilderTest, WithoutACreatorTheDialogIsReportedAndEmpty)
{
    // All eight creators are cleared, the five from InputDlgTest and the three from this fixture.
    // Nothing has to be put back here, as SetUp installs them again for each test.
    UPWParameterDlg::m_pViewCreator = nullptr;
    UCARPWParameterDlg::m_pViewCreator = nullptr;
    UKeenFLCParamSettingDlg::m_pViewCreator = nullptr;
    UKeenPFMeasParamDlg::m_pViewCreator = nullptr;
    UKeenPFMeasParamHideDlg::m_pViewCreator = nullptr;
    URAPMenuInputDlg::m_pViewCreator = nullptr;
    UAlsVelMenuInputDlg::m_pViewCreator = nullptr;
    UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = nullptr;
    // Makers are kept instead of finished dialogs, so that each dialog is built inside the loop
    // and its reports can be told from those of the others.
    std::vector<std::function<std::unique_ptr<UBaseDialog>()>> vec_makers = {
        [] { return std::make_unique<UPWParameterDlg>(0, 0, 0, 10, 10, UGUID(), nullptr); },
        [] { return std::make_unique<UCARPWParameterDlg>(0, 0, 0, 10, 10, UGUID(), nullptr); },
        [] { return std::make_unique<UKeenFLCParamSettingDlg>(0, 0, 0, 10, 10); },
        [] { return std::make_unique<UKeenPFMeasParamDlg>(0, 0, 0, 10, 10, false); },
        [] { return std::make_unique<UKeenPFMeasParamHideDlg>(0, 0, 0, 10, 10, UKeenPFMeasParamData(), nullptr, false); },
        [] { return std::make_unique<URAPMenuInputDlg>(nullptr, 0, 0, 0, 5); },
        [] { return std::make_unique<UAlsVelMenuInputDlg>(nullptr, 0, 0, 0); },
        [] { return std::make_unique<UMeasKeenVTILVOTDiamInputDlg>(0, 0, 0, 10, 10); },
    };
    for (size_t i = 0; i < vec_makers.size(); ++i)
    {
        SCOPED_TRACE(i);
        std::unique_ptr<UBaseDialog> p_dlg = vec_makers[i]();
        // TakeReports also empties the recorder, so each round sees its own reports and TearDown
        // finds none of these left. The comparison is with the whole list: a second report would
        // fail as well as a missing one.
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"m_pViewCreator"});
        EXPECT_EQ(p_dlg->GetUIBuilder(), nullptr);
        // The forms spell the name of their OK button in three ways, and the search is
        // case-sensitive, so all three are tried on each dialog.
        EXPECT_EQ(FindNamed(p_dlg.get(), "OkBtn"), nullptr);
        EXPECT_EQ(FindNamed(p_dlg.get(), "OkButton"), nullptr);
        EXPECT_EQ(FindNamed(p_dlg.get(), "OKButton"), nullptr);
        // No button has been pressed and the dialog has not been run, so its result must still be
        // zero.
        EXPECT_EQ(p_dlg->GetResult(), 0u);
    }
}
} // namespace
