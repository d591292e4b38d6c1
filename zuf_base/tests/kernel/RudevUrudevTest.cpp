#include "CaptureLogOutput.h"
#include "RudevUrudev.h"
#include "UGlobalSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// The registry is process-wide: every test puts back what it found, so each
// one starts from the values the library is loaded with.

namespace
{
#define REGISTRY_MEMBERS(X)                                                                                   \
    X(s_LocalLanguage) X(s_ScreenTypes) X(s_DisplayHorizontalDPI) X(s_DisplayVerticalDPI)                     \
    X(s_CommonDlgCreaterId) X(s_DefaultSendFps) X(b_CanbeSupportEdit) X(s_LocalScreenSize) X(s_nJPGRatio)     \
    X(d_msgManager) X(s_pScreen) X(sScreenRect) X(s_pSecondScreen) X(s_pTestScreen) X(s_AppLayer)             \
    X(d_sysLayer) X(s_pTopmostLayer) X(s_pImageExpandLayoutType) X(s_nOpenedDialogNumber)                     \
    X(s_SysSuperMenuResApp) X(Pipe_InfoToMainTask) X(Pipe_InfoToCursorThread) X(System_Memory)               \
    X(sSystemFont) X(sSystemFontMgr) X(sSystemSupportedFontMgr) X(s_pSysColorGroup) X(s_pImgColorGroup)        \
    X(s_nCurrentAnimationNumber) X(s_bIsAnimating) X(s_bIsKeyboardSound) X(s_bTouchPadOperating)              \
    X(b_CoverState) X(MainTaskThreadID) X(TMD_System_Clock) X(s_pDlgCtrlFactory) X(s_pImgCtrlFactory)         \
    X(s_pTouchpadCtrlFactory) X(s_pApp) X(s_pMainWindow) X(s_MainWindowHWND) X(s_AuxWindowHWND)               \
    X(s_TestWindowHWND) X(s_VideoWindowHWND) X(s_pTouchSaveManager) X(s_pTouchpadEditCmdFac) X(s_pMainApp)    \
    X(s_pDisplayBuff) X(s_pUpdateNotifier) X(b_HaveKeyboard) X(s_IsBackZuvavir)                               \
    X(s_nOpenedScreenDialogNumber) X(s_nOpenedSecondScreenDialogNumber)

int* const kSurfaces[] = {&UGlobalSurface::IMG,    &UGlobalSurface::IMG_BK, &UGlobalSurface::ECG,
                          &UGlobalSurface::GUI,    &UGlobalSurface::CURSOR, &UGlobalSurface::TEST,
                          &UGlobalSurface::TouchPad_BKG};

// Notes every member of the registry, the unmask list and the surface
// numbers, and writes them back after the test.
class RudevUrudevTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
#define RESTORE_MEMBER(name) RudevUrudev::name = m_Saved.name;
        REGISTRY_MEMBERS(RESTORE_MEMBER)
#undef RESTORE_MEMBER
        *RudevUrudev::m_unmask_funcs_encoder = m_SavedUnmask;
        for (size_t i = 0; i < std::size(kSurfaces); ++i)
            *kSurfaces[i] = m_SavedSurfaces[i];
    }

private:
    struct Saved
    {
#define SAVE_MEMBER(name) decltype(RudevUrudev::name) name = RudevUrudev::name;
        REGISTRY_MEMBERS(SAVE_MEMBER)
#undef SAVE_MEMBER
    } m_Saved;
    std::vector<int> m_SavedUnmask = *RudevUrudev::m_unmask_funcs_encoder;
    std::vector<int> m_SavedSurfaces = [] {
        std::vector<int> values;
        for (int* surface : kSurfaces)
            values.push_back(*surface);
        return values;
    }();
};

class UGlobalSurfaceTest : public RudevUrudevTest
{
};

template <class T>
T* FakeAddress(std::uintptr_t n)
{
    // The registry never looks behind its pointers; a distinct address is enough.
    return reinterpret_cast<T*>(n * 64);
}

