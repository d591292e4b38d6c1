/*
 * Runs the log-in session, profile path building, text length checks and the database notice
 * handler against scripted dialogs and recorded prompts. Most of the code under test is reached
 * through static instances, so state outlives a single call and each helper object sets it up for
 * a scope and undoes it after. The session tests push a name and password through fake dialogs,
 * then read the result both from the session and from the account flags in the user center. The
 * later tests capture log output or prompts in a scope and count them, because a reported
 * assertion does not stop the run.
 */
#include "UsersTestSupport.h"

#include "CaptureLogOutput.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UDBInfoHanler.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "ULengthVerifier.h"
#include "ULockSessionUI.h"
#include "ULoginUI.h"
#include "USelectionPromptManager.h"
#include "USessionCommon.h"

#include "ScopedNlsTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// A log-in dialog that "types" a scripted name and password and hands back
// the name only when the password passes, as a real dialog must.
class FakeLoginUI : public ULoginUI
{
public:
    std::string name;
    std::string password;
    int shown = 0;

    std::string LoginUser() override
    {
        ++shown;
        // An empty name is how a refused log-in reaches the session: "alice" with "wrong" returns
        // "", and the session then has no current user.
        return IsPasswordValid(name.c_str(), password.c_str()) ? name : std::string();
    }
};

class FakeLockUI : public ULockSessionUI
{
public:
    std::vector<std::string> locked;
    std::string typed;
    bool unlocked = false;

    void LockSession(const char* name) override
    {
        locked.push_back(name);
        // Overwritten on each call, so it tells only how the latest lock went, while locked keeps
        // every name in order.
        unlocked = IsPasswordValid(name, typed.c_str());
    }
};

class SessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The roles come first because the two accounts below name them.
        RegisterStandardRoles();
        WriteWholeFile(Path(), "");
        // This supplies the encryptor, so it has to come before the accounts are built: without
        // one, a password is stored as empty and matches nothing.
        USession::PreInitSession(&m_Encryptor, Path(), &m_Login, &m_Lock);
        UUserCenter* users = UUserCenter::GetInstance();
        users->AddUser(UUser("alice", "pa", "Operator", "/p/alice.conf", false));
        users->AddUser(UUser("bob", "pb", "Administrator", "/p/bob.conf", false));
    }

    std::string Path() const { return m_Dir / "users.txt"; }
    // The look-up result is used unchecked, so pass only names that the user center holds.
    bool IsCur(const char* name) { return UUserCenter::GetInstance()->GetUserByName(name)->IsCurUser(); }

    // Members are destroyed in reverse order, so this scope spans the lives of all the others. The
    // encryptor and both dialogs are members, not locals of SetUp, because the session is given
    // their addresses.
    ScopedUserManager m_Scope;
    ScopedTempDir m_Dir;
    UEncryptor m_Encryptor;
    FakeLoginUI m_Login;
    FakeLockUI m_Lock;
};
} // namespace

TEST_F(SessionTest, NobodyIsLoggedInAtFirst)
{
    USession* session = USession::GetInstance();
    EXPECT_EQ(session->GetCurrentUser(), nullptr);
    // With nobody logged in, the name and path are empty strings rather than null, so callers can
    // compare them directly.
    EXPECT_STREQ(session->GetCurrentUserName(), "");
    EXPECT_STREQ(session->GetProfilePath(), "");
    EXPECT_FALSE(session->IsAbleTo(1));
    // Without a user there is nothing to lock, and the lock screen must not even be called.
    session->LockSession();
    EXPECT_TRUE(m_Lock.locked.empty());
}

