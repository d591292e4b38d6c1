// Module start-up's view creators: before it every form class's creator is
// null and a form made then is reported and stays empty; after it the forms
// whose builders exist have their creators, and each such form, made on the
// memory screen, holds the widgets of its golden listing.

#include "FormDump.h"
#include "InputDlgFixture.h"

#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UMeasApp.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Creator = UMeasPresetPageTools::ViewCreator;

struct FormRow
{
    const char* szForm;
    Creator* pCreator;
    Creator expected;
    std::function<std::unique_ptr<UBaseDialog>()> make;
};

std::vector<FormRow> FormRows()
{
    return {
        {"U2118CustomNewItemDialog", &U2118CustomNewItemDialog::m_pViewCreator,
         &U2118CustomNewItemDialog_UIBuilder::Create,
         [] { return std::make_unique<U2118CustomNewItemDialog>(nullptr, 0, 0, 0, 10, 10, nullptr); }},
        {"UPWParameterDlg", &UPWParameterDlg::m_pViewCreator, &UPWParameterDlg_UIBuilder::Create,
         [] { return std::make_unique<UPWParameterDlg>(0, 0, 0, 10, 10, UGUID(), nullptr); }},
        {"UCARPWParameterDlg", &UCARPWParameterDlg::m_pViewCreator, &UCARPWParameterDlg_UIBuilder::Create,
         [] { return std::make_unique<UCARPWParameterDlg>(0, 0, 0, 10, 10, UGUID(), nullptr); }},
        {"UKeenPFMeasParamDlg", &UKeenPFMeasParamDlg::m_pViewCreator, &UKeenPFMeasParamDlg_UIBuilder::Create,
         [] { return std::make_unique<UKeenPFMeasParamDlg>(0, 0, 0, 10, 10, true); }},
        {"UKeenPFMeasParamHideDlg", &UKeenPFMeasParamHideDlg::m_pViewCreator,
         &UKeenPFMeasParamHideDlg_UIBuilder::Create,
         [] {
             return std::make_unique<UKeenPFMeasParamHideDlg>(0, 0, 0, 10, 10, UKeenPFMeasParamData(), nullptr, false);
         }},
        {"URAPMenuInputDlg", &URAPMenuInputDlg::m_pViewCreator, &URAPMenuInputDlg_UIBuilder::Create,
         [] { return std::make_unique<URAPMenuInputDlg>(nullptr, 0, 0, 0, 5); }},
        {"UAlsVelMenuInputDlg", &UAlsVelMenuInputDlg::m_pViewCreator, &UAlsVelMenuInputDlg_UIBuilder::Create,
         [] { return std::make_unique<UAlsVelMenuInputDlg>(nullptr, 0, 0, 0); }},
        {"UMeasKeenVTILVOTDiamInputDlg", &UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator,
         &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create,
         [] { return std::make_unique<UMeasKeenVTILVOTDiamInputDlg>(0, 0, 0, 10, 10); }},
        {"UKeenFLCParamSettingDlg", &UKeenFLCParamSettingDlg::m_pViewCreator,
         &UKeenFLCParamSettingDlg_UIBuilder::Create,
         [] { return std::make_unique<UKeenFLCParamSettingDlg>(0, 0, 0, 10, 10); }},
    };
}

// The creators as a process has them before start-up, put back afterwards.
class MeasAppTest : public inputdlg_test::InputDlgTest
{
protected:
    void SetUp() override
    {
        InputDlgTest::SetUp();
        for (const FormRow& row : FormRows())
        {
            m_vecSaved.push_back(*row.pCreator);
            *row.pCreator = nullptr;
        }
    }
    void TearDown() override
    {
        std::vector<FormRow> vec_rows = FormRows();
        for (size_t i = 0; i < vec_rows.size(); ++i)
            *vec_rows[i].pCreator = m_vecSaved[i];
        DropSkinReports();
        InputDlgTest::TearDown();
    }

    std::vector<Creator> m_vecSaved;
};

TEST_F(MeasAppTest, StartUpSetsTheCreatorOfEveryFormWithABuilder)
{
    EXPECT_EQ(UMeasApp::GetInstance(), UMeasApp::GetInstance());
    for (const FormRow& row : FormRows())
        EXPECT_EQ(*row.pCreator, nullptr) << row.szForm;
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    for (const FormRow& row : FormRows())
        EXPECT_EQ(*row.pCreator, row.expected) << row.szForm;
}

TEST_F(MeasAppTest, AFormMadeBeforeStartUpIsReportedAndStaysEmpty)
{
    for (const FormRow& row : FormRows())
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<UBaseDialog> p_dlg = row.make();
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"m_pViewCreator"});
        EXPECT_EQ(p_dlg->GetUIBuilder(), nullptr);
        EXPECT_EQ(form_dump::Dump(p_dlg.get()), "");
    }
}

TEST_F(MeasAppTest, EachFormMatchesItsGoldenListing)
{
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    for (const FormRow& row : FormRows())
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<UBaseDialog> p_dlg = row.make();
        ASSERT_NE(p_dlg->GetUIBuilder(), nullptr);
        const std::string str_dump = form_dump::Dump(p_dlg.get());
        const std::string str_golden = std::string(TEST_DATA_DIR) + "/uibuilder/" + row.szForm + ".dump";
        form_dump::WriteWhenAsked(str_golden, str_dump);
        EXPECT_EQ(str_dump, form_dump::ReadGolden(str_golden));
    }
}
} // namespace
