// The common dialog manager: made by the system layer at the creator's id;
// the notice boxes with their icons and titles, centred and freeing the
// description handed over; the confirmation boxes answering their buttons.

#include "CommonBoxTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UCommonDlgManager.h"
#include "UConfirmExDlg.h"
#include "UMessageBoxSizeAdaptor.h"
#include "USysLayer.h"
#include "ZufBoxInfo.h"
#include "ZufBoxInfoEx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Turns a description's address into the integer a message parameter carries. No ownership goes
// with it: who frees the description depends on the message, as the two box tests below show.
long long DescriptionParam(const void* description)
{
    // The step through intptr_t gives an integer as wide as a pointer before it is widened to long
    // long, so the address survives on 32-bit and 64-bit builds alike.
    return static_cast<long long>(reinterpret_cast<intptr_t>(description));
}

// The first two buttons of the three-button box. Its third button answers with kCancelButton, the
// same id the two-button box uses.
constexpr int kYesButton = 0x100402C;
constexpr int kNoButton = 0x100402D;
} // namespace

TEST_F(CommonBoxTest, TheSystemLayerMakesTheManagerAtTheCreatorsId)
{
    // The fixture has already created the layers and shown the system layer, so the manager must
    // exist by now without any request having been sent.
    auto* layer = dynamic_cast<USysLayer*>(m_Main.GetSysLayer());
    ASSERT_NE(layer, nullptr);
    UCommonDlgManager* manager = layer->GetCommonDlgManager();
    ASSERT_NE(manager, nullptr);
    // The lookup by id has to end at this very object, because the tests below address their
    // requests to the id and never to the manager's pointer.
    EXPECT_EQ(UObject::GetDestObj(RudevUrudev::GetCommonDlgCreaterId()), static_cast<UObject*>(manager));
    EXPECT_EQ(static_cast<UObject*>(manager->Parent()), static_cast<UObject*>(layer));
}

TEST_F(CommonBoxTest, NoticeBoxesShowTheirIconAndTitleCentredAndFreeTheirDescription)
{
    // For a message box wParam picks the icon, 1 for message and 0 for warning, and the title is
    // the description's own. An error box ignores wParam and shows "Error" in place of the "Note"
    // handed over.
    const struct
    {
        int message;
        short wParam;
        const char* icon;
        const char* title;
    } cases[] = {{UCommonDlgManager::MSG_MESSAGE_BOX, 1, "message", "Note"},
                 {UCommonDlgManager::MSG_MESSAGE_BOX, 0, "warning", "Note"},
                 {UCommonDlgManager::MSG_ERROR_BOX, 0, "error", "Error"},
                 {UCommonDlgManager::MSG_ERROR_BOX, 1, "error", "Error"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.icon) + " " + std::to_string(c.wParam));
        SeenBox seen;
        // The script is queued before the request, since the box opens and ends inside
        // SendSyncMessage. Note comes first because it reads the live box, which the press then
        // ends.
        m_Driver.Then(Note(&seen)).Then(ModalDriver::Press(kOkButton));
        // The description is the manager's from here on (the leak checker
        // sees one it did not free).
        auto* info = new ZufBoxInfo("Note", "The probe is not connected.", nullptr, nullptr);
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(RudevUrudev::GetCommonDlgCreaterId(), c.message, c.wParam, DescriptionParam(info));
        // Without this a box that never opened would show up only through the defaults left in
        // seen, such as x = -1.
        EXPECT_TRUE(m_Driver.ScriptDone());
        // seen.icon starts as null, so a skin icon that failed to load would otherwise compare
        // equal to a box without one.
        ASSERT_NE(BoxIcon(c.icon), nullptr);
        EXPECT_EQ(seen.icon, BoxIcon(c.icon));
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, "The probe is not connected.");
        // The box belongs to the system layer although the request came from a sender without any
        // parent.
        EXPECT_EQ(seen.parent, static_cast<UObject*>(m_Main.GetSysLayer()));
        EXPECT_EQ(seen.x, (1920 - seen.width) / 2);
        EXPECT_EQ(seen.y, (1080 - seen.height) / 2);
        // The text area the size adaptor gives, with the icon and margins.
        const URect rect = UMessageBoxSizeAdaptor::Adaptive("The probe is not connected.", &m_Font, false);
        // The three margins are XMarginSpace, 10 each. With the 12 pixel message icon the box is
        // 42 wider than the rectangle, with the 16 pixel error icon 46.
        EXPECT_EQ(seen.width, rect.Width() + BoxIcon(c.icon)->Width() + 3 * 10);
    }
}

