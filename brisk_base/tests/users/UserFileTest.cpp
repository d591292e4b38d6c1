#include "UsersTestSupport.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const char kRoleAssert[] = "URoleCenter::GetInstance()->IsRoleNameExisted(role_name.c_str())";

struct Account
{
    std::string name;
    std::string password;
    std::string role;
    std::string profile;
    int privilege;

    bool operator==(const Account& o) const
    {
        return name == o.name && password == o.password && role == o.role && profile == o.profile &&
               privilege == o.privilege;
    }
};

std::ostream& operator<<(std::ostream& os, const Account& a)
{
    return os << "{" << a.name << "|" << a.password << "|" << a.role << "|" << a.profile << "|" << a.privilege << "}";
}

// The whole literal, zero bytes inside it included.
template <size_t N>
std::string WithZeros(const char (&text)[N])
{
    return std::string(text, N - 1);
}

std::vector<Account> Accounts(const UUserCenter* center)
{
    std::vector<UUser> users;
    center->ListUsers(users, true);
    std::vector<Account> out;
    for (const auto& u : users)
        out.push_back({u.GetName(), u.GetPassword(), u.GetRole(), u.GetProfilePath(), u.GetPrivilege()});
    return out;
}
} // namespace

TEST(UserFileTest, LinesOfTheUserFile)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<Account> accounts;
        int roleAsserts;
    };
    const Case cases[] = {
        {"five fields", "u1\tS1\tOperator\t/p/u1.conf\t40\t\n", {{"u1", "S1", "Operator", "/p/u1.conf", 40}}, 0},
        {"no TAB after the profile", "u1\tS1\tOperator\t/p/u1.conf\n", {}, 0},
        {"Emergency with four fields", "Emergency\t\tOperator\tprof\t\n", {{"Emergency", "", "Operator", "prof", 66}}, 0},
        {"Emergency with five fields", "Emergency\t\tOperator\tprof\t40\t\n",
         {{"Emergency", "", "Operator", "prof", 40}}, 0},
        {"four fields", "u2\tS\tOperator\tprof\t\n", {{"u2", "S", "Operator", "prof", 234}}, 0},
        {"fifth field without its TAB", "u2\tS\tOperator\tprof\t40", {{"u2", "S", "Operator", "prof", 234}}, 0},
        {"text after the fifth field", "u3\tS\tOperator\tprof\t40\textra\tmore\n",
         {{"u3", "S", "Operator", "prof", 40}}, 0},
        {"administrator role of another user", "u4\tS\tAdministrator\tprof\t7\t\n",
         {{"u4", "S", "Operator", "prof", 255}}, 0},
        {"the built-in administrator", "Admin\tS\tAdministrator\tprof\t3\t\n",
         {{"Admin", "S", "Administrator", "prof", 511}}, 0},
        {"CR anywhere", "u\r5\tS\tOper\rator\tprof\t1\r\t\r\n", {{"u5", "S", "Operator", "prof", 1}}, 0},
        {"last line without LF", "a\tS\tOperator\tp\t1\t\nb\tS\tOperator\tp\t2\t",
         {{"a", "S", "Operator", "p", 1}, {"b", "S", "Operator", "p", 2}}, 0},
        {"empty lines", "\n\r\n\na\tS\tOperator\tp\t1\t\n\n", {{"a", "S", "Operator", "p", 1}}, 0},
        {"privilege not a number", "u6\tS\tOperator\tp\tabc\t\n", {{"u6", "S", "Operator", "p", 234}}, 0},
        {"privilege empty", "u6\tS\tOperator\tp\t\t\n", {{"u6", "S", "Operator", "p", 234}}, 0},
        {"privilege negative", "u6\tS\tOperator\tp\t-1\t\n", {{"u6", "S", "Operator", "p", 234}}, 0},
        {"privilege above 16 bits", "u6\tS\tOperator\tp\t65536\t\n", {{"u6", "S", "Operator", "p", 234}}, 0},
        {"privilege of 16 bits", "u6\tS\tOperator\tp\t65535\t\n", {{"u6", "S", "Operator", "p", 65535}}, 0},
        {"privilege with leading zeros", "u6\tS\tOperator\tp\t0040\t\n", {{"u6", "S", "Operator", "p", 40}}, 0},
        {"role never registered", "u7\tS\tNoSuchRole\tp\t1\t\n", {{"u7", "S", "NoSuchRole", "p", 1}}, 1},
        {"byte-order mark", "\xEF\xBB\xBFu8\tS\tOperator\tp\t1\t\n", {{"u8", "S", "Operator", "p", 1}}, 0},
        {"file order kept, duplicates too", "b\tS\tOperator\tp\t1\t\na\tS\tOperator\tp\t2\t\nb\tT\tOperator\tp\t3\t\n",
         {{"b", "S", "Operator", "p", 1}, {"a", "S", "Operator", "p", 2}, {"b", "T", "Operator", "p", 3}}, 0},
        {"nothing", "", {}, 0},
        // A zero byte would let the role rule judge other text than the
        // look-ups and the writer see: such a line is damaged.
        {"zero byte after the administrator role", WithZeros("u9\tS\tAdministrator\0x\tp\t1\t\n"), {}, 0},
        {"zero byte in a name", WithZeros("Admin\0x\tS\tAdministrator\tp\t1\t\n"), {}, 0},
        {"zero byte in the privilege", WithZeros("u9\tS\tOperator\tp\t1\0\t\n"), {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UserFileFixture file;
        file.Write(c.text);
        ScopedCaptureLog capture;
        EXPECT_EQ(Accounts(file.Reload()), c.accounts);
        EXPECT_EQ(capture.AssertCount(kRoleAssert), c.roleAsserts);
    }
}

TEST(UserFileTest, MissingFileOrPathGivesAnEmptyCollection)
{
    UserFileFixture file;
    EXPECT_TRUE(Accounts(file.Reload()).empty());
    UUserCenter::ResetForTesting();
    UUserCenter* center = UUserCenter::GetInstance();
    EXPECT_TRUE(Accounts(center).empty());
    // Without a path nothing is written anywhere and nothing breaks.
    EXPECT_TRUE(center->AddUser(UUser("u", "pw", "Operator", "p", false)));
    EXPECT_TRUE(center->IsUserPasswordValid("u", "pw"));
}

// The written file, byte for byte: only stored accounts, the Service
// password left out, the privilege as GetPrivilege gives it.
TEST(UserFileTest, WrittenFileByteForByte)
{
    UserFileFixture file;
    file.Write("\xEF\xBB\xBF"
               "Admin\tSA\tAdministrator\t/p/Admin.conf\t0\t\r\n"
               "boss\tSB\tAdministrator\t/p/boss.conf\t1\t\n"
               "svc\tSS\tService\t/p/svc.conf\t16\t\n"
               "eng\tSE\tEngineer\t/p/eng.conf\t1\t\n"
               "op\tSO\tOperator\t/p/op.conf\t40\t\n"
               "gone\tSG\tOperator\t/p/gone.conf\t1\t\n");
    UUserCenter* center = file.Reload();
    UUser ldap("dir", "pw", "Operator", "/p/dir.conf", false);
    ldap.SetLDAPUser(true);
    EXPECT_TRUE(center->AddUser(ldap));
    EXPECT_TRUE(center->AddUser(UUser("hid", "pw", "Hidden", "/p/hid.conf", false)));
    EXPECT_TRUE(center->AddUser(UUser("", "pw", "Operator", "", false)));
    center->SetUserLockState("op", true);
    center->EnableUser("op", false);
    EXPECT_TRUE(center->DeleteUser("gone"));
    EXPECT_EQ(file.Read(), "\xEF\xBB\xBF"
                           "Admin\tSA\tAdministrator\t/p/Admin.conf\t511\t\n"
                           "boss\tSB\tOperator\t/p/boss.conf\t255\t\n"
                           "svc\t\tService\t/p/svc.conf\t16\t\n"
                           "op\tSO\tOperator\t/p/op.conf\t40\t\n");

    EXPECT_TRUE(center->AddUser(UUser("new", "pw", "Operator", "/p/new.conf", false)));
    const std::string stored = center->GetUserByName("new")->GetPassword();
    EXPECT_EQ(file.Read().substr(file.Read().find("new\t")), "new\t" + stored + "\tOperator\t/p/new.conf\t0\t\n");

    // The flags live in memory only; the next start sees them reset.
    center = file.Reload();
    EXPECT_FALSE(center->IsUserLocked("op"));
    std::vector<UUser> listed;
    center->ListUsers(listed, false);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_STREQ(listed[3].GetName(), "new");
    EXPECT_TRUE(center->IsUserPasswordValid("new", "pw"));
}

TEST(UserFileTest, ServiceAccountsLoseTheirPasswordAcrossAStart)
{
    UserFileFixture file;
    UUserCenter* center = file.Reload();
    EXPECT_TRUE(center->AddUser(UUser("svc", "pw", "Service", "p", false)));
    EXPECT_TRUE(center->IsUserPasswordValid("svc", "pw"));
    center = file.Reload();
    ASSERT_TRUE(center->IsUserNameExisted("svc"));
    EXPECT_STREQ(center->GetUserByName("svc")->GetPassword(), "");
    for (const char* clear : {"pw", "", "x"})
        EXPECT_FALSE(center->IsUserPasswordValid("svc", clear)) << clear;
}

TEST(UserFileTest, AccountOperations)
{
    UserFileFixture file;
    file.Write("a\tSA\tOperator\tpa\t1\t\nb\tSB\tOperator\tpb\t2\t\n");
    UUserCenter* center = file.Reload();

    center->SetUserPassword("a", "new secret");
    EXPECT_TRUE(center->IsUserPasswordValid("a", "new secret"));
    EXPECT_FALSE(center->IsUserPasswordValid("a", "SA"));
    EXPECT_NE(file.Read().find("a\t" + std::string(center->GetUserByName("a")->GetPassword()) + "\t"),
              std::string::npos);
    const std::string before = file.Read();
    center->SetUserPassword("nobody", "x");
    EXPECT_EQ(file.Read(), before);
    EXPECT_FALSE(center->IsUserPasswordValid("nobody", "x"));

    // Modifying keeps the stored password, reporting a different one.
    UUser changed;
    ASSERT_TRUE(center->RetrieveUser("b", changed));
    changed.SetProfilePath("pb2");
    changed.SetPrivilege(8);
    {
        ScopedCaptureLog capture;
        EXPECT_TRUE(center->ModifyUser(changed));
        EXPECT_EQ(capture.AssertCount(), 0);
    }
    changed.SetPassword("other");
    {
        ScopedCaptureLog capture;
        EXPECT_TRUE(center->ModifyUser(changed));
        EXPECT_EQ(capture.AssertCount("0 == strcmp(user_iter->GetPassword(),existed_user.GetPassword())"), 1);
    }
    EXPECT_STREQ(center->GetUserByName("b")->GetPassword(), "SB");
    EXPECT_EQ(file.Read().substr(file.Read().find("b\t")), "b\tSB\tOperator\tpb2\t8\t\n");
    EXPECT_FALSE(center->ModifyUser(UUser("nobody", "", "Operator", "", false)));

    EXPECT_FALSE(center->DeleteUser("nobody"));
    EXPECT_TRUE(center->DeleteUser("a"));
    EXPECT_FALSE(center->IsUserNameExisted("a"));
    EXPECT_EQ(file.Read(), "b\tSB\tOperator\tpb2\t8\t\n");

    EXPECT_TRUE(center->SetCurUser("b"));
    EXPECT_TRUE(center->GetUserByName("b")->IsCurUser());
    EXPECT_TRUE(center->ResetCurUser("b"));
    EXPECT_FALSE(center->GetUserByName("b")->IsCurUser());
    EXPECT_FALSE(center->SetCurUser("nobody"));
    EXPECT_FALSE(center->EnableUser("nobody", true));
    EXPECT_FALSE(center->IsUserLocked("nobody"));
    UUser untouched("keep", "", "Operator", "", false);
    EXPECT_FALSE(center->RetrieveUser("nobody", untouched));
    EXPECT_STREQ(untouched.GetName(), "keep");
    EXPECT_EQ(center->GetUserByName(nullptr), nullptr);
}

TEST(UserFileTest, AccountsWhoseTextsWouldBreakTheirLineAreRefused)
{
    UserFileFixture file;
    file.Write("b\tSB\tOperator\tpb\t2\t\n");
    UUserCenter* center = file.Reload();
    ScopedCaptureLog capture;
    for (const UUser& bad : {UUser("a\tb", "pw", "Operator", "p", false), UUser("a", "pw", "Operator", "p\nq", false),
                             UUser("a", "p\rw", "Operator", "p", false)})
        EXPECT_FALSE(center->AddUser(bad));
    UUser b;
    ASSERT_TRUE(center->RetrieveUser("b", b));
    b.SetProfilePath("x\ty");
    EXPECT_FALSE(center->ModifyUser(b));
    EXPECT_EQ(capture.AssertCount(), 4);
    EXPECT_EQ(file.Read(), "b\tSB\tOperator\tpb\t2\t\n");
    EXPECT_EQ(Accounts(center).size(), 1u);
}

TEST(UserFileTest, SettingThePathOrTheEncryptorTwiceIsReported)
{
    UserFileFixture file;
    ScopedCaptureLog capture;
    UUserCenter::SetFilePath("/a");
    UUserCenter::SetFilePath("/b");
    EXPECT_EQ(capture.AssertCount("mUserCollectionPath.empty()"), 1);
    UEncryptor other;
    UUser::SetEncryptor(&other);
    EXPECT_EQ(capture.AssertCount("mEncryptor == 0"), 1);
    EXPECT_EQ(UUser::GetEncryptor(), &other);
}

TEST(UserFileTest, WithoutAnEncryptorPasswordsMatchNothing)
{
    ScopedUserManager scope;
    RegisterStandardRoles();
    ScopedCaptureLog capture;
    UUser user("u", "pw", "Operator", "p", false);
    user.SetPassword("pw");
    EXPECT_STREQ(user.GetPassword(), "");
    EXPECT_FALSE(user.IsPasswordValid("pw"));
    EXPECT_EQ(capture.AssertCount(), 2);
}

// A user file that may not be written keeps its accounts, and the failure
// is logged.
TEST(UserFileTest, ReadOnlyUserFileStaysAsItWas)
{
    UserFileFixture file;
    const std::string before = "a\tSA\tOperator\tpa\t1\t\n";
    file.Write(before);
    ASSERT_EQ(::chmod(file.Path().c_str(), 0444), 0);
    UUserCenter* center = file.Reload();
    ScopedCaptureLog capture;
    EXPECT_TRUE(center->AddUser(UUser("b", "pw", "Operator", "pb", false)));
    EXPECT_EQ(file.Read(), before);
    const auto lines = capture.LinesOf("zuvavir.security");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_NE(lines[0].text.find(file.Path()), std::string::npos);
}

// A rewrite that fails or is killed half-way keeps the previous accounts: a
// child process rewrites the file under a file-size limit smaller than the
// new content, once with the limit's signal ignored (the write fails) and
// once with it killing the child in the middle of the write.
TEST(UserFileTest, FailedOrKilledRewriteKeepsThePreviousAccounts)
{
    struct Case
    {
        const char* what;
        bool killed;
    };
    for (const Case c : {Case{"write fails", false}, Case{"writer killed", true}})
    {
        SCOPED_TRACE(c.what);
        UserFileFixture file;
        const std::string before = "a\tSA\tOperator\tpa\t1\t\nb\tSB\tOperator\tpb\t2\t\n";
        file.Write(before);
        UUserCenter* center = file.Reload();

        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0)
        {
            ScopedCaptureLog capture;
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::signal(SIGXFSZ, c.killed ? SIG_DFL : SIG_IGN);
            const rlimit small{16, 16};
            ::setrlimit(RLIMIT_FSIZE, &small);
            center->SetUserPassword("a", "a new password that makes the file longer");
            _exit(capture.LinesOf("zuvavir.security").size() == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.killed)
        {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        }
        else
        {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not logged";
        }
        EXPECT_EQ(file.Read(), before);
        EXPECT_EQ(Accounts(file.Reload()).size(), 2u);
    }
}

// The user file holds every password hash: it is its owner's alone, from
// the first save of a new file on (whatever the umask), and a file that an
// earlier version left readable to others is closed by its next save. The
// temporary file of a save is too, from its first byte: a save killed in
// the middle of its write (by a file-size limit) leaves it to look at.
TEST(UserFileTest, UserFileAndItsTemporaryAreReadableByTheOwnerOnly)
{
    ScopedUmask mask(022);
    struct Case
    {
        const char* what;
        const char* before; // null: no file yet
        unsigned mode;      // of the file before the save
    };
    for (const Case& c : {Case{"new file", nullptr, 0}, Case{"readable file", "a\tSA\tOperator\tpa\t1\t\n", 0644},
                          Case{"group-readable file", "a\tSA\tOperator\tpa\t1\t\n", 0640}})
    {
        SCOPED_TRACE(c.what);
        UserFileFixture file;
        if (c.before != nullptr)
        {
            file.Write(c.before);
            ASSERT_EQ(::chmod(file.Path().c_str(), c.mode), 0);
        }
        UUserCenter* center = file.Reload();

        const int killed = RunInChild(
            [&] {
                ScopedCaptureLog capture;
                const rlimit noCore{0, 0};
                const rlimit small{16, 16};
                if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &small) != 0)
                    return 200;
                std::signal(SIGXFSZ, SIG_DFL);
                center->AddUser(UUser("b", "pw", "Operator", "pb", false));
                return 0;
            },
            false);
        EXPECT_EQ(killed, -1);
        int temporaries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(file.Dir().Path()))
        {
            if (entry.path().filename().string().rfind("users.txt~", 0) != 0)
                continue;
            ++temporaries;
            EXPECT_EQ(ReadWholeFile(entry.path()).size(), 16u);
            EXPECT_EQ(ModeOf(entry.path()), "0600");
        }
        EXPECT_EQ(temporaries, 1);

        EXPECT_TRUE(center->AddUser(UUser("b", "pw", "Operator", "pb", false)));
        EXPECT_EQ(ModeOf(file.Path()), "0600");
        EXPECT_TRUE(file.Reload()->IsUserPasswordValid("b", "pw"));
        // The save cleared what the killed one left.
        EXPECT_EQ(FileCountIn(file.Dir().Path()), 1);
    }
}

