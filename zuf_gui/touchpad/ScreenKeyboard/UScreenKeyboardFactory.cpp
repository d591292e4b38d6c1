/*
 * Builds, shows and tears down the on-screen keyboard as messages ask for it. HandleSyncMessage
 * passes each message to its handler; the handlers that need a new keyboard end in
 * CreateKeyboardView, which chooses layout and view by the current input method. The method, the
 * settings and the last widget text are static, so that they outlive any one view and can be given
 * to a registered user-defined keyboard as well. Layouts have to be registered before the keyboard
 * is asked for: with none to use, the view gets no panel or footer. A view that is in the middle
 * of sending must not be deleted at once, which shapes all the ways of closing.
 */
#include "UScreenKeyboardFactory.h"

#include "RudevUrudev.h"
#include "UChildObjectFinder.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UKeyBoardPanel.h"
#include "UKeyboardUserDef.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "URegion.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboardView.h"
#include "UWidget.h"
#include "UWidgetBuildTool.h"

#include "UScreenKeyboardCzechView.h"
#include "UScreenKeyboardDanishView.h"
#include "UScreenKeyboardDumbView.h"
#include "UScreenKeyboardEnView.h"
#include "UScreenKeyboardFinnishView.h"
#include "UScreenKeyboardFrenchView.h"
#include "UScreenKeyboardGermanView.h"
#include "UScreenKeyboardHungarianView.h"
#include "UScreenKeyboardIcelandicView.h"
#include "UScreenKeyboardImeBarView.h"
#include "UScreenKeyboardItalianView.h"
#include "UScreenKeyboardNorwegianView.h"
#include "UScreenKeyboardPolishView.h"
#include "UScreenKeyboardPortugueseView.h"
#include "UScreenKeyboardRussianView.h"
#include "UScreenKeyboardSerbianView.h"
#include "UScreenKeyboardSpanishView.h"
#include "UScreenKeyboardSwidishView.h"
#include "UScreenKeyboardTurkishView.h"

#include <cstdint>

namespace
{
// The input methods the view table names.
constexpr int kMethodPlain = 0;
constexpr int kMethodPinYin = 1;
constexpr int kMethodWuBi = 2;
constexpr int kMethodEnglish = 3;
// The languages whose input-method key steps the manager to its next method.
constexpr int kSteppingLanguages[] = {7, 8, 9, 13, 17, 18};
// The parts of a layout the factory reads.
constexpr int kViewPart = 0;
constexpr int kGroupPart = 1;

bool IsLanguage(int language, int first, int last)
{
    return language >= first && language <= last;
}


// Null is accepted, since Show and Hide pass the panel, the background and the view whether or not
// they exist.
void ShowObject(UGraphObject* object)
{
    if (object == nullptr)
        return;
    object->SetCanBeVisible(true);
    object->Show();
}

void HideObject(UGraphObject* object)
{
    if (object == nullptr)
        return;
    // The reverse order of ShowObject: hidden first, then barred from being shown. Toggle later
    // reads that bar to tell a hidden keyboard from an open one.
    object->Hide();
    object->SetCanBeVisible(false);
}
} // namespace

int UScreenKeyboardFactory::m_nImeMethod = 0;
bool UScreenKeyboardFactory::m_bIsIntelligent = false;
char UScreenKeyboardFactory::m_cFillChar = 0;
UKeyboardUserDef* UScreenKeyboardFactory::m_sKeyboardUserDef = nullptr;
int UScreenKeyboardFactory::m_TextChangedCaretPosi = 0;
UString UScreenKeyboardFactory::m_TextChangedInputText;

UScreenKeyboardFactory::UScreenKeyboardFactory(UGraphObject* parent)
    : UObject(parent, ID_KEYBOARD_FACTORY),
      m_nLanguage(0),
      m_pView(nullptr),
      m_pCurLayout(nullptr),
      m_pPanel(nullptr),
      m_pGroupBackground(nullptr),
      m_bHasToken(false),
      m_nToken(0)
{
    InitDefaultImeMap();
    // Read once; the factory keeps this language for its whole life.
    m_nLanguage = RudevUrudev::GetLocalLanguage();
    SubscribeMessage(PUB_IME_SWITCHED);
}