TEST_F(SessionTest, LoginThroughTheDialog)
{
    USession* session = USession::GetInstance();
    struct Case
    {
        const char* name;
        const char* password;
        const char* loggedIn; // null: nobody
    };
    // The rows share one session, so their order matters. Row two replaces alice with bob, row
    // three shows that a failed attempt also ends bob's session, and row five shows that failures
    // do not block a later log-in.
    const Case cases[] = {
        {"alice", "pa", "alice"}, {"bob", "pb", "bob"},  {"alice", "wrong", nullptr},
        {"carol", "pc", nullptr}, {"bob", "pb", "bob"},  {"", "", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        m_Login.name = c.name;
        m_Login.password = c.password;
        session->LoginUser();
        if (c.loggedIn == nullptr)
        {
            EXPECT_EQ(session->GetCurrentUser(), nullptr);
            EXPECT_FALSE(session->IsAbleTo(1));
        }
        else
        {
            ASSERT_NE(session->GetCurrentUser(), nullptr);
            EXPECT_STREQ(session->GetCurrentUserName(), c.loggedIn);
        }
        // Both flags are checked in each row, so an account left marked as current after a change
        // of user is caught.
        EXPECT_EQ(IsCur("alice"), c.loggedIn != nullptr && std::string(c.loggedIn) == "alice");
        EXPECT_EQ(IsCur("bob"), c.loggedIn != nullptr && std::string(c.loggedIn) == "bob");
    }
    // Six rows, six dialogs: a refused password is not asked for again within the same call.
    EXPECT_EQ(m_Login.shown, 6);
}

TEST_F(SessionTest, LoginByNameReplacesTheAccountAndLogoutClearsIt)
{
    USession* session = USession::GetInstance();
    session->LoginUser("alice");
    ASSERT_NE(session->GetCurrentUser(), nullptr);
    EXPECT_STREQ(session->GetProfilePath(), "/p/alice.conf");
    EXPECT_TRUE(session->IsAbleTo(2));
    EXPECT_FALSE(session->IsAbleTo(3));
    EXPECT_TRUE(IsCur("alice"));

    // A new log-in replaces the account without a log-out in between.
    session->LoginUser("bob");
    EXPECT_STREQ(session->GetCurrentUserName(), "bob");
    EXPECT_FALSE(IsCur("alice"));
    EXPECT_TRUE(IsCur("bob"));
    EXPECT_TRUE(session->IsAbleTo(4));

    // An unknown name does not leave bob in place; it ends his session.
    session->LoginUser("nobody");
    EXPECT_EQ(session->GetCurrentUser(), nullptr);
    EXPECT_FALSE(IsCur("bob"));
    for (int ability = 0; ability < 6; ++ability)
        EXPECT_FALSE(session->IsAbleTo(ability));

    session->LoginUser("alice");
    session->Logout();
    EXPECT_EQ(session->GetCurrentUser(), nullptr);
    EXPECT_STREQ(session->GetCurrentUserName(), "");
    EXPECT_FALSE(IsCur("alice"));
    // A null name counts as nobody instead of crashing.
    session->LoginUser(nullptr);
    EXPECT_EQ(session->GetCurrentUser(), nullptr);
    // The privilege of the current user is the host's to set.
    EXPECT_EQ(UUserPrivilegeManager::GetInstance()->GetPrivilegeCurUser(), 0);
}

TEST_F(SessionTest, LockShowsTheLockScreenAndKeepsTheUser)
{
    USession* session = USession::GetInstance();
    session->LoginUser("alice");
    m_Lock.typed = "pa";
    session->LockSession();
    // The second lock gets bob's password while alice is logged in, so it stays locked. The
    // session still belongs to alice, as a failed unlock is not a log-out.
    m_Lock.typed = "pb";
    session->LockSession();
    EXPECT_EQ(m_Lock.locked, (std::vector<std::string>{"alice", "alice"}));
    EXPECT_FALSE(m_Lock.unlocked);
    EXPECT_STREQ(session->GetCurrentUserName(), "alice");
    session->Logout();
    session->LockSession();
    // Still the two earlier calls: locking after the log-out added none.
    EXPECT_EQ(m_Lock.locked.size(), 2u);
}

TEST_F(SessionTest, RegisterRoleAddsAVisibleRole)
{
    USession* session = USession::GetInstance();
    EXPECT_TRUE(session->RegisterRole("Nurse", {42}));
    // SetUp has already registered this role, so a second registration is refused.
    EXPECT_FALSE(session->RegisterRole("Operator", {42}));
    EXPECT_FALSE(URoleCenter::GetInstance()->IsRoleHidden("Nurse"));
    EXPECT_TRUE(URoleCenter::GetInstance()->IsRoleAbleTo("Nurse", 42));
}

TEST_F(SessionTest, SetUpTwiceOrNotAtAllIsReported)
{
    ScopedCaptureLog capture;
    // SetUp made the first call, so each of the four settings is found already filled and is
    // reported once.
    USession::PreInitSession(&m_Encryptor, Path(), &m_Login, &m_Lock);
    EXPECT_EQ(capture.AssertCount("mpLoginUI == 0"), 1);
    EXPECT_EQ(capture.AssertCount("mpLockUI == 0"), 1);
    EXPECT_EQ(capture.AssertCount("mUserCollectionPath.empty()"), 1);
    EXPECT_EQ(capture.AssertCount("mEncryptor == 0"), 1);
    USession::ResetForTesting();
    // After the reset no dialog is set. An instance is still returned, and the gap is only
    // reported.
    EXPECT_NE(USession::GetInstance(), nullptr);
    EXPECT_EQ(capture.AssertCount("mpLoginUI != 0"), 1);
    // The dialog form has no dialog to ask: nobody is logged in.
    USession::GetInstance()->LoginUser();
    EXPECT_EQ(USession::GetInstance()->GetCurrentUser(), nullptr);
}

namespace
{
// Binds the environment configuration to an envconfig.ini of these lines for
// the scope and forgets it again after.
class ScopedEnvConfig
{
public:
    explicit ScopedEnvConfig(const std::string& lines)
    {
        // Clears any earlier binding before the new file is bound.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the file is bound.
        std::ofstream(m_Dir / "envconfig.ini") << lines;
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Dir / "envconfig.ini").c_str());
    }
    // The body runs before m_Dir is destroyed, so the binding is dropped before the folder object
    // goes.
    ~ScopedEnvConfig() { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    ScopedEnvConfig(const ScopedEnvConfig&) = delete;
    ScopedEnvConfig& operator=(const ScopedEnvConfig&) = delete;

private:
    ScopedTempDir m_Dir;
};
} // namespace

