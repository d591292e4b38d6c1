#pragma once

// The input and parameter dialog tests: the dialog test set-up of the GUI
// toolkit (screens, modal driver, loop state), the checks the code reports
// (none may be left unclaimed), a preset-info accessor that keeps what the
// dialogs store, the form builders installed as module start-up will, and
// the auto-calculation parameter cache put back after each test.

#include "DialogTestSupport.h"
#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "PlainFormFactory.h"
#include "ScopedAssertRecorder.h"

#include "UCARPWParameterDlg.h"
#include "UCARPWParameterDlg_UIBuilder.h"
#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UChildMessage.h"
#include "UKeenFLCParamSettingDlg.h"
#include "UKeenFLCParamSettingDlg_UIBuilder.h"
#include "UKeenPFMeasParamDlg.h"
#include "UKeenPFMeasParamDlg_UIBuilder.h"
#include "UKeenPFMeasParamHideDlg.h"
#include "UKeenPFMeasParamHideDlg_UIBuilder.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWParameterDlg.h"
#include "UPWParameterDlg_UIBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Reaches the process-wide parameter cache so that a test can start from
// an empty one and leave it as it found it.
class UPWAutoCalcParamMngTestAccess
{
public:
    static std::map<UGUID, UPWAutoTraceParameterData>& Cache() { return UPWAutoCalcParamMng::Instance()->m_mapCache; }
    static int32_t& Mask() { return UPWAutoCalcParamMng::Instance()->m_nVTIMask; }
};

namespace inputdlg_test
{
// The definition fixture's set-up, used from a test of another base.
class DefinitionScope : public meas_test::MeasDefFixture
{
public:
    void TestBody() override {}
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    UMeasDefManagerEx* Definitions() { return Manager(); }
    // From a suite's set-up and tear-down: the fixture's definitions with
    // the rows of the script, which every test of the suite starts from.
    static void MakeSuite(const std::string& str_relative) { MakeSuiteDefinitions({str_relative}); }
    static void DropSuite() { DropSuiteDefinitions(); }
};

// Keeps what the dialogs read and write through the preset-info accessor.
class DialogPresetAccessor : public UMeasPresetInfoAccessor
{
public:
    int32_t nVTIMask = 0;
    std::vector<int32_t> vecVTIWrites;
    int32_t nFLC = 0;
    std::vector<int32_t> vecFLCWrites;
    UKeenPFMeasParamData rest;
    UKeenPFMeasParamData vals;
    // (set, rest flag) per write.
    std::vector<std::pair<UKeenPFMeasParamData, bool>> vecPFWrites;

