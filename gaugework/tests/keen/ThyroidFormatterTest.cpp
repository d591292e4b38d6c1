// The thyroid nodule panel's side and nodule button texts, translated and
// within their 64 bytes.

#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UMeasKeenThyroidNoduleNoStr.h"
#include "UMeasKeenThyroidSideStr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Takes ownership of the array Execute returns and frees it with delete[]. A null result becomes
// "<null>", so it cannot pass for an empty text.
std::string Text(const UParamToStr& formatter, long long value)
{
    std::unique_ptr<char[]> p_text(formatter.Execute(value));
    return p_text != nullptr ? std::string(p_text.get()) : "<null>";
}
} // namespace

TEST(ThyroidFormatters, SideTexts)
{
    ScopedNlsTable nls;
    // Keys and texts alternate, each ended by a zero byte, and sizeof counts the last one too.
    // Right_Thyroid has no entry, which is why side 1 comes back as its key.
    static const char kTable[] = "Left_Thyroid\0Linker Lappen\0Isthmus_Thyroid\0Isthmus\0Nodule\0Knoten";
    NLSSetup(kTable, sizeof(kTable));
    const UMeasKeenThyroidSideStr& side = *UMeasKeenThyroidSideStr::Instance();
    EXPECT_EQ(&side, UMeasKeenThyroidSideStr::Instance());
    EXPECT_EQ(Text(side, 0), "Linker Lappen");
    EXPECT_EQ(Text(side, 1), "Right_Thyroid");
    EXPECT_EQ(Text(side, 2), "Isthmus");
    EXPECT_EQ(Text(side, 3), "");
    EXPECT_EQ(Text(side, -1), "");
    // The low 32 bits of this value are zero, so a formatter that narrowed it to int first would
    // answer with the left side.
    EXPECT_EQ(Text(side, 0x100000000LL), "");

    const UMeasKeenThyroidNoduleNoStr& nodule = *UMeasKeenThyroidNoduleNoStr::Instance();
    EXPECT_EQ(&nodule, UMeasKeenThyroidNoduleNoStr::Instance());
    // Numbers are held within 1 to 10: 0 and -5 give 1, and 11 gives 10.
    EXPECT_EQ(Text(nodule, 3), "Knoten 3");
    EXPECT_EQ(Text(nodule, 0), "Knoten 1");
    EXPECT_EQ(Text(nodule, 10), "Knoten 10");
    EXPECT_EQ(Text(nodule, 11), "Knoten 10");
    EXPECT_EQ(Text(nodule, -5), "Knoten 1");
}

TEST(ThyroidFormatters, LongTranslationsAreCut)
{
    ScopedNlsTable nls;
    const std::string str_long(100, 'x');
    const std::string str_table = std::string("Nodule") + '\0' + str_long + '\0' + "Right_Thyroid" + '\0' + str_long;
    NLSSetup(str_table.data(), static_cast<unsigned>(str_table.size() + 1));
    // 64 bytes leave room for 63 characters and the terminator, so the nodule number is cut off
    // along with the rest of the text.
    EXPECT_EQ(Text(*UMeasKeenThyroidNoduleNoStr::Instance(), 7), std::string(63, 'x'));
    EXPECT_EQ(Text(*UMeasKeenThyroidSideStr::Instance(), 1), std::string(63, 'x'));
}