UScreenKeyboardFactory::~UScreenKeyboardFactory()
{
    UnSubscribeMessage(PUB_IME_SWITCHED);
    // The view and panel go before the layouts they were built from. The layouts are the factory's
    // to delete from the moment RegisterLayout accepts them.
    DeleteAll();
    for (auto& entry : m_Layouts)
        delete entry.second;
    m_Layouts.clear();
}

// --- shared with the user-defined keyboard ----------------------------------------------------

const std::map<int, int>& UScreenKeyboardFactory::DefaultImeMap()
{
    // Maps a language id to the number of its own input method, the same number CreateView
    // switches on: language 2 gives 5, the French view. Languages with 0, such as 13 and 19 to 22,
    // have the plain keyboard.
    static const std::map<int, int> map = {
        {1, 3},   {2, 5},   {3, 6},   {4, 7},   {5, 8},   {6, 9},   {7, 4},   {8, 12},
        {9, 10},  {10, 11}, {11, 13}, {12, 14}, {13, 0},  {14, 17}, {15, 15}, {16, 16},
        {17, 18}, {18, 19}, {19, 0},  {20, 0},  {21, 0},  {22, 0},
    };
    return map;
}

// Never returns null: a number without a case gets the plain view. The new view is the caller's to
// dispose of.
UScreenKeyboardView* UScreenKeyboardFactory::CreateView(int method, bool intelligent, UObject* parent,
                                                        UScreenKeyBoardLayout* layout,
                                                        UScreenKeyBoardLayout* plainLayout)
{
    switch (method)
    {
    case kMethodPinYin:
    case kMethodWuBi: return new UScreenKeyboardImeBarView(parent, layout);
    case kMethodEnglish:
        // Without word suggestion the English method uses the plain view, which needs the plain
        // layout even when a layout is registered for the English method.
        if (intelligent)
            return new UScreenKeyboardEnView(parent, layout);
        return new UScreenKeyboardDumbView(parent, plainLayout);
    case 4: return new UScreenKeyboardRussianView(parent, layout);
    case 5: return new UScreenKeyboardFrenchView(parent, layout);
    case 6: return new UScreenKeyboardGermanView(parent, layout);
    case 7: return new UScreenKeyboardSpanishView(parent, layout);
    case 8: return new UScreenKeyboardItalianView(parent, layout);
    case 9: return new UScreenKeyboardPortugueseView(parent, layout);
    case 10: return new UScreenKeyboardCzechView(parent, layout);
    case 11: return new UScreenKeyboardTurkishView(parent, layout);
    case 12: return new UScreenKeyboardPolishView(parent, layout);
    case 13: return new UScreenKeyboardFinnishView(parent, layout);
    case 14: return new UScreenKeyboardDanishView(parent, layout);
    case 15: return new UScreenKeyboardNorwegianView(parent, layout);
    case 16: return new UScreenKeyboardSwidishView(parent, layout);
    case 17: return new UScreenKeyboardIcelandicView(parent, layout);
    case 18: return new UScreenKeyboardHungarianView(parent, layout);
    case 19: return new UScreenKeyboardSerbianView(parent, layout);
    default: return new UScreenKeyboardDumbView(parent, layout);
    }
}

