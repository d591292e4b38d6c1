// The strain ruler controller: shell and shadow state kept in frame records
// and switched on the layer.

#include "RulerCtlFakes.h"
#include "UFrmControllerData.h"
#include "UStrainRulerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rulerctl_test
{
namespace
{
constexpr int32_t kStrainRulerId = 61;
constexpr int16_t kStrainChannel = 2;
constexpr int32_t kStrainGroup = 5;

// Notes what the shell data window hears.
class StrainShellWindowListener : public UObject
{
public:
    // Subscribing is enough to hear 5369 from any publisher while the listener lives, so the tests
    // need no link between it and the controller.
    StrainShellWindowListener() { SubscribeMessage(5369); }
    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        // LParam carries the address of the group id, so the number is copied out here, while the
        // sender's variable still exists. WParam is 1 to show the window and 0 to hide it.
        vecHeard.emplace_back(p_msg->WParam, *FromParam<int32_t>(p_msg->LParam));
    }
    std::vector<std::pair<short, int32_t>> vecHeard;
};

class StrainRulerControllerTest : public RulerCtlTest
{
protected:
    // b_strain marks the ratio side: such a controller gives no shell orders to the layer, and
    // GetValue answers with this flag for kinds 3 and 4.
    UStrainRulerController* Make(bool b_strain = false)
    {
        const UMeasResult::VALUE_MEANING items[] = {UMeasResult::MEANING_AREA};
        return new UStrainRulerController(m_pParent.get(), kStrainRulerId, kStrainChannel,
                                          static_cast<RULER_TYPE>(143), 1, items, b_strain, kStrainGroup);
    }
    // A frame with one ruler record of the kind and the strain state.
    static std::unique_ptr<UFrmControllerData> Frame(int32_t n_kind, float f_thick, bool b_shadow)
    {
        auto frame = std::make_unique<UFrmControllerData>();
        auto* p_rec = new UFrmRulerData();
        // The same ruler type that Make gives the controller. The kind on the next line is what
        // the tests vary.
        p_rec->m_nRulerType = 143;
        p_rec->m_nControllerType = n_kind;
        frame->m_vecRuler.push_back(p_rec);
        frame->m_fShellThick = f_thick;
        frame->m_bShadow = b_shadow;
        return frame;
    }

    void SetUp() override
    {
        RulerCtlTest::SetUp();
        // The operation is no strain histogram operation.
        m_pParent->mapAnswers[26530] = -1;
        m_pListener = std::make_unique<StrainShellWindowListener>();
    }
    void TearDown() override
    {
        // The listener goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        m_pListener.reset();
        RulerCtlTest::TearDown();
    }

    std::unique_ptr<StrainShellWindowListener> m_pListener;
};

TEST_F(StrainRulerControllerTest, SaveKeepsShadowAndShellThicknessOnlyWithShellOn)
{
    UStrainRulerController* controller = Make();
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // Shadow is saved as it stands, while thickness depends on the shell state: 1.5 is kept with
    // the shell on, but 1.5 and -2.0 both become 0 with it off. A saved thickness of 0 therefore
    // means "no shell", and Load relies on that.
    struct StrainSaveCase
    {
        bool bShadow;
        bool bShell;
        float fThick;
        float fSaved;
    } cases[] = {{true, true, 1.5f, 1.5f}, {false, false, 1.5f, 0.0f}, {true, false, -2.0f, 0.0f}};
    for (const StrainSaveCase& test_case : cases)
    {
        SCOPED_TRACE(::testing::Message() << test_case.bShadow << "/" << test_case.bShell);
        // The parameter manager is a singleton, so all three states are set in each pass;
        // otherwise a case would inherit the values of the one before.
        p_param->SetStrainShadowState(test_case.bShadow);
        p_param->SetStrainShellState(test_case.bShell);
        p_param->SetStrainShellThick(test_case.fThick);
        UFrmControllerData frame;
        controller->Save(frame);
        EXPECT_EQ(frame.m_bShadow, test_case.bShadow);
        EXPECT_EQ(frame.m_fShellThick, test_case.fSaved);
        // The frame is new in each pass, so exactly one record shows that Save appends the ruler
        // once. Its label carries the ruler id.
        ASSERT_EQ(frame.m_vecRuler.size(), 1u);
        EXPECT_EQ(frame.m_vecRuler[0]->m_nLabel, kStrainRulerId);
    }
}

TEST_F(StrainRulerControllerTest, LoadRestoresShellAndShadow)
{
    // A frame has no shell flag of its own, so Load derives it from the size of the thickness:
    // 5e-7 counts as off, 1.5 and also -1.0 as on. The window is told to hide only where the kind
    // is 2 and the shell comes out off.
    struct StrainLoadCase
    {
        const char* szName;
        int32_t nKind;
        float fThick;
        bool bShadow;
        bool bStrain;
        bool bShellOn;
        size_t nShells;
        size_t nShadows;
        size_t nWindowHidden;
    } cases[] = {
        {"histogram without shell hides the window", 2, 0.0f, false, false, false, 0, 0, 1},
        {"tiny thickness counts as none", 2, 5e-7f, false, false, false, 0, 0, 1},
        {"other kinds leave the window", 1000, 0.0f, false, false, false, 0, 0, 0},
        {"shell shown on load", 1000, 1.5f, false, false, true, 1, 0, 0},
        {"negative shell shown too", 2, -1.0f, false, false, true, 1, 0, 0},
        {"shadow restored", 1000, 1.5f, true, false, true, 1, 1, 0},
        {"ratio side shows no shell", 1000, 1.5f, true, true, true, 0, 1, 0},
    };
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    for (const StrainLoadCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        // The layer and the listener belong to the fixture and collect over all cases, so the
        // counts below hold only after clearing.
        m_pLayer->vecShell.clear();
        m_pLayer->vecShadow.clear();
        m_pListener->vecHeard.clear();
        // Preset to the opposite of the expected state, so the later check passes only if Load
        // really wrote it.
        p_param->SetStrainShadowState(!test_case.bShadow);
        std::unique_ptr<UStrainRulerController> controller(Make(test_case.bStrain));
        auto frame = Frame(test_case.nKind, test_case.fThick, test_case.bShadow);
        controller->Load(*frame);

        EXPECT_EQ(p_param->GetStrainShellState(), test_case.bShellOn);
        // The thickness is taken over unchanged even when it counts as none: the tiny case leaves
        // the shell off but still reads back 5e-7.
        EXPECT_EQ(p_param->GetStrainShellThick(), test_case.fThick);
        EXPECT_EQ(p_param->GetStrainShadowState(), test_case.bShadow);
        ASSERT_EQ(m_pLayer->vecShell.size(), test_case.nShells);
        if (test_case.nShells > 0)
        {
            const UDoShellParam& shell = m_pLayer->vecShell[0];
            EXPECT_EQ(shell.m_nRulerId, kStrainRulerId);
            EXPECT_TRUE(shell.m_bShellOn);
            EXPECT_EQ(shell.m_fShellThickness, test_case.fThick);
            // False also in the kind 2 row with thickness -1.0, so the kind in the record does not
            // set this flag.
            EXPECT_FALSE(shell.m_bHistogram);
            EXPECT_EQ(shell.m_nGroupId, kStrainGroup);
            // Load sends its shell order with path 6 and its shadow order with path -1, whereas a
            // direct Shell call passes on the path it is given.
            EXPECT_EQ(static_cast<int32_t>(shell.m_ePath), 6);
        }
        ASSERT_EQ(m_pLayer->vecShadow.size(), test_case.nShadows);
        if (test_case.nShadows > 0)
        {
            const UDoShadowParam& shadow = m_pLayer->vecShadow[0];
            EXPECT_EQ(shadow.m_nRulerId, kStrainRulerId);
            EXPECT_EQ(shadow.m_nChannel, kStrainChannel);
            EXPECT_TRUE(shadow.m_bShadowOn);
            EXPECT_EQ(shadow.m_bRatioSide, test_case.bStrain);
            // The shadow order carries shell state and thickness even on the ratio side, where no
            // shell order is sent: the last row has no shell entry but a shadow entry with shell
            // on and 1.5.
            EXPECT_EQ(shadow.m_bShellOn, test_case.bShellOn);
            EXPECT_EQ(shadow.m_fShellThickness, test_case.fThick);
            // Compared as the interface pointer, because a base class pointer can hold another
            // address than the controller's own.
            EXPECT_EQ(shadow.m_pRulerIdentify, static_cast<UBasicControllerInterface*>(controller.get()));
            EXPECT_EQ(static_cast<int32_t>(shadow.m_ePath), -1);
            EXPECT_TRUE(shadow.m_bKeepOutput);
        }
        ASSERT_EQ(m_pListener->vecHeard.size(), test_case.nWindowHidden);
        if (test_case.nWindowHidden > 0) {
            EXPECT_EQ(m_pListener->vecHeard[0], (std::pair<short, int32_t>{0, kStrainGroup}));
        }
    }
}

TEST_F(StrainRulerControllerTest, ValueIsTheStrainFlagForRatioKinds)
{
    // Kinds 3 and 4 answer with the ratio side flag as 1 or 0. The other kinds tried, 2 and 1000,
    // answer 2 even with the flag set.
    struct StrainValueCase
    {
        int32_t nKind;
        bool bStrain;
        int32_t nValue;
    } cases[] = {{4, true, 1}, {4, false, 0}, {3, true, 1}, {3, false, 0}, {2, true, 2}, {1000, true, 2}};
    for (const StrainValueCase& test_case : cases)
    {
        SCOPED_TRACE(::testing::Message() << test_case.nKind << "/" << test_case.bStrain);
        std::unique_ptr<UStrainRulerController> controller(Make(test_case.bStrain));
        auto frame = Frame(test_case.nKind, 0.0f, false);
        controller->Load(*frame);
        // No case expects -5, so a GetValue that writes nothing is noticed.
        int32_t n_value = -5;
        controller->GetValue(&n_value);
        EXPECT_EQ(n_value, test_case.nValue);
        // Answered by the controller itself.
        EXPECT_EQ(m_pParent->Last(26536), nullptr);
    }
    // Not loaded: the kind of the step controller's operation (none here).
    std::unique_ptr<UStrainRulerController> controller(Make(true));
    int32_t n_value = 0;
    controller->GetValue(&n_value);
    EXPECT_EQ(n_value, 2);
    // A null target must be accepted; the test merely has to get past this call.
    controller->GetValue(nullptr);
}

TEST_F(StrainRulerControllerTest, ShellDataWindowOnlyForHistogramKind)
{
    for (int32_t n_kind : {2, 4, 1000})
    {
        SCOPED_TRACE(n_kind);
        m_pListener->vecHeard.clear();
        std::unique_ptr<UStrainRulerController> controller(Make());
        // Thickness 1.0 turns the shell on, so loading kind 2 sends no hide message of its own,
        // and the one message heard below comes from the explicit call.
        auto frame = Frame(n_kind, 1.0f, false);
        controller->Load(*frame);
        controller->SetShellDataWindowVisible(true, 17);
        if (n_kind == 2)
        {
            ASSERT_EQ(m_pListener->vecHeard.size(), 1u);
            // The group is the caller's 17, not the controller's own 5, which is what Load sends
            // when it hides the window.
            EXPECT_EQ(m_pListener->vecHeard[0], (std::pair<short, int32_t>{1, 17}));
        }
        else
        {
            EXPECT_TRUE(m_pListener->vecHeard.empty());
        }
    }
}

TEST_F(StrainRulerControllerTest, ShellAndShadowOrders)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // Shadow takes no thickness argument. It reads the shell state and the 2.5 from the parameter
    // manager, so both are set before the call.
    p_param->SetStrainShellState(true);
    p_param->SetStrainShellThick(2.5f);
    UStrainRulerController* controller = Make();
    controller->Shadow(false);
    ASSERT_EQ(m_pLayer->vecShadow.size(), 1u);
    EXPECT_FALSE(m_pLayer->vecShadow[0].m_bShadowOn);
    EXPECT_TRUE(m_pLayer->vecShadow[0].m_bShellOn);
    EXPECT_EQ(m_pLayer->vecShadow[0].m_fShellThickness, 2.5f);

    controller->Shell(false, 0.5f, static_cast<SpecialPath>(0));
    ASSERT_EQ(m_pLayer->vecShell.size(), 1u);
    // Shell uses its own arguments: the order says off and 0.5 although the parameter manager
    // still holds on and 2.5.
    EXPECT_FALSE(m_pLayer->vecShell[0].m_bShellOn);
    EXPECT_EQ(m_pLayer->vecShell[0].m_fShellThickness, 0.5f);
    EXPECT_EQ(static_cast<int32_t>(m_pLayer->vecShell[0].m_ePath), 0);
    EXPECT_FALSE(controller->IsStrainHist());
    EXPECT_EQ(controller->GetResultGroupId(), kStrainGroup);

    UStrainRulerController* ratio_side = Make(true);
    ratio_side->Shell(true, 1.0f, static_cast<SpecialPath>(0));
    // Still the single entry from the first controller: the ratio side drops a shell order even
    // when asked directly.
    EXPECT_EQ(m_pLayer->vecShell.size(), 1u);
}
} // namespace
} // namespace rulerctl_test