    int32_t GetKeenVTIParam() override { return nVTIMask; }
    void SetKeenVTIParam(int32_t n_mask) override { vecVTIWrites.push_back(n_mask); }
    int32_t GetKeenFLCSettingData() override { return nFLC; }
    void SetKeenFLCSettingData(int32_t n_value) override { vecFLCWrites.push_back(n_value); }
    UKeenPFMeasParamData GetKeenPFMeasParamData(bool b_rest) override { return b_rest ? rest : vals; }
    void SetKeenPFMeasParamData(const UKeenPFMeasParamData& set, bool b_rest) override
    {
        vecPFWrites.emplace_back(set, b_rest);
    }
};

// A set with the flags of the mask (bit i = flag i).
inline UKeenPFMeasParamData PFSet(unsigned n_mask)
{
    UKeenPFMeasParamData set;
    for (int i = 0; i < UKeenPFMeasParamData::s_nSwitchNum; ++i)
        set.m_aSwitch[i] = (n_mask >> i) & 1;
    return set;
}

// A press of the dialog's widget with the graph-object name, as a step of
// the modal driver (the forms make their buttons under ids of their own).
inline ModalDriver::Step PressNamed(const char* sz_name)
{
    return [sz_name](UBaseDialog* p_dlg) {
        UGraphObject* p_child = UFormBuildTools::FindNamed(p_dlg, sz_name);
        ASSERT_NE(p_child, nullptr) << sz_name;
        ModalDriver::Press(p_child->GetId())(p_dlg);
    };
}

class InputDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        // The forms' builders make their widgets through it.
        RudevUrudev::SetDlgCtrlFactory(&m_FormFactory);
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_SavedCache = UPWAutoCalcParamMngTestAccess::Cache();
        m_nSavedMask = UPWAutoCalcParamMngTestAccess::Mask();
        UPWAutoCalcParamMngTestAccess::Cache().clear();
        UPWAutoCalcParamMngTestAccess::Mask() = -1;
        m_pAccessor = new DialogPresetAccessor();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pAccessor);
        UPWParameterDlg::m_pViewCreator = &UPWParameterDlg_UIBuilder::Create;
        UCARPWParameterDlg::m_pViewCreator = &UCARPWParameterDlg_UIBuilder::Create;
        UKeenFLCParamSettingDlg::m_pViewCreator = &UKeenFLCParamSettingDlg_UIBuilder::Create;
        UKeenPFMeasParamDlg::m_pViewCreator = &UKeenPFMeasParamDlg_UIBuilder::Create;
        UKeenPFMeasParamHideDlg::m_pViewCreator = &UKeenPFMeasParamHideDlg_UIBuilder::Create;
    }
    void TearDown() override
    {
        UPWParameterDlg::m_pViewCreator = nullptr;
        UCARPWParameterDlg::m_pViewCreator = nullptr;
        UKeenFLCParamSettingDlg::m_pViewCreator = nullptr;
        UKeenPFMeasParamDlg::m_pViewCreator = nullptr;
        UKeenPFMeasParamHideDlg::m_pViewCreator = nullptr;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UPWAutoCalcParamMngTestAccess::Cache() = m_SavedCache;
        UPWAutoCalcParamMngTestAccess::Mask() = m_nSavedMask;
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pAsserts.reset();
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        DialogTest::TearDown();
    }
    // The reported checks so far, which the test thereby claims.
    std::vector<std::string> TakeReports()
    {
        std::vector<std::string> vec = m_pAsserts->Reported();
        m_pAsserts->Clear();
        return vec;
    }

    // The test screens carry no skin: a group box's title label has no UI
    // delegate and no font to measure its caption with, which is reported.
    // Those reports are dropped; any other stays for the test to see.
    void DropSkinReports()
    {
        std::vector<std::string> vec_kept;
        for (const std::string& str : m_pAsserts->Reported())
            if (str != "del" && str != "mTarget->GetTextFont()")
                vec_kept.push_back(str);
        m_pAsserts->Clear();
        for (const std::string& str : vec_kept)
            UException::Assert(str.c_str(), "", __FILE__, __LINE__);
    }

    // The user's click on a box: it flips and mails its dialog, which takes
    // the mail at once.
    static void Click(UBaseDialog* p_dlg, UCheckBox* p_box)
    {
        ASSERT_NE(p_box, nullptr);
        p_box->SetChecked(!p_box->GetChecked());
        p_box->MailToParent(0x1002001, static_cast<short>(p_box->GetChecked() ? 1 : 0),
                            reinterpret_cast<long long>(p_box));
        UMessage idle{};
        p_dlg->HandleMessage(&idle);
    }
    // A press of the dialog's child with the id.
    static void Press(UBaseDialog* p_dlg, int n_child)
    {
        auto* p_child = dynamic_cast<UWidget*>(p_dlg->ChildWithId(n_child));
        ASSERT_NE(p_child, nullptr) << std::hex << n_child;
        p_child->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
        UMessage idle{};
        p_dlg->HandleMessage(&idle);
    }
    // A press of the dialog's widget with the graph-object name.
    static void Press(UBaseDialog* p_dlg, const char* sz_name)
    {
        auto* p_child = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(p_dlg, sz_name));
        ASSERT_NE(p_child, nullptr) << sz_name;
        p_child->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
        UMessage idle{};
        p_dlg->HandleMessage(&idle);
    }
    static void Sync(UBaseDialog* p_dlg, int n_msg, long long n_lparam = 0)
    {
        UMessage msg{};
        msg.Message = n_msg;
        msg.LParam = n_lparam;
        p_dlg->HandleSyncMessage(&msg);
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    DialogPresetAccessor* m_pAccessor = nullptr;
    std::map<UGUID, UPWAutoTraceParameterData> m_SavedCache;
    int32_t m_nSavedMask = -1;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    PlainFormFactory m_FormFactory;
};
} // namespace inputdlg_test