// Lines that are left out are said so in the log, by number; the lines
// around them load.
TEST(UserFileTest, DamagedLinesAreLeftOutAndLogged)
{
    UserFileFixture file;
    file.Write(WithZeros("a\tSA\tOperator\tpa\t1\t\n"
                         "boss\tSB\tAdministrator\0\tpb\t1\t\n"
                         "no fields\n"
                         "c\tSC\tOperator\tpc\t3\t\n"));
    ScopedCaptureLog capture;
    UUserCenter* center = file.Reload();
    EXPECT_EQ(Accounts(center), (std::vector<Account>{{"a", "SA", "Operator", "pa", 1}, {"c", "SC", "Operator", "pc", 3}}));
    const auto lines = capture.LinesOf("zuvavir.security");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "Warn");
    EXPECT_NE(lines[0].text.find("line 2 is damaged"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("line 3 is damaged"), std::string::npos) << lines[1].text;
    EXPECT_NE(lines[1].text.find(file.Path()), std::string::npos) << lines[1].text;
}

// A name may start with the bytes of a byte-order mark. Written first into
// a file without a mark, it must not lose them on the next load, where it
// would become a second "Admin" found before the real one: the writer puts
// a mark in front of such a file, and the name comes back whole.
TEST(UserFileTest, NameStartingWithAByteOrderMarkComesBackWhole)
{
    const std::string look_alike = "\xEF\xBB\xBF" "Admin";
    for (const char* start : {"", "\xEF\xBB\xBF"})
    {
        SCOPED_TRACE(start[0] == '\0' ? "file without a mark" : "file with a mark");
        UserFileFixture file;
        file.Write(start);
        UUserCenter* center = file.Reload();
        ASSERT_TRUE(center->AddUser(UUser(look_alike, "mallory", "Operator", "pm", false)));
        ASSERT_TRUE(center->AddUser(UUser("Admin", "root pw", "Administrator", "pa", false)));
        const std::string written = file.Read();

        center = file.Reload();
        const std::vector<Account> accounts = Accounts(center);
        ASSERT_EQ(accounts.size(), 2u);
        EXPECT_EQ(accounts[0].name, look_alike);
        EXPECT_EQ(accounts[0].role, "Operator");
        EXPECT_EQ(accounts[1].name, "Admin");
        EXPECT_TRUE(center->IsUserPasswordValid("Admin", "root pw"));
        EXPECT_FALSE(center->IsUserPasswordValid("Admin", "mallory"));
        EXPECT_TRUE(center->IsUserPasswordValid(look_alike.c_str(), "mallory"));
        EXPECT_STREQ(center->GetUserByName("Admin")->GetRole(), "Administrator");

        // And a rewrite of what was loaded is the same file.
        UUser admin;
        ASSERT_TRUE(center->RetrieveUser("Admin", admin));
        ASSERT_TRUE(center->ModifyUser(admin));
        EXPECT_EQ(file.Read(), written);
    }
}