struct RoundTrip
{
    std::string name;
    std::function<bool()> initiallyEmpty;
    std::function<void(std::uintptr_t)> set;
    std::function<bool(std::uintptr_t)> holds;
};

#define POINTER_ROUND_TRIP(Type, Get, Set)                                                          \
    RoundTrip                                                                                       \
    {                                                                                               \
        #Get, [] { return RudevUrudev::Get() == nullptr; },                                         \
            [](std::uintptr_t n) { RudevUrudev::Set(FakeAddress<Type>(n)); },                       \
            [](std::uintptr_t n) { return RudevUrudev::Get() == FakeAddress<Type>(n); }             \
    }

#define VALUE_ROUND_TRIP(Get, Set, initial)                                                         \
    RoundTrip                                                                                       \
    {                                                                                               \
        #Get, [] { return RudevUrudev::Get() == (initial); },                                       \
            [](std::uintptr_t n) { RudevUrudev::Set(static_cast<int>(n) + 1000); },                 \
            [](std::uintptr_t n) { return RudevUrudev::Get() == static_cast<int>(n) + 1000; }       \
    }

#define BOOL_ROUND_TRIP(Get, Set, initial)                                                          \
    RoundTrip                                                                                       \
    {                                                                                               \
        #Get, [] { return RudevUrudev::Get() == (initial); }, [](std::uintptr_t) { RudevUrudev::Set(!(initial)); }, \
            [](std::uintptr_t) { return RudevUrudev::Get() == !(initial); }                         \
    }
} // namespace

TEST_F(RudevUrudevTest, ValuesBeforeAnybodySetsThem)
{
    EXPECT_EQ(RudevUrudev::GetDisplayHorizontalDPI(), 96);
    EXPECT_EQ(RudevUrudev::GetDisplayVerticalDPI(), 96);
    EXPECT_EQ(RudevUrudev::GetDefaultSendFps(), 30);
    EXPECT_EQ(RudevUrudev::GetCommonDlgCreaterId(), 0x1001025);
    EXPECT_EQ(RudevUrudev::GetLocalLanguage(), 1);
    EXPECT_TRUE(RudevUrudev::IsCanbeEditable());
    EXPECT_EQ(static_cast<int>(RudevUrudev::s_ScreenTypes), 1);
    EXPECT_EQ(static_cast<int>(RudevUrudev::GetDefaultJPGQualityRatio()), 0);
    EXPECT_EQ(RudevUrudev::GetLocalScreenSize(), 0);
    EXPECT_EQ(RudevUrudev::GetMainTaskThreadID(), 0u);
    EXPECT_EQ(*RudevUrudev::GetTMDSystemClock(), 0);
    EXPECT_EQ(RudevUrudev::GetMsgManager(), nullptr);
    EXPECT_EQ(RudevUrudev::GetScreen(), nullptr);
    EXPECT_EQ(RudevUrudev::sScreenRect, nullptr);
    EXPECT_EQ(RudevUrudev::GetAppLayer(), nullptr);
    EXPECT_EQ(RudevUrudev::GetSysLayer(), nullptr);
    EXPECT_EQ(RudevUrudev::GetTopmostLayer(), nullptr);
    EXPECT_FALSE(RudevUrudev::s_bIsKeyboardSound);
    EXPECT_FALSE(RudevUrudev::b_HaveKeyboard);
    EXPECT_FALSE(RudevUrudev::s_IsBackZuvavir);
    EXPECT_EQ(RudevUrudev::s_nOpenedScreenDialogNumber, 0);
    EXPECT_EQ(RudevUrudev::s_nOpenedSecondScreenDialogNumber, 0);
    ASSERT_NE(RudevUrudev::m_unmask_funcs_encoder, nullptr);
    EXPECT_TRUE(RudevUrudev::m_unmask_funcs_encoder->empty());

    EXPECT_EQ(UGlobalSurface::GetGuiSurface(), 2);
    for (int surface : {UGlobalSurface::GetImgSurface(), UGlobalSurface::GetImgBkSurface(),
                        UGlobalSurface::GetEcgSurface(), UGlobalSurface::GetCursorSurface(),
                        UGlobalSurface::GetTestSurface(), UGlobalSurface::GetTouchPadBkgSurface()})
        EXPECT_EQ(surface, -1);
}