TEST(SessionCommonTest, ProfilePaths)
{
    struct Case
    {
        const char* config;
        const char* name;
        const char* path;
        const char* assertion; // null: none
    };
    const Case cases[] = {
        {"USER_PROFILE_PREFIX=D:\\Profiles", "user1", "D:\\Profiles\\user1.conf", nullptr},
        {"USER_PROFILE_PREFIX=D:\\Profiles\\", "user1", "D:\\Profiles\\user1.conf", nullptr},
        {"USER_PROFILE_PREFIX=D:", "user1", "D:\\user1.conf", nullptr},
        {"USER_PROFILE_PREFIX=/var/profiles", "user1", "/var/profiles/user1.conf", nullptr},
        {"USER_PROFILE_PREFIX=/var/profiles/", "user1", "/var/profiles/user1.conf", nullptr},
        {"USER_PROFILE_PREFIX=profiles", "a b", "profiles/a b.conf", nullptr},
        {"USER_PROFILE_PREFIX=", "user1", "user1.conf", nullptr},
        {"OTHER=1", "user1", "user1.conf", "loc"},
        {"USER_PROFILE_PREFIX=/p", "..", "", "IsPlainPathComponent(user_name)"},
        {"USER_PROFILE_PREFIX=/p", ".", "", "IsPlainPathComponent(user_name)"},
        {"USER_PROFILE_PREFIX=/p", "", "", "IsPlainPathComponent(user_name)"},
        {"USER_PROFILE_PREFIX=/p", "../etc/passwd", "", "IsPlainPathComponent(user_name)"},
        {"USER_PROFILE_PREFIX=/p", "a/b", "", "IsPlainPathComponent(user_name)"},
        {"USER_PROFILE_PREFIX=/p", "/abs", "", "IsPlainPathComponent(user_name)"},
        {"USER_PROFILE_PREFIX=D:\\p", "..\\x", "", "IsPlainPathComponent(user_name)"},
        {"USER_PROFILE_PREFIX=/p", "..a", "/p/..a.conf", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.config) + " / " + c.name);
        ScopedEnvConfig env(std::string("[CONFIG]\n") + c.config + "\n");
        // Capturing starts after the binding, so only messages from building the path are counted.
        ScopedCaptureLog capture;
        EXPECT_EQ(USessionCommon::SynthesizePath(c.name), c.path);
        // The total is checked as well as the named assertion, so an extra report fails the case.
        EXPECT_EQ(capture.AssertCount(), c.assertion ? 1 : 0);
        if (c.assertion)
        {
            EXPECT_EQ(capture.AssertCount(c.assertion), 1);
        }
    }
    ScopedEnvConfig env("[CONFIG]\nUSER_PROFILE_PREFIX=/p\n");
    ScopedCaptureLog capture;
    EXPECT_EQ(USessionCommon::SynthesizePath(nullptr), "");
    EXPECT_EQ(capture.AssertCount(), 1);
}

namespace
{
struct Prompt
{
    std::string kind;
    std::string text;
};

class RecordingPromptStrategy : public UAbstractSelectionPromptStrategy
{
public:
    // The log is borrowed and must outlive the strategy.
    explicit RecordingPromptStrategy(std::vector<Prompt>* log) : m_pLog(log) {}
    void RunMessagePrompt(const char* text, const char*) override { m_pLog->push_back({"message", text}); }
    bool RunConfirm(const char* text, const char*, const char*, const char*) override
    {
        m_pLog->push_back({"confirm", text});
        return false;
    }
    int RunConfirmEx(const char* text, const char*, const char*, const char*, const char*) override
    {
        m_pLog->push_back({"confirmEx", text});
        return 0;
    }
    void RunWarningPrompt(const char* text) override { m_pLog->push_back({"warning", text}); }
    void RunErrorPrompt(const char* text) override { m_pLog->push_back({"error", text}); }

private:
    std::vector<Prompt>* m_pLog;
};

// Installs the recording strategy for the scope and the default one after.
class ScopedRecordingPrompts
{
public:
    ScopedRecordingPrompts()
    {
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingPromptStrategy(&prompts));
    }
    // Uninstalls the strategy while prompts still exists, since members are destroyed only after
    // this body.
    ~ScopedRecordingPrompts() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    // A copy would uninstall the strategy when it died, while the first object was still
    // recording.
    ScopedRecordingPrompts(const ScopedRecordingPrompts&) = delete;
    ScopedRecordingPrompts& operator=(const ScopedRecordingPrompts&) = delete;

