/*
 * Lays out the console's controls and supplies the prompt, input and output steps that the base
 * class's line reading calls. A read sets the prompt and puts the browse position behind the
 * newest history line; when it ends with OK, the typed text is copied, echoed and stored. Output
 * is split into lines for the result box and empties the input line. Keys, button clicks and
 * keyboard notices arrive through three separate handlers, each passing on what it does not use.
 */
#include "UVirtualConsole.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UConsoleHistory.h"
#include "UCtrlAbstractFactory.h"
#include "UEditBox.h"
#include "UEditText.h"
#include "UException.h"
#include "ULabel.h"
#include "UMessage.h"
#include "UPoint.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstring>
#include <string>
#include <utility>

namespace
{
constexpr int kMailButtonClicked = 0x1002004;
constexpr short kRowHeight = 20;
constexpr short kButtonWidth = 50;
} // namespace

UVirtualConsole::UVirtualConsole(int id, short x, short y, short width, short height)
    : UGUIConsole(id, x, y, width, height), mCommandHistory(new UConsoleHistory)
{
    // Without a factory the control pointers stay null. The asserts below report that, and the
    // other methods test a control before using it.
    UCtrlAbstractFactory* factory = GetFactory();
    if (factory != nullptr)
    {
        mPromptCtrl = factory->CreateLabel(this, 0, 2, 2, static_cast<short>(width - 104), kRowHeight);
        // The buttons fill the right end of the top row: at width 400, Clear spans 296 to 346 and
        // Exit 346 to 396, leaving a margin of 4.
        UButton* clear = factory->CreateButton(this, ID_CLEAR, static_cast<short>(width - 104), 2, kButtonWidth,
                                               kRowHeight);
        UButton* exit = factory->CreateButton(this, ID_EXIT, static_cast<short>(width - 54), 2, kButtonWidth,
                                              kRowHeight);
        for (auto [button, caption] : {std::pair{clear, "Clear"}, std::pair{exit, "Exit"}})
        {
            if (button == nullptr)
                continue;
            button->SetCaption(caption);
            // The buttons and the result box refuse the focus, so that using them does not take it
            // from the input line.
            button->SetFocusEnable(false);
        }
        mInputCtrl = factory->CreateEditText(this, 0, 2, 24, static_cast<short>(width - 4), kRowHeight);
        // The real height is read back, since the control need not have the height asked for; the
        // result box is placed by it.
        const short inputHeight = mInputCtrl != nullptr ? mInputCtrl->GetHeight() : kRowHeight;
        // With an input height of 20 and a console height of 300, the box starts at 46, which is 2
        // below the input line, and is 252 high, ending at 298.
        mResultCtrl = factory->CreateEditBox(this, 0, 2, static_cast<short>(inputHeight + 26),
                                             static_cast<short>(width - 4),
                                             static_cast<short>(height - inputHeight - 28));
        if (mResultCtrl != nullptr)
        {
            mResultCtrl->LimitLines(kResultLines);
            mResultCtrl->SetReadOnly(true);
            mResultCtrl->SetFocusEnable(false);
        }
    }
    ZUF_ASSERT(mCommandHistory);
    ZUF_ASSERT(mPromptCtrl);
    ZUF_ASSERT(mInputCtrl);
    SubscribeMessage(MSG_KEYBOARD_SHOWN);
    SubscribeMessage(MSG_KEYBOARD_HIDDEN);
}

UVirtualConsole::~UVirtualConsole()
{
    UnSubscribeMessage(MSG_KEYBOARD_SHOWN);
    UnSubscribeMessage(MSG_KEYBOARD_HIDDEN);
    delete mCommandHistory;
}

void UVirtualConsole::DoPrompt(const char* prompt)
{
    if (mPromptCtrl != nullptr)
    {
        mPromptCtrl->SetCaption(prompt != nullptr ? prompt : "");
        mPromptCtrl->Repaint();
    }
    // One past the newest line, so the first Up key shows that line. Browsing within a read moves
    // this position, and the next prompt resets it.
    mBrowsePos = mCommandHistory->Size();
}

const char* UVirtualConsole::DoGetInput()
{
    const char* typed = mInputCtrl != nullptr ? mInputCtrl->GetCaption() : nullptr;
    // The copy keeps the answer valid when the control's caption changes; a missing control or
    // caption gives an empty line, not null.
    mInput = typed != nullptr ? typed : "";
    if (mResultCtrl != nullptr)
    {
        AppendResultLine(mInput.c_str());
        mResultCtrl->Repaint();
    }
    // Every line is kept, empty and repeated ones too. The browse position is left alone until the
    // next prompt.
    mCommandHistory->Add(mInput.c_str());
    return mInput.c_str();
}