TEST_F(RudevUrudevTest, EverySetterStoresWhatItsGetterReturns)
{
    std::vector<RoundTrip> cases = {
        VALUE_ROUND_TRIP(GetLocalLanguage, SetLocalLanguage, 1),
        VALUE_ROUND_TRIP(GetDisplayHorizontalDPI, SetDisplayHorizontalDPI, 96),
        VALUE_ROUND_TRIP(GetDisplayVerticalDPI, SetDisplayVerticalDPI, 96),
        VALUE_ROUND_TRIP(GetCommonDlgCreaterId, SetCommonDlgCreaterId, 0x1001025),
        VALUE_ROUND_TRIP(GetDefaultSendFps, SetDefaultSendFps, 30),
        VALUE_ROUND_TRIP(GetLocalScreenSize, SetLocalScreenSize, 0),
        VALUE_ROUND_TRIP(GetImageExpandLayoutType, SetMainScreenLayoutInfo, 0),
        VALUE_ROUND_TRIP(GetOpenedDialogNumber, SetOpenedDialogNumber, 0),
        VALUE_ROUND_TRIP(GetCurrentAnimationNumber, SetCurrentAnimationNumber, 0),
        BOOL_ROUND_TRIP(GetIsAnimating, SetIsAnimating, false),
        BOOL_ROUND_TRIP(GetTouchPadOperating, SetTouchPadOperating, false),
        BOOL_ROUND_TRIP(GetCoverState, SetCoverState, false),
        POINTER_ROUND_TRIP(UAbstractScreen, GetSecondScreen, SetSecondScreen),
        POINTER_ROUND_TRIP(UAbstractScreen, GetTestScreen, SetTestScreen),
        POINTER_ROUND_TRIP(UResourceApplicant, GetSysSuperMenuResApp, SetSysSuperMenuResApp),
        POINTER_ROUND_TRIP(void, GetPipeInfoToMainTask, SetPipeInfoToMainTask),
        POINTER_ROUND_TRIP(void, GetPipeInfoToCursorThread, SetPipeInfoToCursorThread),
        POINTER_ROUND_TRIP(void, GetSystemMemory, SetSystemMemory),
        POINTER_ROUND_TRIP(UFontDescriptor, GetSystemFont, SetSystemFont),
        POINTER_ROUND_TRIP(UFontManager, GetSystemFontMgr, SetSystemFontMgr),
        POINTER_ROUND_TRIP(ULocalSupportedFontManager, GetSystemSupportedFontMgr, SetSystemSupportedFontMgr),
        POINTER_ROUND_TRIP(UColorGroup, GetSysColorGroup, SetSysColorGroup),
        POINTER_ROUND_TRIP(UColorGroup, GetImgColorGroup, SetImgColorGroup),
        POINTER_ROUND_TRIP(UCtrlAbstractFactory, GetDlgCtrlFactory, SetDlgCtrlFactory),
        POINTER_ROUND_TRIP(UCtrlAbstractFactory, GetImgCtrlFactory, SetImgCtrlFactory),
        POINTER_ROUND_TRIP(UCtrlAbstractFactory, GetTouchpadCtrlFactory, SetTouchpadCtrlFactory),
        POINTER_ROUND_TRIP(CWinApp, GetApp, SetApp),
        POINTER_ROUND_TRIP(UMainWindow, GetMainWindow, SetMainWindow),
        POINTER_ROUND_TRIP(void, GetMainWindowHWND, SetMainWindowHWND),
        POINTER_ROUND_TRIP(void, GetAuxWindowHWND, SetAuxWindowHWND),
        POINTER_ROUND_TRIP(void, GetTestWindowHWND, SetTestWindowHWND),
        POINTER_ROUND_TRIP(void, GetVideoWindowHWND, SetVideoWindowHWND),
        POINTER_ROUND_TRIP(UTouchpadSaveSpecManager, GetTouchSaveManager, SetTouchSaveManager),
        POINTER_ROUND_TRIP(UTouchpadEditCmdFactory, GetTouchpadEditCmdFac, SetTouchpadEditCmdFac),
        POINTER_ROUND_TRIP(UMainApp, GetMainApp, SetMainApp),
        POINTER_ROUND_TRIP(std::uint32_t, GetDisplayBuff, SetDisplayBuff),
        POINTER_ROUND_TRIP(UZuvavirOutputNotifyBase, GetUpdateNotifier, SetUpdateNotifier),
    };
    for (const RoundTrip& c : cases)
        EXPECT_TRUE(c.initiallyEmpty()) << c.name;
    // Distinct values for every slot, so that two accessors sharing a member
    // would show.
    for (std::uintptr_t i = 0; i < cases.size(); ++i)
        cases[i].set(i + 1);
    for (std::uintptr_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(cases[i].holds(i + 1)) << cases[i].name;

    RudevUrudev::SetMainTaskThreadID(0xFEDCBA98u);
    EXPECT_EQ(RudevUrudev::GetMainTaskThreadID(), 0xFEDCBA98u);
}

TEST_F(RudevUrudevTest, MembersAreDataThatOwnersWriteDirectly)
{
    // Members without a setter are written by the code that owns the object.
    RudevUrudev::d_msgManager = FakeAddress<UMsgManager>(1);
    RudevUrudev::s_pScreen = FakeAddress<UAbstractScreen>(2);
    RudevUrudev::s_AppLayer = FakeAddress<UAppLayer>(3);
    RudevUrudev::d_sysLayer = FakeAddress<USysLayer>(4);
    RudevUrudev::s_pTopmostLayer = FakeAddress<UTopmostLayer>(5);
    RudevUrudev::b_CanbeSupportEdit = false;
    RudevUrudev::s_nJPGRatio = static_cast<JPG_COMPRESS_RATIO>(2);
    EXPECT_EQ(RudevUrudev::GetMsgManager(), FakeAddress<UMsgManager>(1));
    EXPECT_EQ(RudevUrudev::GetScreen(), FakeAddress<UAbstractScreen>(2));
    EXPECT_EQ(RudevUrudev::GetAppLayer(), FakeAddress<UAppLayer>(3));
    EXPECT_EQ(RudevUrudev::GetSysLayer(), FakeAddress<USysLayer>(4));
    EXPECT_EQ(RudevUrudev::GetTopmostLayer(), FakeAddress<UTopmostLayer>(5));
    EXPECT_FALSE(RudevUrudev::IsCanbeEditable());
    EXPECT_EQ(static_cast<int>(RudevUrudev::GetDefaultJPGQualityRatio()), 2);
    // The manager clears its slot when it goes.
    RudevUrudev::d_msgManager = nullptr;
    EXPECT_EQ(RudevUrudev::GetMsgManager(), nullptr);
}

TEST_F(RudevUrudevTest, ImageExpandLayoutTypeComesFromMainScreenLayoutInfo)
{
    RudevUrudev::SetMainScreenLayoutInfo(3);
    EXPECT_EQ(RudevUrudev::GetImageExpandLayoutType(), 3);
    EXPECT_EQ(RudevUrudev::s_pImageExpandLayoutType, 3);
}

TEST_F(RudevUrudevTest, SystemClockIsReadThroughTheMembersAddress)
{
    int* clock = RudevUrudev::GetTMDSystemClock();
    ASSERT_EQ(clock, &RudevUrudev::TMD_System_Clock);
    RudevUrudev::SetTMDSystemClock(1234);
    EXPECT_EQ(*clock, 1234);
    RudevUrudev::TMD_System_Clock = -7;
    EXPECT_EQ(*clock, -7);
    EXPECT_EQ(RudevUrudev::GetTMDSystemClock(), clock);
}

TEST_F(RudevUrudevTest, ControlFactoryOfAKind)
{
    ScopedCaptureLog capture;
    struct Case
    {
        int kind;
        const char* reported; // assertion while the slots are empty
    };
    std::vector<Case> cases = {{0, "s_pDlgCtrlFactory"}, {1, "s_pImgCtrlFactory"}, {2, "s_pTouchpadCtrlFactory"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(RudevUrudev::GetCtrlFactory(static_cast<UCtrlFactoryType>(c.kind)), nullptr) << c.kind;
        EXPECT_EQ(capture.AssertCount(c.reported), 1) << c.kind;
    }
    EXPECT_EQ(capture.AssertCount(), 3);

    auto* dlg = FakeAddress<UCtrlAbstractFactory>(10);
    auto* img = FakeAddress<UCtrlAbstractFactory>(11);
    auto* touch = FakeAddress<UCtrlAbstractFactory>(12);
    RudevUrudev::SetDlgCtrlFactory(dlg);
    RudevUrudev::SetImgCtrlFactory(img);
    RudevUrudev::SetTouchpadCtrlFactory(touch);
    EXPECT_EQ(RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog), dlg);
    EXPECT_EQ(RudevUrudev::GetCtrlFactory(CtrlFactory_Image), img);
    EXPECT_EQ(RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad), touch);
    EXPECT_EQ(capture.AssertCount(), 3); // nothing more reported

    // Another kind is reported and answered with the image-control factory.
    EXPECT_EQ(RudevUrudev::GetCtrlFactory(static_cast<UCtrlFactoryType>(5)), img);
    EXPECT_EQ(RudevUrudev::GetCtrlFactory(static_cast<UCtrlFactoryType>(-1)), img);
    EXPECT_EQ(capture.AssertCount("false"), 2);
}

