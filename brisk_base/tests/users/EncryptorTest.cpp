#include "UEncryptor.h"

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const char kPython[] = "/usr/bin/python3";

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// "rounds=N$salt" of a stored form "$6$rounds=N$salt$hash".
std::string RoundsAndSalt(const std::string& stored)
{
    const size_t end = stored.rfind('$');
    return stored.substr(3, end - 3);
}

// `algorithm` is openssl's option: -1 MD5, -5 SHA-256, -6 SHA-512.
std::string OpensslPasswd(const std::string& algorithm, const std::string& clear, const std::string& salt)
{
    std::string out;
    EXPECT_EQ(RunProgram({"openssl", "passwd", algorithm, "-salt", salt, clear}, out), 0);
    return Trimmed(out);
}

std::string OpensslSha512(const std::string& clear, const std::string& salt)
{
    return OpensslPasswd("-6", clear, salt);
}

bool HasPython()
{
    return ::access(kPython, X_OK) == 0;
}

// Python's crypt module, the C library's crypt of the same settings.
std::string PythonCrypt(const std::string& clear, const std::string& setting)
{
    std::string out;
    EXPECT_EQ(RunProgram({kPython, "-W", "ignore", "-c",
                          "import crypt, sys; print(crypt.crypt(sys.argv[1], sys.argv[2]))", clear, setting},
                         out),
              0);
    return Trimmed(out);
}

const std::regex kStoredShape(R"(\$6\$rounds=100000\$[./0-9A-Za-z]{16}\$[./0-9A-Za-z]{86})");
} // namespace

// Every stored form is SHA-512-crypt with the library's rounds and a salt of
// its own; the peers hash the same password with that salt to the same text.
TEST(EncryptorTest, StoredFormsAreWhatThePeersMakeOfTheSameSalt)
{
    const std::vector<std::string> passwords = {"secret", "pass word 2", "\xE4\xBD\xA0\xE5\xA5\xBD utf-8 bytes",
                                                std::string(200, 'p')};
    UEncryptor encryptor;
    for (const auto& password : passwords)
    {
        SCOPED_TRACE(password);
        const std::string stored = encryptor.Encrypt(password.c_str());
        ASSERT_TRUE(std::regex_match(stored, kStoredShape)) << stored;
        EXPECT_EQ(OpensslSha512(password, RoundsAndSalt(stored)), stored);
        if (HasPython())
        {
            EXPECT_EQ(PythonCrypt(password, stored), stored);
        }
        EXPECT_TRUE(encryptor.Verify(password.c_str(), stored.c_str()));
        EXPECT_FALSE(encryptor.Verify((password + "x").c_str(), stored.c_str()));
        EXPECT_FALSE(encryptor.Verify(password.substr(1).c_str(), stored.c_str()));
    }
}

TEST(EncryptorTest, EveryPasswordGetsItsOwnSalt)
{
    UEncryptor encryptor;
    const std::string a = encryptor.Encrypt("same");
    const std::string b = encryptor.Encrypt("same");
    EXPECT_NE(RoundsAndSalt(a), RoundsAndSalt(b));
    EXPECT_TRUE(encryptor.Verify("same", a.c_str()));
    EXPECT_TRUE(encryptor.Verify("same", b.c_str()));
}

TEST(EncryptorTest, EmptyAndNullPasswordsHashAsTheEmptyText)
{
    UEncryptor encryptor;
    const std::string stored = encryptor.Encrypt(nullptr);
    ASSERT_TRUE(std::regex_match(stored, kStoredShape)) << stored;
    EXPECT_TRUE(encryptor.Verify("", stored.c_str()));
    EXPECT_TRUE(encryptor.Verify(nullptr, stored.c_str()));
    EXPECT_FALSE(encryptor.Verify(" ", stored.c_str()));
    if (HasPython())
    {
        EXPECT_EQ(PythonCrypt("", stored), stored);
    }
}

// Forms the peers made with other rounds or with the default rounds are
// SHA-512-crypt too and check as such.
TEST(EncryptorTest, PeerMadeSha512FormsCheck)
{
    UEncryptor encryptor;
    for (const std::string salt : {"rounds=5000$abcdefgh", "rounds=1000$x", "abcdefghijklmnop", "rounds=2345$./Zz09"})
    {
        SCOPED_TRACE(salt);
        const std::string stored = OpensslSha512("pw", salt);
        EXPECT_TRUE(encryptor.Verify("pw", stored.c_str())) << stored;
        EXPECT_FALSE(encryptor.Verify("pW", stored.c_str()));
    }
}