    std::vector<Prompt> prompts;
};
} // namespace

TEST(LengthVerifierTest, TextsAgainstTheRange)
{
    ScopedNlsTable nls;
    struct Case
    {
        int min;
        int max;
        const char* text;
        const char* error; // null: valid
    };
    // Both limits are inclusive: with 4 to 8, four and eight bytes pass while three and nine fail.
    // Empty text is refused even when the minimum is 0.
    const Case cases[] = {
        {4, 8, "", "Password should not be empty"},
        {4, 8, nullptr, "Password should not be empty"},
        {4, 8, "abc", "Password is too short"},
        {4, 8, "abcdefghi", "Password is too long"},
        {4, 8, "abcd", nullptr},
        {4, 8, "abcdefgh", nullptr},
        // Length in bytes: two GBK characters are four bytes.
        {1, 3, "\xC4\xE3\xBA\xC3", "Password is too long"},
        {0, 8, "", "Password should not be empty"},
        {0, 8, "a", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // A fresh recorder for each row keeps the count to that row's prompts.
        ScopedRecordingPrompts record;
        EXPECT_EQ(ULengthVerifier(c.min, c.max).IsValid(c.text, "Password"), c.error == nullptr);
        if (c.error == nullptr)
        {
            EXPECT_TRUE(record.prompts.empty());
            continue;
        }
        ASSERT_EQ(record.prompts.size(), 1u);
        EXPECT_EQ(record.prompts[0].kind, "error");
        EXPECT_EQ(record.prompts[0].text, c.error);
    }
}

TEST(LengthVerifierTest, ReasonsAreTranslated)
{
    ScopedNlsTable nls;
    static const char kBlock[] = "is too short\0ist zu kurz\0";
    // Text and translation alternate, each ended by a zero. The array has 26 bytes, and
    // subtracting one drops the zero the compiler adds, leaving 12 + 1 + 11 + 1 = 25.
    NLSSetup(kBlock, sizeof(kBlock) - 1);
    ScopedRecordingPrompts record;
    EXPECT_FALSE(ULengthVerifier(4, 8).IsValid("ab", "Name"));
    ASSERT_EQ(record.prompts.size(), 1u);
    // Only the reason is translated; the label is passed through as given.
    EXPECT_EQ(record.prompts[0].text, "Name ist zu kurz");
}

TEST(LengthVerifierTest, Characters)
{
    // The counter is an int because a char could not count to 256. Accepted are 32 to 127, so 127
    // passes, and bytes from 128 up must fail even where char is signed and they turn negative.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(ULengthVerifier::IsValid(static_cast<char>(byte)), byte >= 32 && byte < 128) << byte;
    EXPECT_FALSE(ULengthVerifier::IsValid('\t'));
    EXPECT_FALSE(ULengthVerifier::IsValid('\xE4'));
    EXPECT_TRUE(ULengthVerifier::IsValid(' '));
}

// Database notices handed to the handler go nowhere: no prompt, no log line.
TEST(DBInfoHandlerTest, DropsEveryNotice)
{
    // The strategy is a static member, so the previous one is put back at the end for later tests.
    // The EXPECT checks between do not return early, so that line is reached even when they fail.
    const DBInfoStrategy saved = UDBSession::m_funInfoStrategy;
    UDBSession::SetInfoStrategy(UDBInfoHanler::HandleDBError);
    EXPECT_EQ(UDBSession::m_funInfoStrategy, &UDBInfoHanler::HandleDBError);
    {
        ScopedRecordingPrompts record;
        ScopedCaptureLog capture;
        // A null notice must be accepted as quietly as a real text.
        UDBSession::m_funInfoStrategy(nullptr);
        UDBSession::m_funInfoStrategy("The disk is full");
        EXPECT_TRUE(record.prompts.empty());
        EXPECT_TRUE(capture.Lines().empty());
    }
    UDBSession::SetInfoStrategy(saved);
}