TEST_F(UGlobalSurfaceTest, SettersStoreWhatGettersReturn)
{
    using Set = void (*)(int);
    using Get = int (*)();
    struct Case
    {
        const char* name;
        Set set;
        Get get;
        int* member;
    };
    std::vector<Case> cases = {
        {"IMG", UGlobalSurface::SetImgSurface, UGlobalSurface::GetImgSurface, &UGlobalSurface::IMG},
        {"IMG_BK", UGlobalSurface::SetImgBkSurface, UGlobalSurface::GetImgBkSurface, &UGlobalSurface::IMG_BK},
        {"ECG", UGlobalSurface::SetEcgSurface, UGlobalSurface::GetEcgSurface, &UGlobalSurface::ECG},
        {"GUI", UGlobalSurface::SetGuiSurface, UGlobalSurface::GetGuiSurface, &UGlobalSurface::GUI},
        {"CURSOR", UGlobalSurface::SetCursorSurface, UGlobalSurface::GetCursorSurface, &UGlobalSurface::CURSOR},
        {"TEST", UGlobalSurface::SetTestSurface, UGlobalSurface::GetTestSurface, &UGlobalSurface::TEST},
        {"TouchPad_BKG", UGlobalSurface::SetTouchPadBkgSurface, UGlobalSurface::GetTouchPadBkgSurface,
         &UGlobalSurface::TouchPad_BKG},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].set(static_cast<int>(i) + 20);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_EQ(cases[i].get(), static_cast<int>(i) + 20) << cases[i].name;
        EXPECT_EQ(*cases[i].member, static_cast<int>(i) + 20) << cases[i].name;
    }
}

#undef BOOL_ROUND_TRIP
#undef VALUE_ROUND_TRIP
#undef POINTER_ROUND_TRIP
#undef REGISTRY_MEMBERS