TEST_F(CommonBoxTest, ConfirmationBoxesAnswerTheButtonPressedAndLeaveTheDescriptionToTheSender)
{
    // The answer to the request is the id of the button pressed, so the sender can branch on it
    // directly.
    const struct
    {
        int message;
        int button;
        long long result;
    } cases[] = {{UCommonDlgManager::MSG_CONFIRM_BOX, kOkButton, kOkButton},
                 {UCommonDlgManager::MSG_CONFIRM_BOX, kCancelButton, kCancelButton},
                 {UCommonDlgManager::MSG_CONFIRM_EX_BOX, kYesButton, kYesButton},
                 {UCommonDlgManager::MSG_CONFIRM_EX_BOX, kNoButton, kNoButton},
                 {UCommonDlgManager::MSG_CONFIRM_EX_BOX, kCancelButton, kCancelButton}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        SeenBox seen;
        std::string caption;
        // The caption is read in a step of its own before the press, while the box and its buttons
        // still exist.
        m_Driver.Then(Note(&seen))
            .Then([&caption, &c](UBaseDialog* dialog) {
                if (auto* button = dynamic_cast<UWidget*>(dialog->ChildWithId(c.button)))
                    caption = button->GetCaption();
            })
            .Then(ModalDriver::Press(c.button));
        // Both descriptions live on the stack, unlike the notice boxes' heap one: the manager may
        // read them during the call but must not delete them.
        const ZufBoxInfo info("Delete", "Delete the exam?", "Remove", "Keep");
        const ZufBoxInfoEx infoEx("Save", "Save the report?", "Save", "Discard", "Back");
        // The parameter is a bare address, so the message id alone tells which type lies behind
        // it. The two have to be chosen together.
        const void* description = c.message == UCommonDlgManager::MSG_CONFIRM_BOX ? static_cast<const void*>(&info)
                                                                                   : static_cast<const void*>(&infoEx);
        UObject sender(nullptr, 0);
        EXPECT_EQ(sender.SendSyncMessage(RudevUrudev::GetCommonDlgCreaterId(), c.message, 0,
                                         DescriptionParam(description)),
                  c.result);
        EXPECT_TRUE(m_Driver.ScriptDone());
        const bool plain = c.message == UCommonDlgManager::MSG_CONFIRM_BOX;
        EXPECT_EQ(seen.title, plain ? "Delete" : "Save");
        EXPECT_EQ(seen.text, plain ? "Delete the exam?" : "Save the report?");
        EXPECT_EQ(seen.x, (1920 - seen.width) / 2);
        // kCancelButton occurs in both kinds of box, so the id does not settle its caption: it is
        // "Keep" with two buttons and "Back" with three.
        const char* expected = c.button == kOkButton      ? "Remove"
                               : c.button == kYesButton   ? "Save"
                               : c.button == kNoButton    ? "Discard"
                               : plain                    ? "Keep"
                                                          : "Back";
        EXPECT_EQ(caption, expected);
    }
}

TEST_F(CommonBoxTest, ARequestWithoutADescriptionIsReportedAndShowsNothing)
{
    for (int message : {UCommonDlgManager::MSG_MESSAGE_BOX, UCommonDlgManager::MSG_ERROR_BOX,
                        UCommonDlgManager::MSG_CONFIRM_BOX, UCommonDlgManager::MSG_CONFIRM_EX_BOX})
    {
        SCOPED_TRACE(message);
        // Made anew for each message, so that every kind of request has to report the missing
        // description itself.
        ScopedAssertRecorder asserts;
        UObject sender(nullptr, 0);
        const long long result = sender.SendSyncMessage(RudevUrudev::GetCommonDlgCreaterId(), message, 1, 0);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"info"}));
        // No box has ended, which together with the missing script shows that the request returned
        // without opening one.
        EXPECT_TRUE(m_Driver.Ended().empty());
        // A sender that asked a question gets the cancelling answer, so it does not go on as if
        // the user had agreed. The notice boxes' result is left open.
        if (message == UCommonDlgManager::MSG_CONFIRM_BOX || message == UCommonDlgManager::MSG_CONFIRM_EX_BOX)
        {
            EXPECT_EQ(result, kCancelButton);
        }
    }
}
