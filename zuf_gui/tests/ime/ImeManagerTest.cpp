// The input-method manager as event tables: keys through the engines to a
// recording focus manager, switching, the IME switched off by the focused
// edit, the second key source, languages without engines, the tool button
// on a real system tool bar, the icon message, learning and power-off; and
// the language setter's file choice.

#include "ImeTestSupport.h"
#include "InputTestSupport.h"

#include "ImeMessageRecorder.h"
#include "RudevUrudev.h"
#include "UTopmostLayer.h"
#include "ScreenTestSupport.h"
#include "UEnglishIme.h"
#include "UImeBarCtrl.h"
#include "UImeBase.h"
#include "UImeManager.h"
#include "UImeMethod.h"
#include "ULanguageSetter.h"
#include "NLSTranslate.h"
#include "UNlsLoader.h"
#include "UMessage.h"
#include "USysToolBar.h"
#include "UToolButton.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"

#include <fstream>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ime_input_test;

namespace
{
// The focus manager: notes what reaches the focused control and answers
// the change in its characters (one for a printable key, minus one for a
// Backspace).
class FocusRecorder : public UObject
{
public:
    FocusRecorder() : UObject(nullptr, UAbstractImeManager::Id_FocusManager) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UAbstractImeManager::MSG_COMMIT_TEXT)
        {
            events.push_back("text " + std::string(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam))));
            return;
        }
        const auto key = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
        events.push_back("key " + std::to_string(key));
        msg->Result = key == 8 ? -1 : (key >= 32 && key < 127 ? 1 : 0);
    }
    std::vector<std::string> events;
};

// Hears the icon message and the second key source.
class Listener : public UObject
{
public:
    Listener() : UObject(nullptr, 0)
    {
        SubscribeMessage(UAbstractImeManager::MSG_IME_ICON);
        SubscribeMessage(UAbstractImeManager::MSG_SECOND_SOURCE_KEY);
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UAbstractImeManager::MSG_IME_ICON)
        {
            const auto* record =
                reinterpret_cast<const UAbstractImeManager::IconRecord*>(static_cast<intptr_t>(msg->LParam));
            icons.push_back(record->icon + "|" + record->tip);
            return;
        }
        secondKeys.push_back(msg->WParam);
        msg->Result = takeSecondKeys ? 1 : 0;
    }
    std::vector<std::string> icons;
    std::vector<int> secondKeys;
    bool takeSecondKeys = false;
};

// The focused editor, which takes character input.
class ManagerInputEditor : public UWidget
{
public:
    explicit ManagerInputEditor(UObject* parent) : UWidget(parent, 0, 100, 200, 200, 30) {}
    bool IsFocusInputable() override { return true; }
    UPoint GetCharInputPosi() override { return UPoint(5, 4); }
};

// Stands at the screen's id and names the focused editor to the bar
// control.
class ManagerFocusScreen : public UObject
{
public:
    ManagerFocusScreen() : UObject(nullptr, UImeBarCtrl::ID_SCREEN) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UImeBarCtrl::MSG_GET_FOCUS_OBJECT)
            msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(focus));
    }
    UGraphObject* focus = nullptr;
};

