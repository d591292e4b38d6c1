/*
 * Builds a dialog with its title bar and input applicants, shows and hides it, and runs it
 * modally. DoModal prepares the surroundings, shows the dialog, blocks in ModalMsgLoop and
 * afterwards takes the preparations back. One bit of m_nLoopState links the parts: ModalMsgLoop
 * raises it, EndDialog clears it and stores the result, and ExitMsgLoop reports it. Buttons and
 * system messages end the dialog through OnOK or OnCancel, which both call EndDialog. The counters
 * of open dialogs and the opening timer are shared by all dialogs of the process.
 */
#include "UBaseDialog.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UGraphObjectEmulationMovingState.h"
#include "UGuiLogger.h"
#include "UMouseResApplicant.h"
#include "UMultiButtonResApplicant.h"
#include "UMultiEncoderResApplicant.h"
#include "CursorList.h"
#include "UDlgInnermsgLoopInfo.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "USysLayer.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include "UCommonTimer.h"
#include "UCtrlAbstractFactory.h"
#include "UDialogTitle.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UMaskFuncReqParam.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "ZufSystemInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int kMsgManagerId = 0x1000001;
constexpr int kMsgSysState = 0x1001009;
constexpr short kSysStateGet = 9;
constexpr int kMsgInnerLoop = 0x1001053;
constexpr int kMailButtonClicked = 0x1002004;
// A bit mask, set with |= and cleared with &= ~, so the other bits of m_nLoopState are left alone.
constexpr int32_t kLoopRunning = 1;
constexpr int kTitleId = 0x1004003;
constexpr int kUiCentreId = 0x1000002;
constexpr int kMultiButtonManagerId = 0x100103B;
constexpr int kSoftKeyboardFactoryId = 0x1001050;
constexpr int kMsgMaskFuncs = 0x100101C;
constexpr int kMsgUnmaskFuncs = 0x100101D;
constexpr int kMsgSwitchFuncs = 0x1001023;
// Combined with the number of functions in one WParam, so that number must stay below 0x100.
constexpr short kSwitchOff = 0x100;
constexpr int kMsgResetButtonPanels = 0x1001125;
constexpr int kMsgButtonSpec = 0x1001124;
constexpr int kMsgHideSoftKeyboard = 0x10010EC;
constexpr int kMsgSystemReset = 0x1000005;
constexpr int kMsgClose = 0x1000007;
constexpr int kMsgEscape = 0x1000008;
constexpr int kMsgTouchpadOk = 0x1000061;
constexpr int kMsgPowerOff = 0x100004F;
constexpr int kMsgKeyboardShown = 0x10000B0;
constexpr int kMsgKeyboardHidden = 0x10000B1;
constexpr int kHelpBarId = 0x100100E;
constexpr int kMsgHelpApply = 0x1001015;
constexpr int kMsgHelpRelease = 0x1001016;
constexpr int kMainMouseManagerId = 0x100100A;
constexpr int kSecondMouseManagerId = 0x100100B;
constexpr int kEncoderManagerId = 0x1000005;
constexpr int kButtonPanelManagerId = 0x1001038;
constexpr int kCompanionCreatorId = 0x1001023;
constexpr int kMsgCreateCompanion = 0x1001089;
constexpr int kMainScreenId = 0x1001001;
constexpr int kSecondScreenId = 0x1001002;
constexpr int kMsgDialogShown2 = 0x100009B;
constexpr int kMsgDialogHidden = 0x1000089;
constexpr int kMsgDialogHidden2 = 0x100009C;
constexpr int kMsgMainScreenDialogShown = 0x1000079;
constexpr int kReqMouseDown = 0x1002007;
constexpr int kReqDefaultButton = 0x1002052;
constexpr int kReqCapturePriority = 0x1002083;
constexpr int kReqNeedsSoftKeyboard = 0x1002096;
constexpr int kReqReverseColour = 0x10020C2;
constexpr long long kKeyTab = 9;
constexpr long long kKeyEnter = 13;
constexpr long long kKeyUp = 144;
constexpr long long kKeyDown = 145;
constexpr long long kKeyLeft = 147;
constexpr long long kKeyRight = 153;
// DoModal subscribes to these at its start and unsubscribes on both of its ways out; Show alone
// does not subscribe to them.
constexpr int kModalMessages[] = {kMsgEscape, kMsgTouchpadOk, kMsgPowerOff, kMsgClose, kMsgKeyboardShown,
                                  kMsgKeyboardHidden};

// Restarted by every dialog made and read as a dialog shows: how long the
// newest dialog took from construction to being visible.
UCommonTimer& DialogOpenTimer()
{
    static UCommonTimer s_Timer;
    return s_Timer;
}

// The first record of the process starts the file anew.
bool s_bFirstOpenRecord = true;
// The opening-time file, once looked up.
bool s_bOpenRecordPathRead = false;
std::string s_OpenRecordPath;

long long AsLParam(const void* pointer)
{
    // Goes through intptr_t, so the pointer keeps its value at either pointer width; receivers
    // cast back the same way, as OnReqCaptureFocus does.
    return static_cast<long long>(reinterpret_cast<intptr_t>(pointer));
}
} // namespace

// Raised by CountOpen and lowered by CountClose, so only dialogs run through DoModal count, not
// those merely shown.
int UBaseDialog::s_nOpenedScreenDialogNumber = 0;
int UBaseDialog::s_nOpenedSecondScreenDialogNumber = 0;

UBaseDialog::UBaseDialog(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, bool hasTitle)
    : UWidget(parent, id, x, y, width, height), m_pFactory(factory),
      m_bActivateVoiceControl(
          UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("SR_ActivateVoiceControlFunction", 0) != 0),
      m_bHasTitle(hasTitle)
{
    DialogOpenTimer().StartT();
    InitDialog();
    SetNeedReverseColorStorage(false);
}