// Only decides; SwitchImeMethod carries the decision out. The target is written for SWITCH_TO
// alone, and file and line are the caller's, so that a failed assertion points there.
UScreenKeyboardFactory::SwitchKind UScreenKeyboardFactory::PlanImeSwitch(int language, int currentMethod,
                                                                         int& target, const char* file, int line)
{
    if (!IsLanguage(language, 1, 22))
    {
        UException::Assert("false", "", file, line);
        return SWITCH_NONE;
    }
    for (int stepping : kSteppingLanguages)
        if (language == stepping)
            return SWITCH_STEP;
    const auto own = DefaultImeMap().find(language);
    const int ownMethod = own != DefaultImeMap().end() ? own->second : kMethodPlain;
    // Toggles between the language's own method and English. For language 3, whose own method is
    // 6, method 6 leads to 3 and any other method leads back to 6. For languages 19 to 22 both
    // ends are the plain method, so the target is 0 either way.
    target = IsLanguage(language, 19, 22) ? kMethodPlain : kMethodEnglish;
    if (currentMethod != ownMethod)
        target = ownMethod;
    return SWITCH_TO;
}

UScreenKeyBoardLayout* UScreenKeyboardFactory::LayoutFor(const std::map<int, UScreenKeyBoardLayout*>& layouts,
                                                         int method)
{
    // Falls back to the plain method's layout, and to null when that is not registered either. The
    // map keeps ownership of what is returned.
    auto found = layouts.find(method);
    if (found != layouts.end())
        return found->second;
    found = layouts.find(kMethodPlain);
    return found != layouts.end() ? found->second : nullptr;
}

// --- the shared state ---------------------------------------------------------------------------

void UScreenKeyboardFactory::SetIntelligent(bool intelligent)
{
    m_bIsIntelligent = intelligent;
}

void UScreenKeyboardFactory::SetDefaultFooter(std::vector<UNewWidgetInfo> footer)
{
    m_DefaultFooter = std::move(footer);
}

void UScreenKeyboardFactory::RegisteredKeyboard(UKeyboardUserDef* keyboard)
{
    m_sKeyboardUserDef = keyboard;
}

void UScreenKeyboardFactory::UnRegisteredKeyboard(UKeyboardUserDef* keyboard)
{
    // Only the keyboard currently registered is cleared, so a late call from an earlier one does
    // not drop its successor.
    if (m_sKeyboardUserDef == keyboard)
        m_sKeyboardUserDef = nullptr;
}

void UScreenKeyboardFactory::InitKeyboardUserDef(UKeyboardUserDef*)
{
    // Works on the registered keyboard, whichever one is passed: it receives the shared settings
    // and the last widget text, and its method then becomes the current one.
    UKeyboardUserDef* keyboard = m_sKeyboardUserDef;
    if (keyboard == nullptr)
        return;
    keyboard->SetIntelligent(m_bIsIntelligent);
    keyboard->SetFillChar(m_cFillChar);
    keyboard->ResetInputText(m_TextChangedInputText.CStr(), m_TextChangedCaretPosi);
    m_nImeMethod = keyboard->GetImeMethod();
}

void UScreenKeyboardFactory::ResetForTesting()
{
    // Static state outlives a factory, so one test would otherwise pass it on to the next.
    m_nImeMethod = 0;
    m_bIsIntelligent = false;
    m_cFillChar = 0;
    m_sKeyboardUserDef = nullptr;
    m_TextChangedCaretPosi = 0;
    m_TextChangedInputText = UString();
}

// --- messages -----------------------------------------------------------------------------------

