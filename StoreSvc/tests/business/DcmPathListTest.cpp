/*
 * Checks that Split ends a piece at each semicolon and adds the text after the last one only if it
 * is not empty: "a;;b" gives three pieces, "a;" one.
 */
#include <gtest/gtest.h>

#include "UDcmPathList.h"

#include <string>
#include <vector>

namespace {

TEST(DcmPathList, EmptyElementsCountButATrailingSeparatorAddsNone)
{
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", {}},
        {";", {""}},
        {";;", {"", ""}},
        {"a", {"a"}},
        {"a;", {"a"}},
        {"a;b", {"a", "b"}},
        {"a;;b", {"a", "", "b"}},
        {";a", {"", "a"}},
        {"/x y/1.dcm;/z/2.dcm;", {"/x y/1.dcm", "/z/2.dcm"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UDcmPathList::Split(c.text), c.expected) << '"' << c.text << '"';
    // Null stands apart from the table, whose failure message streams the text.
    EXPECT_TRUE(UDcmPathList::Split(nullptr).empty());
}

} // namespace