UBaseDialog::~UBaseDialog()
{
    // Must come before the deletes: Hide releases the mouse and encoder through their applicants
    // and hides the companion dialog. If the dialog is already hidden it returns at once.
    Hide();
    delete m_pMouseApp;
    delete m_pMultiEncoderApp;
    delete m_pCorrespondingDlg;
    delete[] m_pHelpInfo;
    delete m_pMultiButtonApp;
}

void UBaseDialog::InitDialog()
{
    m_vDynFuncItems.Clear();
    // Replaced before CreateDialogTitle below, which needs a factory to make the title bar.
    if (m_pFactory == nullptr)
    {
        m_pFactory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    }
    m_pMouseApp = new UMouseResApplicant(this, kMainMouseManagerId);
    SetBorderStyle(3, 1);
    // The mail of its buttons reaches it through its own queue.
    CreateChildMailQueue(32);
    CreateDialogTitle();
    InitFocus();
    InitUnmaskFunctions();
    AdjustCaptureMousePriority(4);
    m_pMultiEncoderApp = new UMultiEncoderResApplicant(this, kEncoderManagerId);
    m_pMultiButtonApp = new UMultiButtonResApplicant(this, kButtonPanelManagerId);
}

void UBaseDialog::CreateDialogTitle()
{
    // An existing bar is kept, which lets SetTitle call this each time; after DeleteTitle the same
    // call makes a new bar.
    if (!m_bHasTitle || m_pTitle != nullptr)
    {
        return;
    }
    m_nDialogTitleHeight = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ZUF_DIALOG_TITLE_HEIGHT", 0);
    if (m_pFactory == nullptr)
    {
        UException::Assert("m_pFactory", "", __FILE__, __LINE__);
        return;
    }
    m_pTitle = m_pFactory->CreateDialogTitle(this, kTitleId, 0, 0, GetWidth(),
                                             static_cast<short>(m_nDialogTitleHeight));
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetBorderStyle(3, 1);
        m_pTitle->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
        m_pTitle->SetCursorType(IDU_MOVE);
    }
}

void UBaseDialog::SetTitle(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    // The widget's own caption is set even without a title bar. GetTitle reads only the bar, so it
    // returns null for such a dialog.
    SetCaption(text);
    if (m_bHasTitle)
    {
        CreateDialogTitle();
        if (m_pTitle != nullptr)
        {
            m_pTitle->SetCaption(text);
        }
    }
}

const char* UBaseDialog::GetTitle()
{
    return m_pTitle != nullptr ? m_pTitle->GetCaption() : nullptr;
}

int UBaseDialog::GetTitleHeight() const
{
    return m_pTitle != nullptr ? m_pTitle->GetHeight() : 0;
}

void UBaseDialog::InitUnmaskFunctions()
{
    const ZufSystemInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufSystemInfo();
    const int* funcs = info->GetDialogUnmaskedFuncs();
    const int count = info->GetDialogUnmaskedFuncsNum();
    m_vUnmaskFuncs.clear();
    if (funcs != nullptr && count > 0)
    {
        // Copies the system's list, so later changes by ModifyUnmaskFuncs and MaskedFuncs affect
        // this dialog only.
        m_vUnmaskFuncs.assign(funcs, funcs + count);
    }
}

void UBaseDialog::ModifyUnmaskFuncs(const int* ids, int count, bool append)
{
    // Without append the old list goes first, so a null or empty list passed with append false
    // leaves no unmasked functions at all.
    if (!append)
    {
        m_vUnmaskFuncs.clear();
    }
    if (ids != nullptr && count > 0)
    {
        m_vUnmaskFuncs.insert(m_vUnmaskFuncs.end(), ids, ids + count);
    }
}

void UBaseDialog::MaskedFuncs(const int* ids, int count)
{
    if (ids == nullptr || count <= 0)
    {
        return;
    }
    // The ids are copied first, so the call also works when they point into m_vUnmaskFuncs itself,
    // which the erase reorders. Duplicates of a masked id are all removed.
    const std::vector<int> masked(ids, ids + count);
    std::erase_if(m_vUnmaskFuncs,
                  [&masked](int id) { return std::find(masked.begin(), masked.end(), id) != masked.end(); });
}

void UBaseDialog::AddDynFuncItems(const UFuncItemVec& items)
{
    m_vDynFuncItems = items;
}

void UBaseDialog::DeleteDynFuncItems(const UFuncItemVec& items)
{
    for (int i = 0; i < items.Size(); ++i)
    {
        const int funcId = items[i].GetFuncId();
        for (int j = 0; j < m_vDynFuncItems.Size(); ++j)
        {
            if (m_vDynFuncItems[j].GetFuncId() == funcId)
            {
                m_vDynFuncItems.Erase(j);
                // One given item removes at most one entry; a second entry with the same function
                // id stays unless the id is given twice.
                break;
            }
        }
    }
}

void UBaseDialog::DeleteDynFuncItems()
{
    m_vDynFuncItems.Clear();
}