class ImeManagerTest : public CodeInputTest
{
protected:
    void SetUp() override
    {
        CodeInputTest::SetUp();
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pBar = new USysToolBar(m_pScreen.get(), UAbstractImeManager::Id_SysToolBar, 600, 470, 10, 10, 32, 32, 2, 2);
        m_pBar->SetMaxSize(400, 40);
        m_pEditor = new ManagerInputEditor(m_pScreen->GetAppLayer());
        m_FocusScreen.focus = m_pEditor;
        m_pManager = std::make_unique<UImeManager>(nullptr);
        m_pEnglish->m_Table["hel%"] = Words("hel", 3);
        m_pEnglish->m_Table["h%"] = Words("h", 3);
        m_pEnglish->m_Table["he%"] = Words("he", 3);
    }
    void TearDown() override
    {
        m_pManager.reset();
        m_pScreen.reset();
        CodeInputTest::TearDown();
    }
    long long Send(int message, short wParam, long long lParam)
    {
        return m_Host.SendSyncMessage(UAbstractImeManager::Id_ImeManager, message, wParam, lParam);
    }
    long long Key(uint32_t key, unsigned long modifiers = 0, short wParam = 0)
    {
        return Send(UAbstractImeManager::MSG_KEY, wParam, static_cast<long long>(static_cast<uint64_t>(modifiers) << 32 | key));
    }
    void Open(int language) { Send(UAbstractImeManager::MSG_OPEN_IME, 0, language); }
    int Method() { return static_cast<int>(Send(UAbstractImeManager::MSG_GET_IME_METHOD, 0, 0)); }
    size_t ToolButtons() const { return m_pBar->GetButtons().size(); }

    ScopedClipRectPool m_Pool{8192};
    ScopedAssertRecorder m_Asserts;
    UObject m_Host{nullptr, 0};
    ImeMessageRecorder m_Keyboard{0x1000004};
    ImeMessageRecorder m_Factory{UAbstractImeManager::Id_ScreenKeyboardFactory};
    FocusRecorder m_Focus;
    Listener m_Listener;
    // (The recorders are made before the test's main task is set; the
    // reports of that are not the manager's.)
    std::unique_ptr<TestMainScreen> m_pScreen;
    USysToolBar* m_pBar = nullptr;
    ManagerFocusScreen m_FocusScreen;
    ManagerInputEditor* m_pEditor = nullptr;
    std::unique_ptr<UImeManager> m_pManager;
};
} // namespace

TEST_F(ImeManagerTest, ACommittedWordReplacesTheLettersTheControlTook)
{
    Open(1);
    EXPECT_EQ(Method(), UImeMethod::IME_ENGLISH);
    Send(UAbstractImeManager::MSG_SET_INTELLIGENT, 0, 1);
    EXPECT_EQ(m_Factory.Count(UAbstractImeManager::MSG_SET_INTELLIGENT), 1);
    EXPECT_EQ(Key('h'), UImeBase::PASS_ON);
    Key('e');
    Key('l');
    ASSERT_EQ(m_pManager->GetCurIme()->GetValidInputCnt(), 3);
    EXPECT_EQ(Key('1'), UImeBase::RESULT_READY);
    EXPECT_EQ(m_Focus.events, (std::vector<std::string>{"key 104", "key 101", "key 108", "key 8", "key 8", "key 8",
                                                        "text hel#0 "}));
    EXPECT_EQ(m_pManager->GetCurIme()->GetValidInputCnt(), 0);
    // English opens without a tool button.
    EXPECT_EQ(ToolButtons(), 0u);
}

