/*
 * Checks two string splitters and the mapping from file names to file types with tables of inputs
 * and results. The splitters append to the caller's vector, and IsClipFile works on the type that
 * GetFileType derives from a name.
 */
#include "UFileNameProvider.h"
#include "UStringUtility.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

TEST(StringUtilityTest, SplitStringDropsEmptyParts)
{
    struct Case
    {
        std::string text;
        std::string separators;
        Strings parts;
    };
    // Every character of the separator string splits on its own: " ," cuts "a b,c" into three.
    // Without separators the text stays one part, and blanks around a part are kept.
    const Case cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}},
        {"|a||b|", "|", {"a", "b"}},
        {"", "|", {}},
        {"|||", "|", {}},
        {"a b,c", " ,", {"a", "b", "c"}},
        {"common", "|", {"common"}},
        {"a|b", "", {"a|b"}},
        {" a | b ", "|", {" a ", " b "}},
    };
    for (const Case& c : cases)
    {
        // The entry already present must survive, which proves that the results are appended and
        // the vector is not cleared.
        Strings out = {"kept"};
        UStringUtility::SplitString(c.text, c.separators, out);
        Strings expected = {"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(out, expected) << '"' << c.text << '"';
    }
}

TEST(StringUtilityTest, SplitValueStringTrimsEveryLine)
{
    struct Case
    {
        std::string text;
        Strings parts;
    };
    // Lines are cut at \n and trimmed at both ends, including tabs and the \r of a Windows line
    // end. Lines left empty are dropped, while inner blanks as in "a b" stay.
    const Case cases[] = {
        {"1.5\n2.5", {"1.5", "2.5"}},
        {"  1.5 \t\n\n 2.5\r\n", {"1.5", "2.5"}},
        {"\n\n", {}},
        {"", {}},
        {"   ", {}},
        {"a b\n c d ", {"a b", "c d"}},
        {"x", {"x"}},
    };
    for (const Case& c : cases)
    {
        Strings out = {"kept"};
        UStringUtility::SplitValueString(c.text, out);
        Strings expected = {"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(out, expected) << '"' << c.text << '"';
    }
}

TEST(FileNameProviderTest, TypeByTheLastExtensionIgnoringCase)
{
    struct Case
    {
        const char* name;
        FILE_TYPE type;
    };
    // Only the text after the last dot counts, and it must match completely: "image.dcm.png" is a
    // PNG, "a.PNGX" and "a.PN" are not. A name that is nothing but an extension, ".PNG", still
    // gets its type.
    const Case cases[] = {
        {"exam/001.FRM", FILE_TYPE_FRM},    {"exam/001.frm", FILE_TYPE_FRM},  {"clip.Cin", FILE_TYPE_CIN},
        {"image.dcm", FILE_TYPE_DCM},       {"shot.PNG", FILE_TYPE_PNG},      {"result.cer", FILE_TYPE_CER},
        {"result.SRCER", FILE_TYPE_SRCER},  {"result.srcer", FILE_TYPE_SRCER}, {"settings.par", FILE_TYPE_PAR},
        {"archive.png.zip", FILE_TYPE_OTHER}, {"image.dcm.png", FILE_TYPE_PNG}, {"noextension", FILE_TYPE_OTHER},
        {"", FILE_TYPE_OTHER},              {"trailingdot.", FILE_TYPE_OTHER}, {".PNG", FILE_TYPE_PNG},
        {"a.PNGX", FILE_TYPE_OTHER},        {"a.PN", FILE_TYPE_OTHER},         {"a.jpg", FILE_TYPE_OTHER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UFileNameProvider::GetFileType(c.name), c.type) << '"' << c.name << '"';
}

TEST(FileNameProviderTest, NullNameIsReported)
{
    ScopedCaptureLog capture;
    // Null is reported through one assertion and then treated like an unknown extension.
    EXPECT_EQ(UFileNameProvider::GetFileType(nullptr), FILE_TYPE_OTHER);
    EXPECT_EQ(capture.AssertCount("fileName != NULL"), 1);
}

TEST(FileNameProviderTest, OnlyCineFilesAreClips)
{
    for (FILE_TYPE type : {FILE_TYPE_FRM, FILE_TYPE_DCM, FILE_TYPE_OTHER, FILE_TYPE_PNG, FILE_TYPE_CER,
                           FILE_TYPE_SRCER, FILE_TYPE_PAR})
        EXPECT_FALSE(UFileNameProvider::IsClipFile(type)) << type;
    EXPECT_TRUE(UFileNameProvider::IsClipFile(FILE_TYPE_CIN));
    // Runs both functions in sequence, so an upper-case extension has to lead to a clip as well.
    EXPECT_TRUE(UFileNameProvider::IsClipFile(UFileNameProvider::GetFileType("loop.CIN")));
}