// A stored form in any other format matches nothing, even the password it
// was made from: other algorithms, which the C library would check, and
// damaged SHA-512 forms.
TEST(EncryptorTest, OtherOrDamagedStoredFormsMatchNothing)
{
    const std::string good = OpensslSha512("pw", "rounds=5000$abcdefgh");
    const std::string hash = good.substr(good.rfind('$') + 1);
    std::string flipped = good;
    char& middle = flipped[flipped.size() - 40];
    middle = middle == 'A' ? 'B' : 'A';

    struct Case
    {
        const char* what;
        std::string stored;
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"prefix only", "$6$"},
        {"MD5-crypt", OpensslPasswd("-1", "pw", "abc")},
        {"SHA-256-crypt", OpensslPasswd("-5", "pw", "abc")},
        {"hash cut short", good.substr(0, good.size() - 1)},
        {"hash too long", good + "A"},
        {"line end kept", good + "\n"},
        {"rounds with leading zero", "$6$rounds=05000$abcdefgh$" + hash},
        {"rounds below the range", "$6$rounds=999$abcdefgh$" + hash},
        {"rounds above the range", "$6$rounds=1000000000$abcdefgh$" + hash},
        {"rounds not a number", "$6$rounds=5k00$abcdefgh$" + hash},
        {"empty salt", "$6$rounds=5000$$" + hash},
        {"salt of 17 characters", "$6$rounds=5000$abcdefghijklmnopq$" + hash},
        {"salt with a foreign character", "$6$rounds=5000$abc!efgh$" + hash},
        {"hash with a foreign character", "$6$rounds=5000$abcdefgh$" + hash.substr(1) + "*"},
        {"no hash", "$6$rounds=5000$abcdefgh"},
        {"clear text", "pw"},
    };
    if (HasPython())
        cases.push_back({"DES", PythonCrypt("pw", "ab")});

    UEncryptor encryptor;
    ASSERT_TRUE(encryptor.Verify("pw", good.c_str()));
    // Well-formed, but not what the password gives.
    ASSERT_TRUE(UEncryptor::IsStoredForm(flipped.c_str()));
    EXPECT_FALSE(encryptor.Verify("pw", flipped.c_str()));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(UEncryptor::IsStoredForm(c.stored.c_str())) << c.stored;
        EXPECT_FALSE(encryptor.Verify("pw", c.stored.c_str())) << c.stored;
    }
    EXPECT_FALSE(encryptor.Verify("pw", nullptr));
}

// Every log-in attempt spends the rounds that the account's stored form
// asks for. More than 5,000,000 (the algorithm takes up to 999,999,999,
// minutes of work) make a damaged form that matches nothing, unhashed.
TEST(EncryptorTest, RoundsBeyondTheBoundMakeADamagedForm)
{
    const std::string good = OpensslSha512("pw", "rounds=5000$abcdefgh");
    const std::string hash = good.substr(good.rfind('$') + 1);
    struct Case
    {
        std::string rounds;
        bool stored;
        bool too_many;
    };
    const Case cases[] = {
        {"1000", true, false},          {"5000000", true, false},       {"5000001", false, true},
        {"999999999", false, true},     {"1000000000", false, true},    {"184467440737095516160", false, true},
        {"999", false, false},          {"05000001", false, false},     {"5000001x", false, false},
    };
    UEncryptor encryptor;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rounds);
        const std::string form = "$6$rounds=" + c.rounds + "$abcdefgh$" + hash;
        EXPECT_EQ(UEncryptor::IsStoredForm(form.c_str()), c.stored);
        EXPECT_EQ(UEncryptor::AsksTooManyRounds(form.c_str()), c.too_many);
        if (c.too_many)
        {
            EXPECT_FALSE(encryptor.Verify("pw", form.c_str()));
        }
    }
    EXPECT_FALSE(UEncryptor::AsksTooManyRounds(good.c_str()));
    EXPECT_FALSE(UEncryptor::AsksTooManyRounds("$5$rounds=999999999$abcdefgh$x"));
    EXPECT_FALSE(UEncryptor::AsksTooManyRounds(nullptr));
}