void UScreenKeyboardFactory::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case PUB_IME_SWITCHED: OnImeSwitched(); break;
    case MSG_IME_SETTINGS: OnSettings(msg->WParam, msg->LParam); break;
    case MSG_SWITCH_IME: SwitchImeMethod(); break;
    case MSG_HIDE_KEYBOARD: Hide(); break;
    case MSG_KEYBOARD_ASKED: msg->Result = OnKeyboardAsked(msg->LParam); break;
    case MSG_IS_KEYBOARD_OBJECT:
        msg->Result = IsChildOfKeyBoard(reinterpret_cast<UObject*>(static_cast<intptr_t>(msg->LParam))) ? 1 : 0;
        break;
    case MSG_WIDGET_TEXT_CHANGED:
        OnWidgetTextChanged(reinterpret_cast<UWidget*>(static_cast<intptr_t>(msg->LParam)));
        break;
    case MSG_CLEAR_INPUT:
        if (m_pView != nullptr)
            m_pView->ClearInput();
        break;
    case MSG_SHOW_KEYBOARD: InitImeMethod(); break;
    case MSG_EXIT_KEYBOARD: Exit(); break;
    case MSG_TOGGLE_KEYBOARD: Toggle(); break;
    case MSG_REGISTER_LAYOUT:
        RegisterLayout(msg->WParam, reinterpret_cast<UScreenKeyBoardLayout*>(static_cast<intptr_t>(msg->LParam)));
        break;
    case MSG_ONE_SHOT_FOOTER:
    {
        // Cleared before the pointer is looked at, so a message with a null footer cancels one
        // that is still waiting. The list is copied and the sender keeps its own.
        m_Footer.clear();
        const auto* footer = reinterpret_cast<const std::vector<UNewWidgetInfo>*>(static_cast<intptr_t>(msg->LParam));
        if (footer != nullptr)
            m_Footer = *footer;
        break;
    }
    default: UObject::HandleSyncMessage(msg); break;
    }
    // Every message except the switch request also goes to the registered user-defined keyboard,
    // after the factory's own handling and including those left to the base class.
    if (msg->Message != MSG_SWITCH_IME && m_sKeyboardUserDef != nullptr)
    {
        // The factory's answer stays the answer.
        const long long result = msg->Result;
        m_sKeyboardUserDef->HandleSyncMessage(msg);
        msg->Result = result;
        // Checked again, because the keyboard may have unregistered itself while handling the
        // message.
        if (m_sKeyboardUserDef != nullptr)
            m_nImeMethod = m_sKeyboardUserDef->GetImeMethod();
    }
}

void UScreenKeyboardFactory::OnSettings(short wParam, long long lParam)
{
    m_bIsIntelligent = lParam != 0;
    // The low byte is the mask character: 42 masks with an asterisk, 0 means no mask.
    m_cFillChar = static_cast<char>(wParam & 0xFF);
    // Without a view the settings are only stored; CreateKeyboardView applies them to the next
    // one.
    if (m_pView == nullptr)
        return;
    m_pView->SetIntelligent(m_bIsIntelligent);
    m_pView->SetFillChar(m_cFillChar);
}

long long UScreenKeyboardFactory::OnKeyboardAsked(long long token)
{
    if (m_pView == nullptr || !m_pView->IsVisible())
        return 0;
    // A new token means another asker, so input left from the one before is dropped; the same
    // token asking again keeps its pending input. The separate flag makes the first ask count as
    // new even when its token is 0, the initial value.
    if (!m_bHasToken || token != m_nToken)
    {
        m_pView->ClearInput();
        m_nToken = token;
        m_bHasToken = true;
    }
    return 1;
}

bool UScreenKeyboardFactory::IsChildOfKeyBoard(UObject* object)
{
    if (object == nullptr || m_pView == nullptr)
        return false;
    // The view itself counts as part of the keyboard, not just the objects beneath it.
    if (object == m_pView)
        return true;
    UChildObjectFinder finder;
    finder.AddHandleObject(m_pView);
    return finder.FindTargetObject(object);
}

void UScreenKeyboardFactory::RegisterLayout(int method, UScreenKeyBoardLayout* layout)
{
    // A second layout for a method is refused and stays its sender's.
    if (layout == nullptr || m_Layouts.count(method) != 0)
        return;
    m_Layouts[method] = layout;
}

// --- showing and hiding -------------------------------------------------------------------------

void UScreenKeyboardFactory::InitDefaultImeMap()
{
    m_LanguageMap = DefaultImeMap();
}

void UScreenKeyboardFactory::InitImeMethod()
{
    DeleteView();
    // Languages 1 to 18 follow the manager's current method; 19 to 22 take theirs from the map
    // without asking it.
    if (IsLanguage(m_nLanguage, 1, 18))
    {
        m_nImeMethod = static_cast<int>(SendSyncMessage(ID_IME_MANAGER, MSG_GET_IME_METHOD, 0, 0));
    }
    else if (IsLanguage(m_nLanguage, 19, 22))
    {
        m_nImeMethod = m_LanguageMap[m_nLanguage];
    }
    else
    {
        UException::Assert("false", "", __FILE__, __LINE__);
    }
    CreateKeyboardView();
}