void UBaseDialog::AutoReposi(int align, bool wholeScreen)
{
    auto* screen = dynamic_cast<UAbstractScreen*>(GetScreen());
    if (screen == nullptr)
    {
        UException::Assert("p_srn", "", __FILE__, __LINE__);
        return;
    }
    int width = screen->GetWidth();
    int height = screen->GetHeight();
    if (!wholeScreen)
    {
        width = screen->GetMovingScope().Width();
        height = screen->GetMovingScope().Height();
    }
    const int dx = width - GetWidth();
    const int dy = height - GetHeight();
    int x = 0;
    int y = 0;
    // 0 is top left, 1 top right, 2 the centre, 3 bottom left and 4 bottom right. A 300 x 200
    // dialog in an 800 x 600 area has dx 500 and dy 400, so the centre case puts it at (250, 200).
    switch (align)
    {
    case 0: break;
    case 1: x = dx; break;
    case 2:
        x = dx / 2;
        y = dy / 2;
        break;
    case 3: y = dy; break;
    case 4:
        x = dx;
        y = dy;
        break;
    default: UException::Assert("false", "", __FILE__, __LINE__); return;
    }
    // A dialog larger than the area has a negative dx or dy; it is held at 0 so that its top left
    // corner, with the title, stays in view.
    SetPosi(static_cast<short>(std::max(x, 0)), static_cast<short>(std::max(y, 0)));
}

bool UBaseDialog::NeedReverseColorStoreage()
{
    return GetNeedReverseStorage();
}

bool UBaseDialog::IsFullScreenDialog()
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int footer = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("Footer_Height", 0);
    // The footer is not counted: on a screen 1080 high with a footer of 80, a dialog of full width
    // counts as full screen from a height of 1000.
    return GetWidth() >= layout->GetScreenWidth() && GetHeight() >= layout->GetScreenHeight() - footer;
}


UBaseDialog::UBaseDialog(int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory,
                         bool hasTitle)
    : UBaseDialog(static_cast<UObject*>(RudevUrudev::GetSysLayer()), id, x, y, width, height, factory, hasTitle)
{
}

void UBaseDialog::Show()
{
    // A second call does nothing, so resources are captured and the shown messages published once
    // per showing.
    if (IsVisible())
    {
        return;
    }
    if (m_pTitle != nullptr)
    {
        const bool full = IsFullScreenDialog();
        m_pTitle->SetBeFullScr(full);
        // Read once for the whole process; a later change of the key has no effect on dialogs
        // shown afterwards.
        static const int s_Margin =
            UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("NonFullSrnDlgTitleMargin", 0);
        const int margin = full ? 0 : s_Margin;
        m_pTitle->SetPosi(static_cast<short>(margin), static_cast<short>(margin));
        m_pTitle->SetWidth(static_cast<short>(GetWidth() - 2 * margin));
        // Taken from the configured height, not the bar's current one, so showing the dialog again
        // does not shrink the bar further. With a height of 30 and a margin of 2 it is 26 each
        // time.
        m_pTitle->SetHeight(static_cast<short>(m_nDialogTitleHeight - 2 * margin));
    }
    UWidget::Show();
    // The base may leave the widget hidden; nothing is captured or published then, which matches
    // Hide doing nothing for a hidden dialog.
    if (!IsVisible())
    {
        return;
    }
    SendSyncMessage(kHelpBarId, kMsgHelpApply, 0, AsLParam(m_pHelpInfo));
    if (m_pCorrespondingDlg != nullptr)
    {
        m_pCorrespondingDlg->Show();
    }
    m_pMouseApp->CaptureMouseRes(true, false, static_cast<ResApplicantPRI>(CaptureMousePriority()), true, nullptr,
                                 true, nullptr, 0, nullptr);
    // The encoder is captured only for a dialog on the main screen.
    if (const UGraphObject* screen = GetScreen(); screen != nullptr && screen->GetId() == kMainScreenId)
    {
        m_pMultiEncoderApp->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
    }
    // The focus is settled in three steps: the dialog asks for it, a tab request looks for a child
    // if none has it, and a chosen first child then asks for it last and so has the final word.
    RequestFocus();
    if (GetFocus() == nullptr)
    {
        UGraphObject::ReceiveFocus(REQ_TAB);
    }
    if (m_pFirstFocusChild != nullptr)
    {
        m_pFirstFocusChild->RequestFocus();
    }
    PublishMessage(MSG_DIALOG_SHOWN, 0, AsLParam(this));
    PublishMessage(kMsgDialogShown2, 0, AsLParam(this));
    if (GetScreen() == RudevUrudev::GetScreen())
    {
        PublishMessage(kMsgMainScreenDialogShown, static_cast<short>(GetId()), AsLParam(&GetBoundRect()));
    }
}

void UBaseDialog::Hide()
{
    // Pairs with the test in Show and lets the destructor call Hide whether or not the dialog has
    // already been hidden.
    if (!IsVisible())
    {
        return;
    }
    m_pMultiEncoderApp->ReleaseRes();
    m_pMouseApp->ReleaseRes();
    SendSyncMessage(kHelpBarId, kMsgHelpRelease, 0, 0);
    UWidget::Hide();
    DeliverFocusBackward();
    PublishMessage(kMsgDialogHidden, static_cast<short>(GetId()), AsLParam(this));
    PublishMessage(kMsgDialogHidden2, static_cast<short>(GetId()), AsLParam(this));
    if (m_pCorrespondingDlg != nullptr)
    {
        m_pCorrespondingDlg->Hide();
    }
}

void UBaseDialog::SetWidth(short width)
{
    UWidget::SetWidth(width);
    // Compares with GetWidth and not with the argument, so the bar follows the width the widget
    // really has after the base call.
    if (m_pTitle != nullptr && m_pTitle->GetWidth() != GetWidth())
    {
        m_pTitle->SetWidth(GetWidth());
        m_pTitle->SetCornerSpec(m_pTitle->GetHeight(), m_pTitle->GetHeight() / 2);
    }
}

void UBaseDialog::SetHeight(short height)
{
    UWidget::SetHeight(height);
}