// A line may ask for up to 999,999,999 hashing rounds, and each log-in
// attempt would spend them (minutes). Beyond 5,000,000 the entry is
// damaged: the log says so, and its password matches nothing until it is
// set again; the account itself stays.
TEST(UserFileTest, PasswordAskingForTooManyRoundsIsADamagedEntry)
{
    UserFileFixture file;
    const std::string made = file.Encryptor().Encrypt("pw");
    const std::string hash = made.substr(made.rfind('$') + 1);
    file.Write("slow\t$6$rounds=999999999$abcdefgh$" + hash + "\tOperator\tps\t1\t\n" +
               "fine\t" + made + "\tOperator\tpf\t2\t\n");
    ScopedCaptureLog capture;
    UUserCenter* center = file.Reload();
    const auto lines = capture.LinesOf("zuvavir.security");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_NE(lines[0].text.find("line 1 is damaged"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("slow"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("5000000"), std::string::npos) << lines[0].text;
    ASSERT_TRUE(center->IsUserNameExisted("slow"));
    EXPECT_FALSE(center->IsUserPasswordValid("slow", "pw"));
    EXPECT_TRUE(center->IsUserPasswordValid("fine", "pw"));
    center->SetUserPassword("slow", "new pw");
    EXPECT_TRUE(file.Reload()->IsUserPasswordValid("slow", "new pw"));
}
