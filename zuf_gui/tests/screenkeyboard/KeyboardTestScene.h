#pragma once

// The scene of the on-screen keyboard tests: the touch-panel scene with
// recorders at the focus manager (0x1001008, answering 1 character taken
// for each key it gets), the Caps Lock holder (0x1000004), the keyboard
// factory (0x1001050) and the input-method manager (0x1001003), the touch
// screen's size in the layout information, the keyboard sound on and the
// assertions recorded; a skin folder for the icons a test needs.

#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "ScopedScreenSizes.h"
#include "SkinIconFolder.h"
#include "TouchPadTestSupport.h"

#include "RudevUrudev.h"
#include "UMail.h"
#include "UMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace keyboardtest
{
constexpr int kFocusManagerId = 0x1001008;
constexpr int kCapsHolderId = 0x1000004;
constexpr int kFactoryId = 0x1001050;
constexpr int kImeManagerId = 0x1001003;
constexpr int kKeyCharMsg = 0x1000003;
constexpr int kInputStringMsg = 0x100101E;
constexpr int kCapsMsg = 0x1001080;
constexpr int kButtonClickedMail = 0x1002004;

using IconFolder = SkinIconFolder;

// The focus manager of the tests: notes every message and copies the text
// of each input string, which lives only during the send.
class FocusRecorder : public IdRecorder
{
public:
    struct Sent
    {
        int message;
        short wParam;
        long long lParam;
        std::string text;
    };

    FocusRecorder() : IdRecorder(kFocusManagerId, 1) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        std::string text;
        if (msg->Message == kInputStringMsg && msg->LParam != 0)
            text = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
        sent.push_back({msg->Message, msg->WParam, msg->LParam, text});
        IdRecorder::HandleSyncMessage(msg);
        if (onMessage)
            onMessage(*msg);
    }
    // What the widget with focus was given, as text: key codes below 128 as
    // their characters, others as "<n>", input strings as they are.
    std::string Typed() const
    {
        std::string out;
        for (const Sent& s : sent)
        {
            if (s.message == kInputStringMsg)
                out += s.text;
            else if (s.message == kKeyCharMsg && s.lParam >= 32 && s.lParam < 127)
                out += static_cast<char>(s.lParam);
            else if (s.message == kKeyCharMsg)
                out += "<" + std::to_string(s.lParam) + ">";
        }
        return out;
    }

    std::vector<Sent> sent;
    std::function<void(const UMessage&)> onMessage;
};

// The messages posted into the mailbox since it was last emptied, taken
// out of it, oldest first.
struct PostedMail
{
    int receiver;
    int message;
    short wParam;
};
inline std::vector<PostedMail> TakePosted()
{
    std::vector<PostedMail> posted;
    UMessage msg{};
    while (UMail::TheMailBox.Get(msg))
        posted.push_back({static_cast<int>(msg.Receiver), msg.Message, msg.WParam});
    return posted;
}

class KeyboardScene : public touchtest::TouchPadScene
{
protected:
    static constexpr short kSecondW = 1600, kSecondH = 400;

    void SetUp() override
    {
        touchtest::TouchPadScene::SetUp();
        m_bSavedSound = RudevUrudev::s_bIsKeyboardSound;
        RudevUrudev::s_bIsKeyboardSound = true;
        m_nSavedLanguage = RudevUrudev::GetLocalLanguage();
        focus = std::make_unique<FocusRecorder>();
        caps = std::make_unique<IdRecorder>(kCapsHolderId);
        factory = std::make_unique<IdRecorder>(kFactoryId);
    }
    void TearDown() override
    {
        factory.reset();
        caps.reset();
        focus.reset();
        RudevUrudev::SetLocalLanguage(m_nSavedLanguage);
        RudevUrudev::s_bIsKeyboardSound = m_bSavedSound;
        touchtest::TouchPadScene::TearDown();
    }

    ScopedScreenSizes sizes{kMainW, kMainH, kSecondW, kSecondH};
    ScopedAssertRecorder asserts;
    std::unique_ptr<FocusRecorder> focus;
    std::unique_ptr<IdRecorder> caps;
    std::unique_ptr<IdRecorder> factory;

private:
    bool m_bSavedSound = false;
    int m_nSavedLanguage = 0;
};
} // namespace keyboardtest