void UBaseDialog::ResetParent(UObjectData* parent)
{
    const UGraphObject* before = GetScreen();
    UWidget::ResetParent(parent);
    const UGraphObject* after = GetScreen();
    if (after == before)
    {
        return;
    }
    // The applicant is tied to one mouse manager from its construction, so a move to another
    // screen needs a new one. Any screen but the second, and no screen at all, uses the main
    // manager.
    const int managerId =
        after != nullptr && after->GetId() == kSecondScreenId ? kSecondMouseManagerId : kMainMouseManagerId;
    delete m_pMouseApp;
    m_pMouseApp = new UMouseResApplicant(this, managerId);
}

void UBaseDialog::SetTitleColour(const char* role)
{
    if (m_pTitle == nullptr)
    {
        return;
    }
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    // Without a system colour group the bar gets colour 0.
    m_pTitle->SetBgColor(group != nullptr ? group->GetSysColor(UString(role)) : 0);
    m_pTitle->Repaint();
}

void UBaseDialog::ReceiveFocus(int reason)
{
    // A dialog made without a title has no bar to colour.
    SetTitleColour("DIALOG_GETFOCUS_TITLE");
    // Tab and arrow reasons are passed to the base as a plain capture, while the default button
    // below still gets the original reason. The range test needs REQ_LEFT to REQ_DOWN to stay
    // consecutive.
    const bool walk = reason == REQ_TAB || reason == REQ_SHIFT_TAB || (reason >= REQ_LEFT && reason <= REQ_DOWN);
    UWidget::ReceiveFocus(walk ? REQ_CAPTURE_FOCUS : reason);
    if (GetFocus() == nullptr && m_pDefaultButton != nullptr && m_pDefaultButton->IsFocusObj())
    {
        ResetFocus(m_pDefaultButton, false, false);
        // ResetFocus may not have given the button the focus, so the button is told only when it
        // really holds it.
        if (GetFocus() == m_pDefaultButton)
        {
            m_pDefaultButton->ReceiveFocus(reason);
        }
    }
    Repaint();
}

void UBaseDialog::LoseFocus()
{
    SetTitleColour("DIALOGTITLE_NONFOCUS_BACKGROUND");
    UWidget::LoseFocus();
}

void UBaseDialog::OnReqCaptureFocus(UChildMessage* request)
{
    if (request->LParam == 0)
    {
        UException::Assert("c_msg->LParam", "", __FILE__, __LINE__);
        return;
    }
    // An active dialog leaves the request to the usual handling. An inactive one only makes the
    // child its focus child, without calling ReceiveFocus on it here.
    if (IsFocusActive())
    {
        UGraphObject::OnReqCaptureFocus(request);
        return;
    }
    ResetFocus(reinterpret_cast<UGraphObject*>(static_cast<intptr_t>(request->LParam)), false, false);
}

UGraphObject* UBaseDialog::WalkFocus(bool forward)
{
    UGraphObject* current = GetFocus();
    // Steps from the focused child until one can hold the focus itself or contains one that can.
    // At the end of the children it wraps round: with A and C focusable and B not, forward goes
    // from A past B to C, and from C back to A. Arriving at the start again returns the current
    // child. Both callers use it only when a child has the focus.
    for (UGraphObject* g = current;;)
    {
        g = forward ? NextFocusChild(g, false) : PrevFocusChild(g, false);
        if (g == nullptr)
        {
            break;
        }
        if (g == current)
        {
            return current;
        }
        if (g->GetCanBeFocusTerminal() || g->GetFirstFocusTerminalChild() != nullptr)
        {
            return g;
        }
    }
    return forward ? GetFirstFocusTerminalChild() : GetLastFocusTerminalChild();
}

void UBaseDialog::OnReqTab(UChildMessage* request)
{
    UGraphObject* current = GetFocus();
    if (current != nullptr)
    {
        // The old child is told before the walk, so it has given up the focus by the time the
        // target receives it.
        current->LoseFocus();
    }
    // Without a focused child the walk starts from the first child that can
    // hold the focus.
    UGraphObject* target = current != nullptr ? WalkFocus(true) : GetFirstFocusTerminalChild();
    ResetFocus(target, true, false);
    // There is no target when no child can hold the focus; the focus is then simply cleared.
    if (target != nullptr)
    {
        target->ReceiveFocus(request->Message);
    }
}

void UBaseDialog::OnReqShiftTab(UChildMessage* request)
{
    UGraphObject* current = GetFocus();
    if (current != nullptr)
    {
        current->LoseFocus();
    }
    UGraphObject* target = current != nullptr ? WalkFocus(false) : GetLastFocusTerminalChild();
    // With a single focusable child the backward walk returns to it, and the dialog is left
    // without a focused child. OnReqTab differs here: it gives the focus to the same child again.
    if (target == current)
    {
        ResetFocus(nullptr, true, false);
        return;
    }
    ResetFocus(target, true, false);
    if (target != nullptr)
    {
        target->ReceiveFocus(request->Message);
    }
}

void UBaseDialog::ProcessCharMsg(UMessage* msg)
{
    // The low 32 bits hold the key code and the high 32 bits the modifiers: 0x10000000D is code 13
    // with modifier value 1, so it does not count as a plain Enter.
    const long long code = msg->LParam & 0xFFFFFFFFLL;
    const long long modifiers = (msg->LParam >> 32) & 0xFFFFFFFFLL;
    // Plain Enter goes to the default button before the focused child can see it. The button mails
    // a click just as if it had been pressed, so the click takes the ordinary path for button
    // mail.
    if (code == kKeyEnter && modifiers == 0 && m_pDefaultButton != nullptr)
    {
        m_pDefaultButton->MailToParent(kMailButtonClicked, 0);
        return;
    }
    if (GetFocus() != nullptr)
    {
        UWidget::ProcessCharMsg(msg);
        return;
    }
    // Without a focused child, plain Tab and arrow keys are dropped here; with a modifier they
    // still reach the base.
    if (modifiers == 0 &&
        (code == kKeyTab || code == kKeyUp || code == kKeyDown || code == kKeyLeft || code == kKeyRight))
    {
        return;
    }
    UWidget::ProcessCharMsg(msg);
}

