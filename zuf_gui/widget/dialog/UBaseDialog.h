#pragma once

#include "UFuncItemVec.h"
#include "UPoint.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAutoSizeArea;
class UButton;
class UCtrlAbstractFactory;
class UDialogTitle;
class UMouseResApplicant;
class UMultiButtonResApplicant;
class UMultiEncoderResApplicant;

// The base of every dialog: a widget with an optional title bar, a control
// factory for its controls and the hooks its modal loop calls as the loop
// starts and ends.
class ZUF_GUI_EXPORT UBaseDialog : public UWidget
{
public:
    static constexpr unsigned long RTN_ID_OK = 0x1004001;
    static constexpr unsigned long RTN_ID_CANCEL = 0x1004002;

    UBaseDialog(UObject* parent, int id, short x, short y, short width, short height,
                UCtrlAbstractFactory* factory = nullptr, bool hasTitle = true);
    // A dialog under the system layer.
    UBaseDialog(int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory, bool hasTitle);
    ~UBaseDialog() override;

    // Published when a dialog has become visible (lParam: the dialog), as a
    // modal run starts (lParam: the dialog's id) and as it ends.
    static constexpr int MSG_DIALOG_SHOWN = 0x1000051;
    static constexpr int MSG_MODAL_STARTED = 0x1000052;
    static constexpr int MSG_MODAL_ENDED = 0x1000053;

    // Places the title, shows the dialog and, once it is visible, applies
    // its help text, shows the companion, takes the mouse (and on the main
    // screen the multi-function encoder), takes the focus and publishes
    // MSG_DIALOG_SHOWN.
    void Show() override;
    // Gives back what Show took, passes the focus on and hides the
    // companion.
    void Hide() override;
    void SetWidth(short width) override;
    void SetHeight(short height) override;
    // Moving to another screen changes the mouse manager the dialog asks.
    void ResetParent(UObjectData* parent) override;
    bool CanReceiveMouseButton(UMessage*) override { return IsVisible(); }
    bool CanReceiveMouseMove(short, short) override { return IsVisible(); }

    // Colours the title bar (when there is one) and, without a focused
    // child, puts the focus on the default button.
    void ReceiveFocus(int reason) override;
    void LoseFocus() override;
    // Enter presses the default button; other keys go to the focused child;
    // without one, Tab and the arrows are consumed.
    void ProcessCharMsg(UMessage* msg) override;
    void OnReqTab(UChildMessage* request) override;
    void OnReqShiftTab(UChildMessage* request) override;
    void OnReqCaptureFocus(UChildMessage* request) override;
    void HandleChildRequest(UChildMessage* request) override;
    void LogUI(const char* action) override;

    // A scrolling content area that follows the dialog's size and makes room
    // for the on-screen keyboard; not owned.
    void SetAreaView(UAutoSizeArea* area) override { m_pAreaView = area; }
    UAutoSizeArea* GetAreaView() const { return m_pAreaView; }

    void SetDefaultButton(UButton* button);
    UGraphObject* GetDefaultButton() const { return m_pDefaultButton; }
    void SetFirstFocusChild(UGraphObject* child) { m_pFirstFocusChild = child; }
    void SetFirstFocusNeedSoftKeyBoard(bool need) { m_bFirstFocusNeedSoftKeyBoard = need; }
    // The cursor goes to the item's centre when the dialog shows (at once
    // when it is visible).
    void MoveCursorToItemCenter(UGraphObject* item);
    // An absolute cursor position for when the dialog shows.
    void SetDefaultCursorPosi(int x, int y);
    int GetCursorOffsetX() const { return m_nCursorOffsetX; }
    int GetCursorOffsetY() const { return m_nCursorOffsetY; }
    // The help bar shows a copy of the text while the dialog is visible.
    void SetHelpInfo(const char* text);
    const char* GetHelpInfo() const { return m_pHelpInfo; }
    void SetSecondTitle(const char* text);
    void SetLogoPosi(const UPoint& posi);
    void SetCanBeShowTranslucentBg(bool can) { m_bCanBeShowTranslucentBg = can; }
    bool CanBeShowTranslucentBg() const { return m_bCanBeShowTranslucentBg; }
    void SetAutoScroll(bool autoScroll) { m_bAutoScroll = autoScroll; }