TEST_F(ImeManagerTest, CtrlShiftAndCtrlSpaceSwitchWithoutReachingTheControl)
{
    Open(13);
    EXPECT_EQ(ToolButtons(), 1u);
    EXPECT_EQ(Method(), UImeMethod::IME_ENGLISH);
    EXPECT_EQ(Key('a', 5), 1);
    EXPECT_EQ(Method(), UImeMethod::IME_PINYIN);
    // Even where the engine would take the key (a letter starts pinyin).
    EXPECT_EQ(Key(32, 4), 1);
    EXPECT_EQ(Method(), UImeMethod::IME_WUBI);
    EXPECT_TRUE(m_Focus.events.empty());
    EXPECT_EQ(m_Listener.icons, (std::vector<std::string>{"LCD_SystemState_Input_CH|PinYin",
                                                          "LCD_SystemState_Input_WB|WuBi"}));
    // By message: the next one, or a given method.
    Send(UAbstractImeManager::MSG_SWITCH_IME, 0, 0);
    EXPECT_EQ(Method(), UImeMethod::IME_ENGLISH);
    Send(UAbstractImeManager::MSG_SWITCH_IME, 1, UImeMethod::IME_WUBI);
    EXPECT_EQ(Method(), UImeMethod::IME_WUBI);

    // Switched off by the focused edit, Ctrl+Shift goes to the control.
    Send(UAbstractImeManager::MSG_FOCUS_IME_STATE, 0, 0);
    EXPECT_EQ(Key('a', 5), 0);
    EXPECT_EQ(m_Focus.events, std::vector<std::string>{"key 97"});
    Send(UAbstractImeManager::MSG_SWITCH_IME, 0, 0);
    EXPECT_EQ(Method(), UImeMethod::IME_WUBI);
    Send(UAbstractImeManager::MSG_IME_STATE, 0, 1);
    EXPECT_TRUE(m_pManager->IsImeEnabled());

    // English off and on.
    Send(UAbstractImeManager::MSG_SWITCH_IME, 1, UImeMethod::IME_ENGLISH);
    Send(UAbstractImeManager::MSG_EN_INEFFECTIVE, 0, 0);
    EXPECT_EQ(Method(), UImeMethod::IME_DUMB);
    Send(UAbstractImeManager::MSG_EN_EFFECTIVE, 0, 0);
    EXPECT_EQ(Method(), UImeMethod::IME_ENGLISH);
    // Every item came with its icon and tip.
    for (const std::string& check : m_Asserts.Reported())
        EXPECT_EQ(check.find("mImeIconName"), std::string::npos) << check;
}

TEST_F(ImeManagerTest, SecondSourceKeysBypassTheEngine)
{
    Open(13);
    Key('n', 0, 1);
    EXPECT_EQ(m_Focus.events, std::vector<std::string>{"key 110"});
    EXPECT_EQ(m_Listener.secondKeys, std::vector<int>{'n'});
    m_Listener.takeSecondKeys = true;
    Key('m', 0, 1);
    EXPECT_EQ(m_Focus.events.size(), 1u);
}

TEST_F(ImeManagerTest, LanguagesOpenCloseAndAnswer)
{
    Open(2);
    ASSERT_EQ(ToolButtons(), 1u);
    EXPECT_EQ(m_pBar->GetButtons()[0]->Key(), UAbstractImeManager::IME_TOOL_BUTTON_ID);
    EXPECT_STREQ(m_pBar->GetButtons()[0]->TipText(), "French");
    EXPECT_EQ(Method(), UImeMethod::IME_FRENCH);
    // Greek has no engine: keys pass, the method is 22, the button went.
    Open(19);
    EXPECT_EQ(ToolButtons(), 0u);
    EXPECT_EQ(Method(), UImeMethod::IME_NONE);
    EXPECT_EQ(Key('a'), 0);
    EXPECT_EQ(m_Focus.events, std::vector<std::string>{"key 97"});
    Open(22);
    EXPECT_EQ(ToolButtons(), 0u);
    EXPECT_EQ(Method(), UImeMethod::IME_ENGLISH);

    // Learning: asked, then turned off.
    EXPECT_EQ(Send(UAbstractImeManager::MSG_LEARNING, 0, 0), 1);
    Send(UAbstractImeManager::MSG_LEARNING, 1, 0);
    EXPECT_EQ(Send(UAbstractImeManager::MSG_LEARNING, 0, 0), 0);

    // Power off closes the engine and the button; the state stays.
    Open(7);
    EXPECT_EQ(ToolButtons(), 1u);
    m_Host.PublishMessage(UAbstractImeManager::MSG_POWER_OFF, 0, 0);
    EXPECT_EQ(m_pManager->GetCurIme(), nullptr);
    EXPECT_EQ(ToolButtons(), 0u);
    EXPECT_NE(m_pManager->GetLanguageState(), nullptr);
    EXPECT_EQ(Method(), UImeMethod::IME_NONE);
}