void UBaseDialog::OnTitlePressed()
{
    if (UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("DIALOG_TITLE_CANBE_MOVE", 0) == 1)
    {
        return;
    }
    auto* screen = dynamic_cast<UAbstractScreen*>(GetScreen());
    if (screen == nullptr || screen->GetId() != kMainScreenId)
    {
        return;
    }
    const URect& scope = screen->GetMovingScope();
    // A dialog that fills the moving scope in both directions has no room to move; one that is
    // smaller in either direction can be dragged.
    if (GetWidth() >= scope.Width() && GetHeight() >= scope.Height())
    {
        return;
    }
    ChangeState(new UGraphObjectEmulationMovingState(this, scope));
}

void UBaseDialog::HandleChildRequest(UChildMessage* request)
{
    // Registered handlers come first; a request they take never reaches the cases below.
    if (GetChildReqHandler(request))
    {
        return;
    }
    switch (request->Message)
    {
    case kReqMouseDown:
        if (request->ChildId == kTitleId)
        {
            OnTitlePressed();
            return;
        }
        if (request->ChildId == static_cast<int>(RTN_ID_OK))
        {
            // Pressing OK away from the main screen publishes the touchpad message with WParam 1.
            // OnTouchpadOK answers that by making the focused child give up the focus, not by
            // closing the dialog.
            if (const UGraphObject* screen = GetScreen(); screen == nullptr || screen->GetId() != kMainScreenId)
            {
                PublishMessage(kMsgTouchpadOk, 1, 0);
                return;
            }
        }
        break;
    case kReqDefaultButton:
    {
        auto* button = reinterpret_cast<UGraphObject*>(static_cast<intptr_t>(request->LParam));
        // A non-zero WParam makes the button the default. Zero clears it only if that button is
        // still the default, so a late request from an old button cannot remove its successor.
        if (request->WParam != 0)
        {
            m_pDefaultButton = button;
        }
        else if (m_pDefaultButton == button)
        {
            m_pDefaultButton = nullptr;
        }
        return;
    }
    case kReqCapturePriority:
    {
        const int priority = CaptureMousePriority();
        // The priority sits in the low 16 bits, and bit 16 is set for every priority but 2:
        // priority 4 gives 0x10004 and priority 2 gives 2.
        request->Result = (priority & 0xFFFF) | (priority != 2 ? 0x10000 : 0);
        return;
    }
    case kReqNeedsSoftKeyboard: request->Result = !m_bFirstFocusNeedSoftKeyBoard && m_bBeforeLoop ? 1 : 0; return;
    case kReqReverseColour: request->Result = GetNeedReverseStorage() ? 1 : 0; return;
    default: break;
    }
    UWidget::HandleChildRequest(request);
}

void UBaseDialog::SetDefaultButton(UButton* button)
{
    m_pDefaultButton = button;
}

void UBaseDialog::MoveCursorToItemCenter(UGraphObject* item)
{
    if (item == nullptr)
    {
        UException::Assert("NULL!=item", "", __FILE__, __LINE__);
        return;
    }
    const UPoint* itemPosi = item->GetPosi();
    const UPoint* posi = GetPosi();
    // Stored relative to the dialog, so it stays right when the dialog moves. An item at x 300 and
    // 80 wide in a dialog at x 200 gives 300 + 40 - 200 = 140; ReAllocateCursor adds the dialog's
    // position back.
    m_nCursorOffsetX = itemPosi->GetX() + item->GetWidth() / 2 - posi->GetX();
    m_nCursorOffsetY = itemPosi->GetY() + item->GetHeight() / 2 - posi->GetY();
    if (IsVisible())
    {
        ReAllocateCursor();
    }
}

void UBaseDialog::SetDefaultCursorPosi(int x, int y)
{
    // Only stores the offset; unlike MoveCursorToItemCenter it does not move the cursor of a
    // visible dialog at once.
    m_nCursorOffsetX = x - GetPosi()->GetX();
    m_nCursorOffsetY = y - GetPosi()->GetY();
}

void UBaseDialog::ReAllocateCursor()
{
    // -1 in either offset means that no cursor position was chosen, and the mouse is left where it
    // is.
    if (m_nCursorOffsetX == -1 || m_nCursorOffsetY == -1)
    {
        return;
    }
    m_pMouseApp->SetCursorPosi(GetPosi()->GetX() + m_nCursorOffsetX, GetPosi()->GetY() + m_nCursorOffsetY);
    ReAllocateMouse();
}

void UBaseDialog::OnInitDialog()
{
    ReAllocateCursor();
}

void UBaseDialog::SetHelpInfo(const char* text)
{
    delete[] m_pHelpInfo;
    m_pHelpInfo = nullptr;
    if (text != nullptr)
    {
        // The dialog keeps its own copy, one byte longer for the terminating zero, so the caller's
        // text need not outlive the call.
        m_pHelpInfo = new char[std::strlen(text) + 1];
        std::strcpy(m_pHelpInfo, text);
    }
    if (IsVisible())
    {
        SendSyncMessage(kHelpBarId, kMsgHelpRelease, 0, 0);
        SendSyncMessage(kHelpBarId, kMsgHelpApply, 0, AsLParam(m_pHelpInfo));
    }
}

