// The follicle-measurement settings dialog over definitions that hold the
// MD, D1 and D2 result items but not Vol: the boxes and the unit choice
// shown from the preset byte, OK writing the byte back and the items'
// units (each sent to the preset service), the engineer-only box shown to
// the "Engineer" user alone with its bit kept for everyone else, and
// Cancel writing nothing.

#include "InputDlgFixture.h"

#include "UBaseMeasItemDefEx.h"
#include "UCheckBox.h"
#include "UMeasDefManagerEx.h"
#include "URadioButton.h"
#include "UUser.h"

#include <gtest/gtest.h>

namespace
{
using inputdlg_test::DefinitionScope;
using inputdlg_test::DialogPresetAccessor;
using inputdlg_test::InputDlgTest;
using meas_test::MeasRecorder;

// The user service: answers the current user, or nothing.
class UserService : public UObject
{
public:
    UserService() : UObject(nullptr, UKeenFLCParamSettingDlg::s_nUserServiceId) {}
    const UUser* pUser = nullptr;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == UKeenFLCParamSettingDlg::s_nMsgCurrentUser)
            p_msg->Result = reinterpret_cast<long long>(pUser);
    }
};

constexpr int kMD = 2;
constexpr int kD1 = 3;
constexpr int kEngineerBox = 7;

class KeenFLCSettingDlgTest : public InputDlgTest
{
protected:
    static void SetUpTestSuite() { DefinitionScope::MakeSuite("inputdlg/follicle.sql"); }
    static void TearDownTestSuite() { DefinitionScope::DropSuite(); }

    void SetUp() override
    {
        InputDlgTest::SetUp();
        m_Defs.Up();
        ASSERT_NE(m_Defs.Definitions(), nullptr);
        // The definition set-up puts the accessors back; this one is ours.
        m_pAccessor = new DialogPresetAccessor();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pAccessor);
    }
    void TearDown() override
    {
        m_pAccessor = nullptr;
        m_Defs.Down();
        InputDlgTest::TearDown();
    }
    std::unique_ptr<UKeenFLCParamSettingDlg> Make()
    {
        return std::make_unique<UKeenFLCParamSettingDlg>(0x7400, 10, 10, 100, 100);
    }
    static int32_t UserUnit(int32_t n_id)
    {
        UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_id);
        return p_item != nullptr ? p_item->GetUserUnit() : -1;
    }

    DefinitionScope m_Defs;
    UserService m_Users;
    MeasRecorder m_Service{UKeenFLCParamSettingDlg::s_nPresetServiceId};
};

TEST_F(KeenFLCSettingDlgTest, ByteRoundTripsWithTheUnitsOfTheItemsThatExist)
{
    m_pAccessor->nFLC = 0x50; // D1 and mm
    auto p_dlg = Make();
    for (int i = 0; i < UMeasKeenFLCSettingData::s_nFlagNum; ++i)
    {
        if (p_dlg->GetFlagBox(i) != nullptr)
        {
            EXPECT_EQ(p_dlg->GetFlagBox(i)->GetChecked(), i == kD1) << i;
        }
    }
    EXPECT_TRUE(p_dlg->GetMmRadio()->GetSelected());
    EXPECT_FALSE(p_dlg->GetCmRadio()->GetSelected());
    ASSERT_EQ(UserUnit(UKeenFLCParamSettingDlg::s_nItemD1), 3001);

    Press(p_dlg.get(), "OkBtn");
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(m_pAccessor->vecFLCWrites, std::vector<int32_t>{0x50});
    EXPECT_EQ(UserUnit(UKeenFLCParamSettingDlg::s_nItemMD), 3002);
    EXPECT_EQ(UserUnit(UKeenFLCParamSettingDlg::s_nItemD1), 3002);
    EXPECT_EQ(UserUnit(UKeenFLCParamSettingDlg::s_nItemD2), 3002);
    // Vol is not in the definitions: no message names it.
    std::vector<int64_t> vec_sent;
    for (const meas_test::RecordedMessage& m : m_Service.Of(UKeenFLCParamSettingDlg::s_nMsgWriteItemDef))
        vec_sent.push_back(m.nLParam);
    EXPECT_EQ(vec_sent, (std::vector<int64_t>{131855, 131853, 131854}));
}

TEST_F(KeenFLCSettingDlgTest, ChangedChoicesMakeTheByteAndCentimetres)
{
    m_pAccessor->nFLC = 0x50;
    auto p_dlg = Make();
    Click(p_dlg.get(), p_dlg->GetFlagBox(kMD));
    Click(p_dlg.get(), p_dlg->GetFlagBox(0));
    p_dlg->GetMmRadio()->SetSelected(false);
    p_dlg->GetCmRadio()->SetSelected(true);
    p_dlg->ExitDialog(true);
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(m_pAccessor->vecFLCWrites, std::vector<int32_t>{0x15});
    EXPECT_EQ(UserUnit(UKeenFLCParamSettingDlg::s_nItemD2), 3001);
}

TEST_F(KeenFLCSettingDlgTest, OnlyTheEngineerSeesTheDiameterBox)
{
    UUser engineer("Engineer", "", "", "", false);
    UUser other("Doctor", "", "", "", false);
    TakeReports();
    struct Case
    {
        const UUser* pUser;
        bool bShown;
    };
    for (const Case& c : {Case{&engineer, true}, Case{&other, false}, Case{nullptr, false}})
    {
        SCOPED_TRACE(c.pUser != nullptr ? c.pUser->GetName() : "no user");
        m_Users.pUser = c.pUser;
        m_pAccessor->nFLC = 0x80;
        m_pAccessor->vecFLCWrites.clear();
        auto p_dlg = Make();
        EXPECT_EQ(p_dlg->GetFlagBox(kEngineerBox)->GetCanBeVisible(), c.bShown);
        EXPECT_TRUE(p_dlg->GetFlagBox(kEngineerBox)->GetChecked());
        Press(p_dlg.get(), "OkBtn");
        EXPECT_EQ(m_pAccessor->vecFLCWrites, std::vector<int32_t>{0x80}) << "bit 7 kept";
    }
}

TEST_F(KeenFLCSettingDlgTest, CancelWritesNothing)
{
    m_pAccessor->nFLC = 0x50;
    auto p_dlg = Make();
    Click(p_dlg.get(), p_dlg->GetFlagBox(kMD));
    p_dlg->ExitDialog(false);
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_TRUE(m_pAccessor->vecFLCWrites.empty());
    EXPECT_TRUE(m_Service.Of(UKeenFLCParamSettingDlg::s_nMsgWriteItemDef).empty());
    EXPECT_EQ(UserUnit(UKeenFLCParamSettingDlg::s_nItemD1), 3001);
}
} // namespace