    // A companion shown, hidden and enabled with the dialog; owned.
    void SetCorrespoundingDlg(UBaseDialog* dialog);
    UBaseDialog* GetCorrespoundingDlg() const { return m_pCorrespondingDlg; }
    UBaseDialog* GetCorrespondingDlg() const { return m_pCorrespondingDlg; }
    void SetCorrespondingDlgEnable(bool enable);
    void SetNeedCorrespoundingDlg(bool) {}
    // Asks the default companion creator; nobody answering leaves none.
    virtual void CreateDefaultCorrespondingDlg();
    virtual void InitDefaultCorrespondingDlg() {}
    // Runs the dialog modally: publishes MSG_MODAL_STARTED, shows it, runs a
    // nested message loop until OnOK, OnCancel or EndDialog ends it, hides
    // it and returns the result. Before the program has set its system
    // state no loop can run: the dialog is not shown and the result is
    // RTN_ID_CANCEL.
    virtual unsigned long DoModal();
    virtual void OnOK();
    virtual void OnCancel();
    // The program quit under the modal loop.
    virtual void OnQuitMsgLoop();
    // True once the dialog has ended (or while it does not run).
    virtual bool ExitMsgLoop();
    // Sees each message of the modal loop; true consumes it. The base takes
    // the system reset (cancels, then re-posts it to the whole tree so it runs
    // once the loops have unwound) and the close message (cancels).
    virtual bool FilterMessage(UMessage* msg);
    // Escape, touch-pad OK and power off reach only the topmost dialog (they
    // are marked handled); close cancels every open dialog it reaches.
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    // The OK and Cancel buttons' clicks end the dialog.
    void HandleChildMessage(UChildMessage* mail) override;
    unsigned long GetResult() const { return m_dwResult; }

    int GetType() const override { return 13; }
    // A dialog answers its own flag, which starts false.
    bool NeedReverseColorStoreage() override;

    // Called by the modal loop as it starts and as it ends; the base does
    // nothing.
    virtual void OnBeginInnerMsgLoop() {}
    virtual void OnEndInnerMsgLoop() {}

    // At least as wide as the screen and at least as high as the screen
    // less the footer.
    bool IsFullScreenDialog();
    bool HasTitle() const { return m_bHasTitle; }
    UCtrlAbstractFactory* GetFactory() const { return m_pFactory; }
    // Whether a voice-control processor is made when the dialog opens;
    // starts from the layout key.
    bool GetActivateVoiceControlFunction() const { return m_bActivateVoiceControl; }
    void SetActivateVoiceControlFunction(bool activate) { m_bActivateVoiceControl = activate; }

    // The functions that stay available while the dialog runs: append adds
    // the ids behind the current list, otherwise they replace it.
    void ModifyUnmaskFuncs(const int* ids, int count, bool append);
    // Removes every given id from the available list (order kept).
    void MaskedFuncs(const int* ids, int count);
    const int* GetUnmaskFuncs() const { return m_vUnmaskFuncs.data(); }
    int GetUnmaskFuncNum() const { return static_cast<int>(m_vUnmaskFuncs.size()); }
    // Copies the system's dialog-unmasked list.
    virtual void InitUnmaskFunctions();
    // The function items the dialog registers while it runs.
    void AddDynFuncItems(const UFuncItemVec& items);
    void DeleteDynFuncItems(const UFuncItemVec& items);
    void DeleteDynFuncItems();
    const UFuncItemVec& GetDynFuncItems() const { return m_vDynFuncItems; }

    // Places the dialog on its screen (or the screen's moving scope): 0 top
    // left, 1 top right, 2 centred, 3 bottom left, 4 bottom right.
    void AutoReposi(int align, bool wholeScreen);

    // A non-null text becomes the caption of the dialog and of its title bar
    // (made first when the dialog has one and it is missing).
    virtual void SetTitle(const char* text);
    // The title bar's caption, or null without a title bar.
    const char* GetTitle();
    int GetTitleHeight() const;
    UDialogTitle* GetTitleBar() const { return m_pTitle; }

