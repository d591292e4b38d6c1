// The AVI name rule and the registry of sign name generators.

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "UAbstractThumbFileTypeSignNameGenrator.h"
#include "UThumbFileTypeSignNameGenratorManager.h"
#include "UThumbListCineFileNameGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks how a source path becomes the path of an AVI in the configured temporary folder, and how
// registered generators are asked in turn for a file's sign name. Both subjects keep state between
// calls, so each fixture resets its subject before and after a test. Reports of failed assertions
// are collected by a ScopedAssertRecorder and compared by their text. SuffixSign counts its own
// destructions, which shows when the registry deletes the generators given to it.
class CineFileNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder read on the first call is kept, so without this reset a folder from an
        // earlier test would win over the one configured next.
        UThumbListCineFileNameGenerator::ResetForTesting();
        m_env = std::make_unique<ScopedEnvConfig>("ThumbTmpPath=/tmp/thumbs\nPatDBHostPath=/data/pat\n");
    }
    void TearDown() override
    {
        UThumbListCineFileNameGenerator::ResetForTesting();
        m_env.reset();
    }
    static std::string Name(const char* source)
    {
        char out[UThumbListCineFileNameGenerator::kNameBufferSize];
        // The fill leaves no stray terminator in the buffer: a result that was never terminated
        // comes back full of x, and strnlen still stops at the buffer's end.
        std::memset(out, 'x', sizeof(out));
        UThumbListCineFileNameGenerator::GeneratorFileName(source, out);
        return std::string(out, strnlen(out, sizeof(out)));
    }
    std::unique_ptr<ScopedEnvConfig> m_env;
};

TEST_F(CineFileNameTest, NamesTheAviAfterTheSourceUpToItsFirstDot)
{
    struct Case
    {
        const char* source;
        const char* expected;
        size_t asserts;
    };
    // The name ends at the first dot, so "a.b.c" gives "a". A name without a dot is still used
    // whole, but costs two reports.
    const Case cases[] = {
        {"D:\\exam\\IMG0004.DCM", "/tmp/thumbs/IMG0004.AVI", 0},
        {"/data/exam/a.b.c", "/tmp/thumbs/a.AVI", 0},
        {"C:\\a\\b", "/tmp/thumbs/b.AVI", 2},
        {"plain.dcm", "/tmp/thumbs/plain.AVI", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        ScopedAssertRecorder asserts;
        EXPECT_EQ(Name(c.source), c.expected);
        EXPECT_EQ(asserts.Count(), c.asserts);
    }
}

TEST_F(CineFileNameTest, KeepsTheLocationsOfItsFirstCall)
{
    EXPECT_EQ(Name("/x/one.dcm"), "/tmp/thumbs/one.AVI");
    ScopedEnvConfig other("ThumbTmpPath=/elsewhere\nPatDBHostPath=/data/pat\n");
    EXPECT_EQ(Name("/x/two.dcm"), "/tmp/thumbs/two.AVI");
}

// A name cut to fit the buffer could be another file's: none is written.
TEST_F(CineFileNameTest, NameThatWouldNotFitIsRefused)
{
    ScopedAssertRecorder asserts;
    // The folder and the extension take 16 characters, which leaves 239 for the name: 12 + 239 + 4
    // = 255, the longest that fits with its terminator.
    const std::string longest = "/src/" + std::string(255 - std::string("/tmp/thumbs/.AVI").size(), 'n') + ".dcm";
    EXPECT_EQ(Name(longest.c_str()).size(), 255u);
    EXPECT_EQ(asserts.Count(), 0u);
    const std::string tooLong = "/src/" + std::string(300, 'n') + ".dcm";
    EXPECT_EQ(Name(tooLong.c_str()), "");
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"count > 0 && count < 256"});
}

TEST_F(CineFileNameTest, NullBufferIsReported)
{
    ScopedAssertRecorder asserts;
    UThumbListCineFileNameGenerator::GeneratorFileName("/a/b.dcm", nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_file_name"});
}

class SuffixSign : public UAbstractThumbFileTypeSignNameGenrator
{
public:
    SuffixSign(std::string suffix, const char* sign, int* freed) : m_suffix(std::move(suffix)), m_sign(sign), m_freed(freed) {}
    ~SuffixSign() override { ++*m_freed; }
    bool IsMatchedFile(const char*, const char* fileName) override
    {
        const std::string name = fileName != nullptr ? fileName : "";
        // The size is compared first because the subtraction is unsigned: a one-letter name less
        // the four of ".avi" would wrap around.
        return name.size() >= m_suffix.size() && name.compare(name.size() - m_suffix.size(), m_suffix.size(), m_suffix) == 0;
    }
    const char* GenrateSignName(const char*, const char*) override { return m_sign; }

private:
    std::string m_suffix;
    const char* m_sign;
    int* m_freed;
};

class SignNameTest : public ::testing::Test
{
protected:
    void SetUp() override { Manager()->ResetForTesting(); }
    void TearDown() override { Manager()->ResetForTesting(); }
    static UThumbFileTypeSignNameGenratorManager* Manager() { return UThumbFileTypeSignNameGenratorManager::Instance(); }
};

TEST_F(SignNameTest, FirstMatchingGeneratorInRegistrationOrderNamesTheSign)
{
    EXPECT_STREQ(Manager()->GenrateFileTypeSignName("/f", "a.avi"), "");
    int freed = 0;
    Manager()->RegistGenrator(new SuffixSign(".avi", "cine", &freed));
    // This one also matches "a.avi", and more closely, yet the earlier entry answers.
    Manager()->RegistGenrator(new SuffixSign("a.avi", "second", &freed));
    Manager()->RegistGenrator(new SuffixSign(".jpg", "photo", &freed));
    EXPECT_STREQ(Manager()->GenrateFileTypeSignName("/f", "a.avi"), "cine");
    EXPECT_STREQ(Manager()->GenrateFileTypeSignName("/f", "b.jpg"), "photo");
    EXPECT_STREQ(Manager()->GenrateFileTypeSignName("/f", "c.dcm"), "");
    // The generators write to the local counter when they are deleted, so they must go before it
    // leaves scope; the reset in TearDown would come too late.
    Manager()->ResetForTesting();
    EXPECT_EQ(freed, 3);
}

TEST_F(SignNameTest, RegisteringOneTwiceIsReportedAndKeepsOneEntry)
{
    int freed = 0;
    auto* sign = new SuffixSign(".avi", "cine", &freed);
    Manager()->RegistGenrator(sign);
    ScopedAssertRecorder asserts;
    Manager()->RegistGenrator(sign);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    Manager()->ResetForTesting();
    // A second entry for the same pointer would have meant a second delete.
    EXPECT_EQ(freed, 1);
}
} // namespace
