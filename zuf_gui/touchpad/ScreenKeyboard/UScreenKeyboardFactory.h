#pragma once

#include "UObject.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <map>
#include <vector>

class UGraphObject;
class UKeyBoardPanel;
class UKeyboardUserDef;
class UNewWidgetInfo;
class UScreenKeyBoardLayout;
class UScreenKeyboardView;
class UWidget;

// The one object through which the system shows, hides and switches the
// on-screen keyboard (object 0x1001050; a host creates it once). Driven by
// messages only, it makes the keyboard view for the input-method manager's
// current method inside a keyboard panel laid out from the layouts the host
// registered, keeps it in step with input-method switches, and hands every
// message on to a registered user-defined keyboard. What must survive the
// re-creation of a view lives in static members, shared with the
// user-defined keyboard. Main task only.
class ZUF_GUI_EXPORT UScreenKeyboardFactory : public UObject
{
public:
    enum : int
    {
        ID_KEYBOARD_FACTORY = 0x1001050,
        ID_IME_MANAGER = 0x1001003,
        // To the manager: its current input method.
        MSG_GET_IME_METHOD = 0x100001C,
        // Published by the manager after a switch.
        PUB_IME_SWITCHED = 0x100000C,
        // wParam low byte: the fill character; lParam not 0: word suggestion.
        MSG_IME_SETTINGS = 0x10000D5,
        // From the input-method key; to the manager with wParam 0 (step) or
        // 1 (turn to the method in lParam).
        MSG_SWITCH_IME = 0x1001021,
        MSG_HIDE_KEYBOARD = 0x10010EC,
        // lParam: the asking widget's token; 1 while the keyboard shows.
        MSG_KEYBOARD_ASKED = 0x10010ED,
        // lParam: an object; 1 when it is the view or inside it.
        MSG_IS_KEYBOARD_OBJECT = 0x10010EE,
        // lParam: the edited widget or 0.
        MSG_WIDGET_TEXT_CHANGED = 0x10010EF,
        MSG_CLEAR_INPUT = 0x100118B,
        MSG_SHOW_KEYBOARD = 0x100118F,
        MSG_EXIT_KEYBOARD = 0x1001190,
        MSG_TOGGLE_KEYBOARD = 0x1001191,
        // wParam: the input method; lParam: the UScreenKeyBoardLayout*.
        MSG_REGISTER_LAYOUT = 0x1001192,
        // lParam: the address of a vector of UNewWidgetInfo.
        MSG_ONE_SHOT_FOOTER = 0x1001193,
    };
    // Where the panel stands under the factory's parent, and its footer.
    static constexpr short kPanelX = 160, kPanelY = 0, kPanelWidth = 1572, kPanelHeight = 1080;
    static constexpr int kFooterStep = 262, kFooterX = 2, kFooterY = 990, kFooterWidth = 258, kFooterHeight = 70;

    explicit UScreenKeyboardFactory(UGraphObject* parent);
    ~UScreenKeyboardFactory() override;
    UScreenKeyboardFactory(const UScreenKeyboardFactory&) = delete;
    UScreenKeyboardFactory& operator=(const UScreenKeyboardFactory&) = delete;

    void HandleSyncMessage(UMessage* msg) override;

    // Takes effect at the next view.
    void SetIntelligent(bool intelligent);
    void SetDefaultFooter(std::vector<UNewWidgetInfo> footer);

    static void RegisteredKeyboard(UKeyboardUserDef* keyboard);
    // Only the registered keyboard is forgotten.
    static void UnRegisteredKeyboard(UKeyboardUserDef* keyboard);
    // Hands the registered keyboard the shared state and takes its method.
    static void InitKeyboardUserDef(UKeyboardUserDef* keyboard);

    // --- shared with the user-defined keyboard ------------------------------------------
    // The input method of each language's own keyboard.
    static const std::map<int, int>& DefaultImeMap();
    // The view of an input method under the parent: plainLayout serves the
    // plain view that stands for English without word suggestion.
    static UScreenKeyboardView* CreateView(int method, bool intelligent, UObject* parent,
                                           UScreenKeyBoardLayout* layout, UScreenKeyBoardLayout* plainLayout);
    // What the input-method key does in a language: nothing (a language
    // outside 1 to 22, reported), a step to the manager's next method, or a
    // turn to the target method.
    enum SwitchKind
    {
        SWITCH_NONE,
        SWITCH_STEP,
        SWITCH_TO,
    };
    static SwitchKind PlanImeSwitch(int language, int currentMethod, int& target, const char* file, int line);
    // The layout registered under the method, else the one under 0, else null.
    static UScreenKeyBoardLayout* LayoutFor(const std::map<int, UScreenKeyBoardLayout*>& layouts, int method);

    static int GetImeMethod() { return m_nImeMethod; }
    static bool GetIntelligent() { return m_bIsIntelligent; }
    static char GetFillChar() { return m_cFillChar; }
    static UKeyboardUserDef* GetRegisteredKeyboard() { return m_sKeyboardUserDef; }

    UScreenKeyboardView* GetView() const { return m_pView; }
    UKeyBoardPanel* GetPanel() const { return m_pPanel; }
    UWidget* GetGroupBackground() const { return m_pGroupBackground; }
    UScreenKeyBoardLayout* GetCurrentLayout() const { return m_pCurLayout; }

    // For test programs: the shared state as in a new process.
    static void ResetForTesting();

private:
    void CreateKeyboardView();
    void Show();
    void Hide();
    void InitDefaultImeMap();
    void InitImeMethod();
    void SwitchImeMethod();
    void OnImeSwitched();
    void OnWidgetTextChanged(UWidget* edit);
    bool IsChildOfKeyBoard(UObject* object);

    void OnSettings(short wParam, long long lParam);
    long long OnKeyboardAsked(long long token);
    void Exit();
    void Toggle();
    void RegisterLayout(int method, UScreenKeyBoardLayout* layout);
    void CreateFooter();
    void DeleteView();
    // Panel, group background and view go; none is moved first.
    void DeleteAll();

    int m_nLanguage;
    std::map<int, int> m_LanguageMap;
    UScreenKeyboardView* m_pView;
    std::map<int, UScreenKeyBoardLayout*> m_Layouts;
    UScreenKeyBoardLayout* m_pCurLayout;
    UKeyBoardPanel* m_pPanel;
    UWidget* m_pGroupBackground;
    std::vector<UNewWidgetInfo> m_Footer;
    std::vector<UNewWidgetInfo> m_DefaultFooter;
    bool m_bHasToken;
    long long m_nToken;

    static int m_nImeMethod;
    static bool m_bIsIntelligent;
    static char m_cFillChar;
    static UKeyboardUserDef* m_sKeyboardUserDef;
    static int m_TextChangedCaretPosi;
    static UString m_TextChangedInputText;
};