    // Open modal dialogs on the main and on the second screen (the total is
    // RudevUrudev::GetOpenedDialogNumber).
    static int GetOpenedScreenDialogNumber() { return s_nOpenedScreenDialogNumber; }
    static int GetOpenedSecondScreenDialogNumber() { return s_nOpenedSecondScreenDialogNumber; }
    // The opening-time file is looked up once and started anew by the first
    // record of the process; this forgets both (for a new configuration).
    static void ResetOpenTimeRecord();

    // False: the multi-function button panels are reset as the dialog
    // opens.
    void SetNeedSoftMenu(bool need) { m_bNeedSoftMenu = need; }

protected:
    bool NeedSoftMenu() const { return m_bNeedSoftMenu; }
    // Ends the modal loop with the result.
    void EndDialog(unsigned long result);
    // For dialogs shown without a modal loop: marks the loop as running, so
    // that ExitMsgLoop turns true only once OnOK, OnCancel or EndDialog
    // ended it.
    void MarkLoopRunning();
    // Runs the nested loop and answers the result.
    unsigned long ModalMsgLoop();
    // Called as the loop starts and as it ends; the base does nothing.
    virtual void OperationLog4ShowUp() {}
    virtual void OperationLog4GoAway() {}
    // Called as the loop starts: places the cursor.
    virtual void OnInitDialog();
    void DeleteTitle();
    void SetDialogTitleHeight(int height) { m_nDialogTitleHeight = height; }

private:
    // Which screen counter a run raised, so it lowers the same one even when
    // the dialog moved to another screen meanwhile.
    enum class CountedScreen
    {
        None,
        Main,
        Second
    };
    void InitDialog();
    void CreateDialogTitle();
    void RegisterDynFuncItems();
    void UnregisterDynFuncItems();
    void CountOpen();
    void CountClose();
    void RecordOpenTime();
    void OnTouchpadOK(UMessage* msg);
    void OnTouchpadCancel();
    // With an area view: lifts the dialog so its focused child stays above
    // a keyboard of the given height, and puts it back exactly.
    void OnSoftKeyboardShown(int keyboardHeight);
    void OnSoftKeyboardHidden();
    void ReAllocateCursor();
    void OnTitlePressed();
    void SetTitleColour(const char* role);
    // The child the focus walk lands on from the current focus, or null.
    UGraphObject* WalkFocus(bool forward);

    static int s_nOpenedScreenDialogNumber;
    static int s_nOpenedSecondScreenDialogNumber;

    // Bit 0: the modal loop is to keep running.
    int32_t m_nLoopState = 0;
    unsigned long m_dwResult = 0;
    UCtrlAbstractFactory* m_pFactory;
    bool m_bActivateVoiceControl;
    bool m_bHasTitle;
    UMouseResApplicant* m_pMouseApp = nullptr;
    UMultiEncoderResApplicant* m_pMultiEncoderApp = nullptr;
    UMultiButtonResApplicant* m_pMultiButtonApp = nullptr;
    UGraphObject* m_pFirstFocusChild = nullptr;
    UGraphObject* m_pDefaultButton = nullptr;
    UBaseDialog* m_pCorrespondingDlg = nullptr;
    bool m_bCorrespondingDlgEnable = true;
    bool m_bFirstFocusNeedSoftKeyBoard = false;
    bool m_bAutoScroll = false;
    bool m_bCanBeShowTranslucentBg = false;
    char* m_pHelpInfo = nullptr;
    int m_nCursorOffsetX = -1;
    int m_nCursorOffsetY = -1;
    UDialogTitle* m_pTitle = nullptr;
    UAutoSizeArea* m_pAreaView = nullptr;
    // The dialog's place and size before the on-screen keyboard moved it.
    bool m_bKeyboardMoved = false;
    short m_nStoredX = 0;
    short m_nStoredY = 0;
    short m_nStoredWidth = 0;
    short m_nStoredHeight = 0;
    int m_nDialogTitleHeight = 0;
    std::vector<int> m_vUnmaskFuncs;
    UFuncItemVec m_vDynFuncItems;
    bool m_bBeforeLoop = true;
    bool m_bNeedSoftMenu = true;
    CountedScreen m_CountedScreen = CountedScreen::None;
};