void UVirtualConsole::DoUpdate(const char* text)
{
    if (mResultCtrl != nullptr && text != nullptr)
    {
        // One line per piece: the box itself would also split at line
        // feeds, but refuses a whole text that does not fit its line limit.
        const char* start = text;
        // "a\nb" appends "a" in the loop and "b" after it; text without a line feed skips the loop
        // and is appended whole.
        for (const char* feed = std::strchr(start, '\n'); feed != nullptr; feed = std::strchr(start, '\n'))
        {
            AppendResultLine(std::string(start, feed).c_str());
            start = feed + 1;
        }
        AppendResultLine(start);
        mResultCtrl->Repaint();
    }
    // Runs for null text and without a result box too, so each update leaves the input line empty.
    ShowInInput("");
}

// Callers must have checked that the result box exists.
void UVirtualConsole::AppendResultLine(const char* line)
{
    // The box refuses a line over its limit: a full box lets its oldest
    // line scroll away instead, so that the newest answers always show. An
    // empty last line takes the next line in its place and needs no room.
    const int count = mResultCtrl->GetLineCount();
    const char* last = count > 0 ? mResultCtrl->GetLine(count - 1) : nullptr;
    if (count >= kResultLines && last != nullptr && last[0] != '\0')
        mResultCtrl->DeleteLine(0);
    mResultCtrl->AppendLine(line);
}

void UVirtualConsole::ShowInInput(const char* text)
{
    if (mInputCtrl == nullptr)
        return;
    mInputCtrl->SetCaption(text);
    mInputCtrl->Repaint();
}

bool UVirtualConsole::FilterMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_KEY)
    {
        // Only the key code is compared, so the modifier does not matter. Returning true here
        // keeps both keys from the base console's handling.
        if (KeyCode(msg) == KEY_UP)
        {
            BrowseUp();
            return true;
        }
        if (KeyCode(msg) == KEY_DOWN)
        {
            BrowseDown();
            return true;
        }
    }
    return UGUIConsole::FilterMessage(msg);
}

void UVirtualConsole::BrowseUp()
{
    // With three lines the position goes 3, 2, 1, 0 and then stays at 0, leaving the oldest line
    // on show. An empty history stays at 0 and the input line is untouched.
    if (--mBrowsePos < 0)
    {
        mBrowsePos = 0;
        return;
    }
    ShowInInput(mCommandHistory->At(mBrowsePos));
}

void UVirtualConsole::BrowseDown()
{
    // Stepping past the newest line empties the input line and parks the position at the history
    // size: with three lines, 2 becomes 3, and further presses stay at 3.
    if (++mBrowsePos < mCommandHistory->Size())
    {
        ShowInInput(mCommandHistory->At(mBrowsePos));
        return;
    }
    ShowInInput("");
    mBrowsePos = mCommandHistory->Size();
}

void UVirtualConsole::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == kMailButtonClicked)
    {
        if (mail->ChildId == ID_EXIT)
        {
            // Ends the modal loop without OK, so ReadLine returns null and the typed text is
            // neither echoed nor stored.
            OnCancel();
            return;
        }
        if (mail->ChildId == ID_CLEAR)
        {
            // Only the result box is emptied; the history and the input line stay.
            if (mResultCtrl != nullptr)
                mResultCtrl->Clear();
            return;
        }
    }
    UGUIConsole::HandleChildMessage(mail);
}

void UVirtualConsole::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_KEYBOARD_SHOWN)
    {
        // The keyboard height is in the low 32 bits of the parameter.
        OnKeyboardShown(static_cast<int>(msg->LParam & 0xFFFFFFFFLL));
        return;
    }
    if (msg != nullptr && msg->Message == MSG_KEYBOARD_HIDDEN)
    {
        OnKeyboardHidden();
        return;
    }
    UGUIConsole::HandleSyncMessage(msg);
}

void UVirtualConsole::OnKeyboardShown(int keyboardHeight)
{
    // A notice without a usable height neither moves the console nor marks it as moved.
    if (keyboardHeight <= 0)
        return;
    UPoint relative;
    GetRelativePosi(relative);
    // A second keyboard (another height) moves the console again but keeps
    // the place from before the first.
    if (!mKeyboardMoved)
    {
        mSavedY = relative.GetY();
        mKeyboardMoved = true;
    }
    const int screenHeight = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenHeight();
    // On a screen 768 high with a keyboard of 300, a console 200 high goes to y = 268, so its
    // lower edge is at 468, where the keyboard begins. The horizontal position is kept.
    SetPosi(relative.GetX(), static_cast<short>(screenHeight - keyboardHeight - GetHeight()));
}

void UVirtualConsole::OnKeyboardHidden()
{
    // A hide notice without a move before it has no saved position to restore.
    if (!mKeyboardMoved)
        return;
    UPoint relative;
    GetRelativePosi(relative);
    // Only the vertical position is restored; the horizontal one is read afresh, so a sideways
    // move made meanwhile survives.
    SetPosi(relative.GetX(), mSavedY);
    mKeyboardMoved = false;
}