void UScreenKeyboardFactory::CreateKeyboardView()
{
    // Hidden first, because DeleteView may leave a view that is still sending alive for a while
    // and it should not stay on screen.
    Hide();
    DeleteView();
    m_pCurLayout = LayoutFor(m_Layouts, m_nImeMethod);
    UObject* parent = dynamic_cast<UObject*>(Parent());
    const auto plain = m_Layouts.find(kMethodPlain);
    // The plain layout is passed separately, since the current one may belong to the English
    // method itself.
    m_pView = CreateView(m_nImeMethod, m_bIsIntelligent, parent, m_pCurLayout,
                         plain != m_Layouts.end() ? plain->second : nullptr);
    if (m_pView != nullptr)
    {
        m_pView->SetIntelligent(m_bIsIntelligent);
        m_pView->SetFillChar(m_cFillChar);
    }
    // The panel and the group background of the view before go with it, so
    // that its footer buttons do not pile up under the new one.
    delete m_pGroupBackground;
    m_pGroupBackground = nullptr;
    delete m_pPanel;
    m_pPanel = nullptr;
    if (m_pCurLayout != nullptr)
    {
        m_pPanel = new UKeyBoardPanel(parent, 0, kPanelX, kPanelY, kPanelWidth, kPanelHeight);
        m_pPanel->SetTransparentToParent(false);
        // The footer buttons are children of the panel, so the panel has to exist by now.
        CreateFooter();
        const int parts = m_pCurLayout->GetPartCount();
        // The part count guards the GetPart calls below: a layout with a single part gets no group
        // background, and one without parts leaves the view where it was built.
        if (parts > 1)
        {
            m_pGroupBackground = new UWidget(m_pPanel, 0, 0, 0, 0, 0);
            UScreenKeyBoardLayout::Place(m_pGroupBackground, *m_pCurLayout->GetPart(kGroupPart));
            m_pGroupBackground->SetPasteImgName("Touchpanel_Group2_Background", UWidget::STATE_MAX);
            m_pGroupBackground->SetCornerEnable(MaxCornerDirectionNum, true);
            m_pGroupBackground->SetCornerSpec(8, 8);
        }
        if (parts > 0 && m_pView != nullptr)
        {
            // The view was built under the factory's parent and moves into the panel before it is
            // placed.
            m_pView->ResetParent(m_pPanel);
            UScreenKeyBoardLayout::Place(m_pView, *m_pCurLayout->GetPart(kViewPart));
            m_pView->SetTransparentToParent(true);
        }
    }
    Show();
}

void UScreenKeyboardFactory::CreateFooter()
{
    // A one-shot footer wins over the default one, for this keyboard only.
    const std::vector<UNewWidgetInfo>& footer = m_Footer.empty() ? m_DefaultFooter : m_Footer;
    UWidgetBuildTool builder;
    for (size_t i = 0; i < footer.size(); ++i)
    {
        // Works on a copy, so the stored list keeps its own positions. Buttons run in a row by
        // index: the first sits at kFooterX, the third at kFooterX plus two steps.
        UNewWidgetInfo info = footer[i];
        info.ReSetPosition(kFooterStep * static_cast<int>(i) + kFooterX, kFooterY, kFooterWidth, kFooterHeight);
        if (UGraphObject* button = builder.CreatWidget(info, m_pPanel, nullptr))
            button->Show();
    }
    // Cleared only at the end, because the list being walked may be a reference to this very
    // member.
    m_Footer.clear();
}

void UScreenKeyboardFactory::Show()
{
    ShowObject(m_pPanel);
    ShowObject(m_pGroupBackground);
    ShowObject(m_pView);
}

void UScreenKeyboardFactory::Hide()
{
    HideObject(m_pPanel);
    HideObject(m_pGroupBackground);
    HideObject(m_pView);
}