void UBaseDialog::SetSecondTitle(const char* text)
{
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetSecondTitle(text);
    }
}

void UBaseDialog::SetLogoPosi(const UPoint& posi)
{
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetLogoPosi(posi);
    }
}

void UBaseDialog::DeleteTitle()
{
    delete m_pTitle;
    // The other methods test for a null bar, so the dialog goes on working without one.
    // m_bHasTitle stays set, so the next SetTitle creates a new bar.
    m_pTitle = nullptr;
}

void UBaseDialog::LogUI(const char* action)
{
    const UString name = GetUILog();
    UGuiLogger::LogUI(action, !name.IsEmpty() ? name.CStr() : GetTitle());
}

void UBaseDialog::SetCorrespoundingDlg(UBaseDialog* dialog)
{
    // The dialog owns its companion and deletes the old one below; without this test, setting the
    // same one again would delete it and keep a dangling pointer.
    if (dialog == m_pCorrespondingDlg)
    {
        return;
    }
    delete m_pCorrespondingDlg;
    m_pCorrespondingDlg = dialog;
}

void UBaseDialog::SetCorrespondingDlgEnable(bool enable)
{
    if (m_pCorrespondingDlg != nullptr)
    {
        m_pCorrespondingDlg->SetEnable(enable);
    }
    m_bCorrespondingDlgEnable = enable;
}

void UBaseDialog::CreateDefaultCorrespondingDlg()
{
    // The answer is the new companion's address; 0 leaves the dialog without one, and the previous
    // companion is deleted.
    const long long answer = SendSyncMessage(kCompanionCreatorId, kMsgCreateCompanion, 0, AsLParam(this));
    SetCorrespoundingDlg(reinterpret_cast<UBaseDialog*>(static_cast<intptr_t>(answer)));
}

unsigned long UBaseDialog::DoModal()
{
    for (int id : kModalMessages)
    {
        SubscribeMessage(id);
    }
    // No loop runs before the program has set its system state.
    if (SendSyncMessage(kMsgManagerId, kMsgSysState, kSysStateGet, 0) == 0)
    {
        // This early way out skips the clean-up at the end, so the subscriptions made above are
        // taken back here. Nothing else has been set up yet.
        for (int id : kModalMessages)
        {
            UnSubscribeMessage(id);
        }
        m_dwResult = RTN_ID_CANCEL;
        return RTN_ID_CANCEL;
    }
    PopToTop();
    // Must run before the mask request is built, because it appends the ids of the dynamic
    // functions to m_vUnmaskFuncs.
    RegisterDynFuncItems();
    // Points straight into the vector, so the list must not change until the send below has
    // returned.
    UMaskFuncReqParam mask(this, m_vUnmaskFuncs.data(), static_cast<int>(m_vUnmaskFuncs.size()), true);
    SendSyncMessage(kUiCentreId, kMsgMaskFuncs, 0, AsLParam(&mask));
    int switchCount = 0;
    int* switchFuncs =
        UZufGuiDataExchangeCenter::Instance()->GetZufSystemInfo()->GetDialogSwitchFuncs(switchCount, false);
    if (switchCount > 0)
    {
        // The count and the off flag share the WParam: three functions are sent as 0x103. The
        // later send without the flag, plain 3, switches them back.
        SendSyncMessage(kUiCentreId, kMsgSwitchFuncs, static_cast<short>(switchCount | kSwitchOff),
                        AsLParam(switchFuncs));
    }
    PublishMessage(MSG_MODAL_STARTED, 0, GetId());
    CountOpen();
    if (!m_bNeedSoftMenu)
    {
        SendSyncMessage(kMultiButtonManagerId, kMsgResetButtonPanels, 0, 0);
        SendSyncMessage(kMultiButtonManagerId, kMsgButtonSpec, 0, 0);
    }
    LogUI("Dlg Show");
    Show();
    // Taken between Show and the loop; after the loop the time would include all the user's work
    // in the dialog.
    RecordOpenTime();

    // Blocks until the dialog has ended; everything below undoes the preparations above.
    const unsigned long result = ModalMsgLoop();

    Hide();
    LogUI("Dlg Hide");
    UnregisterDynFuncItems();
    for (int id : kModalMessages)
    {
        UnSubscribeMessage(id);
    }
    SendSyncMessage(kSoftKeyboardFactoryId, kMsgHideSoftKeyboard, 0, 0);
    // Must come before the test of the opened number below, which would otherwise still count this
    // dialog.
    CountClose();
    SendSyncMessage(kUiCentreId, kMsgUnmaskFuncs, 0, AsLParam(this));
    // Only the last dialog to close switches the functions back. If A opens B, closing B leaves a
    // count of 1 and they stay off; closing A brings it to 0 and they return.
    if (switchCount > 0 && RudevUrudev::GetOpenedDialogNumber() <= 0)
    {
        SendSyncMessage(kUiCentreId, kMsgSwitchFuncs, static_cast<short>(switchCount), AsLParam(switchFuncs));
    }
    RepaintSystem();
    ReAllocateMouse();
    PublishMessage(MSG_MODAL_ENDED, 0, GetId());
    return result;
}

unsigned long UBaseDialog::ModalMsgLoop()
{
    // Raised before OnInitDialog, so an EndDialog called in there stays in force and is not
    // overwritten.
    m_nLoopState |= kLoopRunning;
    OnInitDialog();
    // Cleared only after OnInitDialog, so a kReqNeedsSoftKeyboard request made during it is still
    // answered as before the loop.
    m_bBeforeLoop = false;
    OperationLog4ShowUp();
    OnBeginInnerMsgLoop();
    // Can live on the stack because the synchronous send returns only when the inner loop is over.
    UDlgInnermsgLoopInfo info(this);
    SendSyncMessage(kMsgManagerId, kMsgInnerLoop, 0, AsLParam(&info));
    OnEndInnerMsgLoop();
    OperationLog4GoAway();
    return m_dwResult;
}

