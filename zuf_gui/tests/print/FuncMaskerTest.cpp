// The function mask guard with the real UI centre and function library:
// the functions are masked exactly while a guard lives, and its end lifts
// every mask of its owner.

#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UFuncLibrary.h"
#include "UFuncMasker.h"
#include "UMaskFuncReqParam.h"
#include "UObject.h"
#include "UUICenter.h"
#include "UiCentreHostManager.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kFmFreeze = 0x9101;
constexpr int kFmDepth = 0x9102;
constexpr int kFmPrint = 0x9103;

UStaticFuncItem FmRow(int id)
{
    return UStaticFuncItem{id, 0, 0, 0x1000123, 0x2001, 0, 0, 0, UString("f"), UString(""), false, UString("")};
}

class FuncMaskerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UFuncLibrary::GetInstance()->ResetForTesting();
        m_Rows = {FmRow(kFmFreeze), FmRow(kFmDepth), FmRow(kFmPrint)};
        m_States.assign(m_Rows.size(), 0);
        UFuncLibrary::GetInstance()->Initiate(static_cast<int>(m_Rows.size()), m_Rows.data(), m_States.data());
        m_Manager = std::make_unique<UiCentreHostManager>();
        auto* centre = new UUICenter(m_Manager.get(), nullptr);
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(UUICenter::Id_MsgManager, UUICenter::MSG_INSTALL_UI_CENTER, 0,
                               reinterpret_cast<long long>(static_cast<UUiCenterBase*>(centre)));
    }
    void TearDown() override
    {
        m_Manager.reset();
        UFuncLibrary::GetInstance()->ResetForTesting();
    }

    // Which of the three functions are disabled, in order.
    static std::vector<bool> Disabled()
    {
        UFuncLibrary* library = UFuncLibrary::GetInstance();
        return {library->IsDisabled(kFmFreeze), library->IsDisabled(kFmDepth), library->IsDisabled(kFmPrint)};
    }

    UiLoopScope m_Loop;
    ScopedNlsTable m_Nls;
    std::vector<UStaticFuncItem> m_Rows;
    std::vector<unsigned char> m_States;
    std::unique_ptr<UiCentreHostManager> m_Manager;
    UObject m_Owner{nullptr, 0};
    UObject m_Other{nullptr, 0};
};
} // namespace

TEST_F(FuncMaskerTest, TheFunctionsAreMaskedWhileTheGuardLives)
{
    const std::vector<bool> none = {false, false, false};
    ASSERT_EQ(Disabled(), none);
    {
        std::vector<int> ids = {kFmFreeze, kFmPrint};
        UFuncMasker guard(&m_Owner, ids.data(), static_cast<int>(ids.size()), false);
        // The guard keeps no reference to the caller's list.
        ids.assign(ids.size(), kFmDepth);
        EXPECT_EQ(Disabled(), (std::vector<bool>{true, false, true}));
    }
    EXPECT_EQ(Disabled(), none);
    {
        // With the enable flag everything but the listed function is masked.
        const int keep[] = {kFmDepth};
        UFuncMasker guard(&m_Owner, keep, 1, true);
        EXPECT_EQ(Disabled(), (std::vector<bool>{true, false, true}));
    }
    EXPECT_EQ(Disabled(), none);
}

TEST_F(FuncMaskerTest, ACountOfZeroReplacesTheOwnersEarlierMask)
{
    // The owner's own earlier request, laid straight in the library.
    const int earlier[] = {kFmDepth};
    UFuncLibrary::GetInstance()->MaskFuncs(UMaskFuncReqParam(&m_Owner, earlier, 1, false));
    // Another object's mask is not the guard's business.
    const int others[] = {kFmPrint};
    UFuncLibrary::GetInstance()->MaskFuncs(UMaskFuncReqParam(&m_Other, others, 1, false));
    ASSERT_EQ(Disabled(), (std::vector<bool>{false, true, true}));
    {
        UFuncMasker guard(&m_Owner, nullptr, 0, false);
        EXPECT_EQ(Disabled(), (std::vector<bool>{false, false, true}));
    }
    {
        const int ids[] = {kFmFreeze};
        UFuncMasker guard(&m_Owner, ids, 0, false);
        EXPECT_EQ(Disabled(), (std::vector<bool>{false, false, true}));
    }
    EXPECT_EQ(Disabled(), (std::vector<bool>{false, false, true}));
    UFuncLibrary::GetInstance()->RelingquishMask(&m_Other);
}

TEST_F(FuncMaskerTest, AfterTheGuardTheOwnerHoldsNoMaskEvenOneMadeBefore)
{
    const int earlier[] = {kFmDepth};
    UFuncLibrary::GetInstance()->MaskFuncs(UMaskFuncReqParam(&m_Owner, earlier, 1, false));
    {
        const int ids[] = {kFmFreeze};
        UFuncMasker guard(&m_Owner, ids, 1, false);
        EXPECT_EQ(Disabled(), (std::vector<bool>{true, false, false}));
        // A second guard of the same owner replaces the first one's mask,
        // and its end lifts the owner's mask altogether.
        {
            const int second[] = {kFmPrint};
            UFuncMasker inner(&m_Owner, second, 1, false);
            EXPECT_EQ(Disabled(), (std::vector<bool>{false, false, true}));
        }
        EXPECT_EQ(Disabled(), (std::vector<bool>{false, false, false}));
    }
    EXPECT_EQ(Disabled(), (std::vector<bool>{false, false, false}));
}

TEST_F(FuncMaskerTest, ANullOwnerIsReportedAndMasksNothing)
{
    ScopedAssertRecorder asserts;
    {
        const int ids[] = {kFmFreeze};
        UFuncMasker guard(nullptr, ids, 1, false);
        EXPECT_EQ(Disabled(), (std::vector<bool>{false, false, false}));
    }
    EXPECT_EQ(asserts.Count(), 1u);
}