void UScreenKeyboardFactory::DeleteView()
{
    // A view inside its own send (a key's answer asked for a new keyboard)
    // goes once control is back in the message loop.
    UScreenKeyboardView::Dispose(m_pView);
    m_pView = nullptr;
}

void UScreenKeyboardFactory::DeleteAll()
{
    DeleteView();
    // Deleted before the panel, its parent; the other way round, the pointer could be left to a
    // child that went with the panel.
    delete m_pGroupBackground;
    m_pGroupBackground = nullptr;
    delete m_pPanel;
    m_pPanel = nullptr;
}

void UScreenKeyboardFactory::Exit()
{
    if (m_pView == nullptr)
        return;
    // Inside its own send the view must live on: it is only hidden.
    if (m_pView->IsSending())
    {
        Hide();
        return;
    }
    UObjectData* parent = Parent();
    // The background and the view are moved out of the panel first, so that deleting the panel
    // does not take them along; the view in particular has to go through DeleteView.
    if (m_pGroupBackground != nullptr)
        m_pGroupBackground->ResetParent(parent);
    m_pView->ResetParent(parent);
    delete m_pPanel;
    m_pPanel = nullptr;
    delete m_pGroupBackground;
    m_pGroupBackground = nullptr;
    DeleteView();
}

void UScreenKeyboardFactory::Toggle()
{
    // A view hidden by Hide counts as no keyboard, so the next toggle builds a fresh one instead
    // of showing the old one again.
    if (m_pView == nullptr || !m_pView->GetCanBeVisible())
    {
        InitImeMethod();
        return;
    }
    if (m_pView->IsSending())
    {
        Hide();
        return;
    }
    DeleteAll();
}

// --- input-method switches ------------------------------------------------------------------------

void UScreenKeyboardFactory::SwitchImeMethod()
{
    int target = 0;
    // The current method is not changed here. The manager is asked to switch, and the keyboard is
    // rebuilt when PUB_IME_SWITCHED comes back to OnImeSwitched.
    switch (PlanImeSwitch(m_nLanguage, m_nImeMethod, target, __FILE__, __LINE__))
    {
    case SWITCH_STEP: PostMessage(ID_IME_MANAGER, MSG_SWITCH_IME, 0, 0); break;
    case SWITCH_TO: SendSyncMessage(ID_IME_MANAGER, MSG_SWITCH_IME, 1, target); break;
    case SWITCH_NONE: break;
    }
}

void UScreenKeyboardFactory::OnImeSwitched()
{
    if (m_pView == nullptr)
        return;
    UKeyboardUserDef* own = m_sKeyboardUserDef;
    // Being visible is not enough: the user-defined keyboard must also have some part of it
    // uncovered.
    if (own != nullptr && own->IsVisible() && !own->GetExposedRegion().IsEmpty())
    {
        // The user-defined keyboard takes over.
        DeleteView();
        return;
    }
    if (!IsLanguage(m_nLanguage, 2, 21))
        return;
    const int method = static_cast<int>(SendSyncMessage(ID_IME_MANAGER, MSG_GET_IME_METHOD, 0, 0));
    // The same method keeps the present view, and with it any input still pending.
    if (method == m_nImeMethod)
        return;
    // Stored before the rebuild, which picks both layout and view by it.
    m_nImeMethod = method;
    CreateKeyboardView();
}

void UScreenKeyboardFactory::OnWidgetTextChanged(UWidget* edit)
{
    // With no widget given, the text and caret stored last are sent to the view again. They are
    // kept even without a view, for InitKeyboardUserDef to hand on.
    if (edit != nullptr)
    {
        m_TextChangedCaretPosi = edit->GetCaretPosi();
        const char* text = edit->GetInputText();
        m_TextChangedInputText = UString(text != nullptr ? text : "");
    }
    if (m_pView != nullptr)
        m_pView->SetInputText(m_TextChangedInputText.CStr(), m_TextChangedCaretPosi);
}