void UBaseDialog::RegisterDynFuncItems()
{
    if (m_vDynFuncItems.Size() == 0)
    {
        return;
    }
    std::vector<int> ids;
    for (int i = 0; i < m_vDynFuncItems.Size(); ++i)
    {
        const UFuncItem item = m_vDynFuncItems[i];
        // A wrong destination is only reported; the item is still subscribed and registered.
        if (item.GetDestId() != ID_MSG_SUBSCRIBER)
        {
            UException::Assert("ID_MSG_SUBSCRIBER==temp.GetDestId()", "", __FILE__, __LINE__);
        }
        SubscribeMessage(item.GetMsgIn());
        ids.push_back(item.GetFuncId());
    }
    ModifyUnmaskFuncs(ids.data(), static_cast<int>(ids.size()), true);
    UFuncLibrary::GetInstance()->InsertDynFuncitems(m_vDynFuncItems);
}

void UBaseDialog::UnregisterDynFuncItems()
{
    for (int i = 0; i < m_vDynFuncItems.Size(); ++i)
    {
        UnSubscribeMessage(m_vDynFuncItems[i].GetMsgIn());
    }
    if (m_vDynFuncItems.Size() > 0)
    {
        UFuncLibrary::GetInstance()->RemoveDynFuncitems(m_vDynFuncItems);
    }
    // The items last for one modal run; a dialog run again needs AddDynFuncItems before the next
    // DoModal.
    m_vDynFuncItems.Clear();
}

void UBaseDialog::CountOpen()
{
    RudevUrudev::SetOpenedDialogNumber(RudevUrudev::GetOpenedDialogNumber() + 1);
    const UGraphObject* screen = GetScreen();
    // Remembers which screen counter was raised, because ResetParent may move the dialog to
    // another screen before CountClose. A dialog on neither screen raises only the total.
    m_CountedScreen = CountedScreen::None;
    if (screen != nullptr && screen == RudevUrudev::GetScreen())
    {
        ++s_nOpenedScreenDialogNumber;
        m_CountedScreen = CountedScreen::Main;
    }
    else if (screen != nullptr && screen == RudevUrudev::GetSecondScreen())
    {
        ++s_nOpenedSecondScreenDialogNumber;
        m_CountedScreen = CountedScreen::Second;
    }
}

void UBaseDialog::CountClose()
{
    RudevUrudev::SetOpenedDialogNumber(RudevUrudev::GetOpenedDialogNumber() - 1);
    // The counter raised at the start, wherever the dialog is now.
    if (m_CountedScreen == CountedScreen::Main)
    {
        --s_nOpenedScreenDialogNumber;
    }
    else if (m_CountedScreen == CountedScreen::Second)
    {
        --s_nOpenedSecondScreenDialogNumber;
    }
    m_CountedScreen = CountedScreen::None;
}

void UBaseDialog::ResetOpenTimeRecord()
{
    // The next record looks the path up again and starts its file anew.
    s_bFirstOpenRecord = true;
    s_bOpenRecordPathRead = false;
    s_OpenRecordPath.clear();
}

void UBaseDialog::RecordOpenTime()
{
    DialogOpenTimer().StopT();
    const uint32_t ms = DialogOpenTimer().Now().ToMillisecond();
    if (!s_bOpenRecordPathRead)
    {
        const char* location = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("RecordOfOpenDlgTime", true);
        s_OpenRecordPath = location != nullptr ? location : "";
        // Set even when no location was found, so a missing setting is looked up once and then
        // skips every later record.
        s_bOpenRecordPathRead = true;
    }
    if (s_OpenRecordPath.empty())
    {
        return;
    }
    // The first record of the process empties the file; later ones append
    // to it only when it still exists.
    std::FILE* file = std::fopen(s_OpenRecordPath.c_str(), s_bFirstOpenRecord ? "w+" : "r+");
    if (file == nullptr)
    {
        return;
    }
    // Cleared only after a successful open, so a failed first attempt leaves the next one to start
    // the file anew.
    s_bFirstOpenRecord = false;
    // "r+" opens at the start of the file, where a new line would overwrite old ones. The append
    // mode is no substitute, as it would create a missing file.
    std::fseek(file, 0, SEEK_END);
    // A dialog without a title writes no line, though its record has already opened, and the first
    // time emptied, the file.
    if (const char* caption = GetTitle(); caption != nullptr && caption[0] != '\0')
    {
        std::fprintf(file, "%s : %d \n", caption, static_cast<int>(ms));
    }
    std::fclose(file);
}

void UBaseDialog::EndDialog(unsigned long result)
{
    // Only marks the loop as finished; DoModal hides the dialog once the loop has returned. If
    // this is called more than once, the last result counts.
    m_nLoopState &= ~kLoopRunning;
    m_dwResult = result;
}

void UBaseDialog::MarkLoopRunning()
{
    m_nLoopState |= kLoopRunning;
}

void UBaseDialog::OnOK()
{
    EndDialog(RTN_ID_OK);
}

void UBaseDialog::OnCancel()
{
    EndDialog(RTN_ID_CANCEL);
}

void UBaseDialog::OnQuitMsgLoop()
{
    OnCancel();
}

bool UBaseDialog::ExitMsgLoop()
{
    return (m_nLoopState & kLoopRunning) == 0;
}

