// The password dialog: one "*" per typed character, the check against
// SHA-512-crypt credentials made independently (python3-passlib's
// pure-Python implementation), Cancel, the Caps Lock line, and the dialog
// without a view hook.

#include "FileAppTestSupport.h"
#include "RunProgram.h"
#include "UPWDCredential.h"
#include "UPWDDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// The credential of each password, by passlib's own SHA-512 crypt, with
// the default rounds (no rounds field) and with 1000 rounds.
std::vector<std::string> PasslibCredentials(const std::vector<std::string>& passwords)
{
    // The position of a password picks its rounds: the 1st and 3rd get 5000, the 2nd and 4th get
    // 1000. A caller that wants both forms must pass at least two passwords.
    std::string script = "import sys\n"
                         "from passlib.hash import sha512_crypt\n"
                         "sha512_crypt.set_backend('builtin')\n"
                         "for i, p in enumerate(sys.argv[1:]):\n"
                         "    h = sha512_crypt.using(rounds=5000 if i % 2 == 0 else 1000)\n"
                         "    print(h.hash(p))\n";
    std::vector<std::string> args{"/usr/bin/python3", "-c", script};
    // With "-c", Python sets sys.argv[0] to "-c" itself, so the script's argv[1:] starts at the
    // first password. One line is printed per password, which keeps the result in the order of the
    // arguments.
    args.insert(args.end(), passwords.begin(), passwords.end());
    std::string output;
    // The check is non-fatal because an ASSERT cannot be used in a function that returns a value.
    // After a failed run the list may be short, so callers check its size or index it with at().
    EXPECT_EQ(RunProgram(args, output), 0) << "python3-passlib is needed";
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

class PWDDlgTest : public FileAppTest
{
};

TEST_F(PWDDlgTest, EntriesAreCheckedAgainstIndependentCredentials)
{
    // The last entry holds a two-byte UTF-8 character. The shortened case below drops only the
    // final "s", so that character is never cut in half.
    const std::vector<std::string> passwords{"Secret1", "pass word!", "0123456789abcdef", "p\xC3\xA4ss"};
    const std::vector<std::string> credentials = PasslibCredentials(passwords);
    ASSERT_EQ(credentials.size(), passwords.size());
    for (size_t i = 0; i < passwords.size(); ++i)
    {
        EXPECT_TRUE(UPWDCredential::IsStoredForm(credentials[i].c_str())) << credentials[i];
        struct Case
        {
            std::string typed;
            bool match;
        };
        // For "Secret1" the entries are "Secret1", "Secret1x", "" and "Secret": the exact text,
        // one character more, nothing, and one character less. Only the first may match.
        const Case cases[] = {{passwords[i], true}, {passwords[i] + "x", false}, {"", false},
                              {passwords[i].substr(0, passwords[i].size() - 1), false}};
        for (const Case& c : cases)
        {
            UPWDDlg dialog;
            ASSERT_TRUE(dialog.IsBuilt());
            if (!c.typed.empty())
                m_Driver.Then(TypePassword(c.typed));
            // The steps are queued before DoModal because that call returns only when the dialog
            // has ended.
            m_Driver.Then(ModalDriver::Press(kOkButton));
            EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
            // OK on an empty entry still gives a string, "". A null pointer is what Cancel gives.
            ASSERT_NE(dialog.GetString(), nullptr);
            EXPECT_EQ(dialog.GetString(), c.typed);
            // This has to follow the GetString checks, since checking the password empties the
            // edit field.
            EXPECT_EQ(dialog.CheckCommonPWD(credentials[i].c_str()), c.match) << passwords[i] << " / " << c.typed;
            // The entry is wiped once checked.
            EXPECT_STREQ(dialog.GetPasswordEdit()->GetCaption(), "");
            // The field is empty by now, so this also shows that a null credential does not match
            // an empty entry.
            EXPECT_FALSE(dialog.CheckCommonPWD(nullptr));
        }
    }
    // Our own credentials check the same way.
    const std::string own = UPWDCredential::Make("Secret1");
    EXPECT_TRUE(UPWDCredential::Matches("Secret1", own.c_str()));
    EXPECT_FALSE(UPWDCredential::Matches("Secret1", ""));
}

TEST_F(PWDDlgTest, DamagedOrCostlyCredentialsMatchNothing)
{
    const std::string good = PasslibCredentials({"x"}).at(0);
    // The text after the last '$' is the hash, which is kept whole so that the form is at fault
    // only in its rounds. The salt is replaced too, so Matches would fail in any case; it is the
    // IsStoredForm check that shows the rounds are refused.
    const std::string costly = "$6$rounds=999999999$abcd$" + good.substr(good.rfind('$') + 1);
    const std::string cases[] = {"", "x", "$1$abcd$xyz", "$6$abcd$short", good.substr(0, good.size() - 1),
                                 costly, "$6$rounds=999$abcd$" + good.substr(good.rfind('$') + 1)};
    for (const std::string& c : cases)
    {
        EXPECT_FALSE(UPWDCredential::IsStoredForm(c.c_str())) << c;
        EXPECT_FALSE(UPWDCredential::Matches("x", c.c_str())) << c;
    }
    // The undamaged credential does match, so the refusals above come from the changes made to it.
    EXPECT_TRUE(UPWDCredential::Matches("x", good.c_str()));
}

TEST_F(PWDDlgTest, StarsCancelAndTheCapsLockLine)
{
    UPWDDlg dialog;
    // The starting values differ from the expected '*' and 3, so a step that never ran makes the
    // checks fail.
    char fill = 0;
    int shown = -1;
    std::string capsDuring;
    m_Driver.Then(TypePassword("abc"))
        .Then([&](UBaseDialog*) {
            fill = dialog.GetPasswordEdit()->GetFillChar();
            shown = dialog.GetPasswordEdit()->GetCharNum();
        })
        .Then(ModalDriver::Publish(UPWDDlg::MSG_CAPS_LOCK, 1))
        .Then([&](UBaseDialog*) { capsDuring = dialog.GetCapsLockLabel()->GetCaption(); })
        .Then(ModalDriver::Press(kCancelButton));
    EXPECT_STREQ(dialog.GetCapsLockLabel()->GetCaption(), "Caps Lock Off");
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(fill, '*');
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(capsDuring, "Caps Lock On");
    // Cancel: no text, no match.
    EXPECT_EQ(dialog.GetString(), nullptr);
    // The credential belongs to the text that was typed, so the refusal comes from Cancel and not
    // from a wrong password.
    EXPECT_FALSE(dialog.CheckCommonPWD(UPWDCredential::Make("abc").c_str()));
    // A repeated notification changes nothing; another state does.
    dialog.GetCapsLockLabel()->SetCaption("marker");
    // The state is still 1 from the message published while the dialog was open, so publishing 1
    // again is the repeat. The marker would be overwritten if the label were set again.
    UObject keyboard(nullptr, 0);
    keyboard.PublishMessage(UPWDDlg::MSG_CAPS_LOCK, 1, 0);
    EXPECT_STREQ(dialog.GetCapsLockLabel()->GetCaption(), "marker");
    EXPECT_TRUE(dialog.GetCapsLock());
    keyboard.PublishMessage(UPWDDlg::MSG_CAPS_LOCK, 0, 0);
    EXPECT_STREQ(dialog.GetCapsLockLabel()->GetCaption(), "Caps Lock Off");
    EXPECT_FALSE(dialog.GetCapsLock());
    // Centred on the screen.
    EXPECT_EQ(dialog.GetPosi()->GetX(), (1920 - 300) / 2);
    // For a 300 by 150 dialog on a 1920 by 1080 screen this gives x = 810 and y = 465.
    EXPECT_EQ(dialog.GetPosi()->GetY(), (1080 - 150) / 2);
}

TEST_F(PWDDlgTest, WithoutAViewHookTheDialogEndsWithCancel)
{
    UPWDDlg::m_pViewCreator = nullptr;
    // The recorder must exist before the dialog, whose constructor reports the missing hook.
    ScopedAssertRecorder asserts;
    UPWDDlg dialog;
    EXPECT_FALSE(dialog.IsBuilt());
    EXPECT_THAT(asserts.Reported(), ::testing::Contains("m_pViewCreator"));
    // No step is scripted here, so DoModal has to return by itself.
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(dialog.GetString(), nullptr);
    EXPECT_FALSE(dialog.CheckCommonPWD("$6$abcd$x"));
    EXPECT_TRUE(m_Driver.Ended().empty());
}