TEST(LanguageSetterTest, FilesAndPathsByLanguage)
{
    const struct
    {
        int language;
        const char* file;
    } rows[] = {{0, "ustrlib_english.nls"}, {1, "ustrlib_english.nls"}, {13, "ustrlib_chinese.nls"},
                {23, "ustrlib_english.nls"}, {22, "ustrlib_thai.nls"}, {7, "ustrlib_russian.nls"}};
    for (const auto& row : rows)
        EXPECT_STREQ(ULanguageSetter::FileOf(row.language), row.file) << row.language;
    EXPECT_EQ(ULanguageSetter::PathOf("/opt/nls", "a.nls"), "/opt/nls/a.nls");
    EXPECT_EQ(ULanguageSetter::PathOf("/opt/nls/", "a.nls"), "/opt/nls/a.nls");
    EXPECT_EQ(ULanguageSetter::PathOf("C:\\nls", "a.nls"), "C:\\nls\\a.nls");
    EXPECT_EQ(ULanguageSetter::PathOf("", "a.nls"), "a.nls");
}

TEST(LanguageSetterTest, TheLanguagesStringFileIsLoadedFromTheNlsFolder)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const auto write = [&dir](const char* name, const std::string& translation) {
        const std::string bytes = std::string("Hello", 6) + translation + std::string(1, '\0');
        std::ofstream(dir / name, std::ios::binary) << bytes;
    };
    write("ustrlib_english.nls", "Hello-en");
    write("ustrlib_chinese.nls", "Hello-zh");
    ime_test::ScopedDictConfig config({{"NLS_DIR", dir.Path()}});
    const int saved = RudevUrudev::s_LocalLanguage;
    const struct
    {
        int language;
        const char* translation;
    } rows[] = {{13, "Hello-zh"}, {0, "Hello-en"}, {1, "Hello-en"}, {23, "Hello-en"}};
    for (const auto& row : rows)
    {
        ULanguageSetter::Instance()->SetLanguage(row.language);
        EXPECT_EQ(RudevUrudev::s_LocalLanguage, row.language);
        EXPECT_STREQ(NLSTranslate(const_cast<char*>("Hello")), row.translation) << row.language;
    }
    UNlsLoader::ResetForTesting();
    NLSResetForTesting();
    RudevUrudev::s_LocalLanguage = saved;
}

// A manager made before there is a topmost layer owns its bar control and
// takes it along; with the layer, the layer keeps it.
TEST_F(ImeManagerTest, TheBarControlGoesWithAManagerThatOwnsIt)
{
    // The fixture's manager left its bar control on the layer.
    UImeBarCtrl* const layersBar = m_pManager->GetImeBarCtrl();
    m_pManager.reset();
    ASSERT_EQ(UObject::GetDestObj(UImeBarCtrl::ID_IME_BAR_CTRL), layersBar);
    delete layersBar;
    UTopmostLayer* const layer = RudevUrudev::GetTopmostLayer();
    ASSERT_NE(layer, nullptr);
    RudevUrudev::s_pTopmostLayer = nullptr;
    auto manager = std::make_unique<UImeManager>(nullptr);
    UImeBarCtrl* const bar = manager->GetImeBarCtrl();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(UObject::GetDestObj(UImeBarCtrl::ID_IME_BAR_CTRL), bar);
    manager.reset();
    EXPECT_EQ(UObject::GetDestObj(UImeBarCtrl::ID_IME_BAR_CTRL), nullptr) << "the id is free again";
    RudevUrudev::s_pTopmostLayer = layer;

    m_pManager = std::make_unique<UImeManager>(nullptr);
    UImeBarCtrl* const owned = m_pManager->GetImeBarCtrl();
    m_pManager.reset();
    EXPECT_EQ(UObject::GetDestObj(UImeBarCtrl::ID_IME_BAR_CTRL), owned) << "the layer's child stays";
    delete owned;
}