bool UBaseDialog::FilterMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return false;
    }
    if (msg->Message == kMsgSystemReset)
    {
        OnCancel();
        // The reset itself runs once every loop has unwound: an outer
        // dialog's loop takes and re-posts it again.
        PostMessage(ID_ALL_OBJ, msg->Message, msg->WParam, msg->LParam);
        return true;
    }
    // Ends this dialog only: unlike the system reset, the message is not posted again for outer
    // dialogs.
    if (msg->Message == kMsgClose)
    {
        OnCancel();
        return true;
    }
    return false;
}

void UBaseDialog::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case kMsgClose: OnCancel(); return;
    case kMsgEscape:
        OnCancel();
        MessageBeHandled(msg);
        return;
    case kMsgPowerOff:
        OnCancel();
        msg->Result = 1;
        msg->Count = 1;
        USysLog::Instance()->Error("zuvavir.operation",
                                   UStrLogItem("%s", "UBaseDialog MSG_POWEROFF p_msg->Result = 1;"));
        return;
    case kMsgTouchpadOk:
        OnTouchpadOK(msg);
        MessageBeHandled(msg);
        return;
    // The keyboard's height is in the low 32 bits of LParam.
    case kMsgKeyboardShown: OnSoftKeyboardShown(static_cast<int>(msg->LParam & 0xFFFFFFFFLL)); return;
    case kMsgKeyboardHidden: OnSoftKeyboardHidden(); return;
    default: UWidget::HandleSyncMessage(msg); return;
    }
}

void UBaseDialog::OnSoftKeyboardShown(int keyboardHeight)
{
    // Only a dialog with a scrolling content area makes room for the
    // keyboard.
    if (keyboardHeight < 1 || m_pAreaView == nullptr)
    {
        return;
    }
    UPoint relative;
    GetRelativePosi(relative);
    // The place is stored only at the first message. A second one, say for a keyboard of another
    // height, finds the dialog already lifted and must not replace the original place.
    if (!m_bKeyboardMoved)
    {
        m_nStoredX = relative.GetX();
        m_nStoredY = relative.GetY();
        m_nStoredWidth = GetWidth();
        m_nStoredHeight = GetHeight();
        m_bKeyboardMoved = true;
    }
    const UGraphObject* screen = GetScreen();
    UGraphObject* focus = GetFocusChild(true);
    if (screen == nullptr || focus == nullptr)
    {
        return;
    }
    // The keyboard covers the bottom of the screen: lift the dialog by what
    // the focused child reaches into it, never above the screen's top.
    const int keyboardTop = screen->GetHeight() - keyboardHeight;
    const URect& bounds = focus->GetBoundRect();
    // On a screen 1000 high, a keyboard of 300 starts at 700. A child from 680 with a height of 50
    // ends at 730, so the overlap is 30 and a dialog at y 100 goes to 70.
    const int overlap = bounds.Top() + bounds.Height() - keyboardTop;
    if (overlap <= 0)
    {
        return;
    }
    // Never above the screen's top: the parent may sit lower than it.
    const int parentTop = GetPosi()->GetY() - relative.GetY();
    // The limit is in the parent's coordinates: with the parent 40 below the screen's top, -40 is
    // the highest y. A dialog at 20 with an overlap of 80 would go to -60 and is held at -40.
    const int y = std::max(-parentTop, relative.GetY() - overlap);
    SetPosi(relative.GetX(), static_cast<short>(y));
}

void UBaseDialog::OnSoftKeyboardHidden()
{
    // Without a stored place there is nothing to restore, so a hidden message with no shown one
    // before it changes nothing.
    if (m_pAreaView == nullptr || !m_bKeyboardMoved)
    {
        return;
    }
    m_bKeyboardMoved = false;
    SetPosi(m_nStoredX, m_nStoredY);
    SetWidth(m_nStoredWidth);
    SetHeight(m_nStoredHeight);
}

void UBaseDialog::OnTouchpadCancel()
{
    if (UGraphObject* focus = GetFocus(); focus != nullptr)
    {
        // The focused child gives up the focus before the dialog is cancelled, so it is no longer
        // being edited when the loop ends.
        focus->AbandonFocus();
    }
    OnCancel();
}

void UBaseDialog::OnTouchpadOK(UMessage* msg)
{
    // WParam 1 comes from pressing the OK button away from the main screen and only takes the
    // focus from the child; other values close the dialog with OK.
    if (msg->WParam != 1)
    {
        OnOK();
        return;
    }
    if (UGraphObject* focus = GetFocus(); focus != nullptr)
    {
        focus->AbandonFocus();
    }
}

void UBaseDialog::HandleMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case kMsgEscape: OnCancel(); return;
    // These two are taken and dropped, so UObject's handler never sees them.
    case 0x100100D:
    case 0x1001109: return;
    default: UObject::HandleMessage(msg); return;
    }
}

void UBaseDialog::HandleChildMessage(UChildMessage* mail)
{
    // OnHandlerChildMsg sees the mail first; what it takes, even a click on OK or Cancel, does not
    // end the dialog here.
    if (mail == nullptr || OnHandlerChildMsg(mail))
    {
        return;
    }
    if (mail->Message == kMailButtonClicked)
    {
        // Buttons are told apart by child id alone. The click mailed for plain Enter passes here
        // too, so a default button with the OK id closes the dialog, while a click from any other
        // id ends here without effect.
        if (mail->ChildId == static_cast<int>(RTN_ID_OK))
        {
            OnOK();
        }
        else if (mail->ChildId == static_cast<int>(RTN_ID_CANCEL))
        {
            OnCancel();
        }
        return;
    }
    UWidget::HandleChildMessage(mail);
}
