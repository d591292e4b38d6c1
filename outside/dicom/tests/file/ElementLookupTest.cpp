// Looking an element up by tag stops at the first larger tag. Checked
// against the elements an item lists: every listed tag is found as that very
// element, and every other tag probed (neighbours of the listed ones, the
// ends of the range, random tags) is not found, in the dataset and in the
// items of its sequences.

#include "DicomTestSupport.h"
#include "SequenceElement.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
// Checks one item and, through its sequences, the items below it; returns
// how many items were checked.
size_t ExpectLookupsMatchListing(DataItem* item, std::mt19937& random, bool isDataset)
{
    std::map<uint32_t, DataElement*> listed;
    for (size_t i = 0; i < item->GetElementCount(); ++i)
    {
        DataElement* element = item->GetElementAt(i);
        EXPECT_NE(element, nullptr);
        if (element != nullptr)
            listed.emplace(element->GetTag(), element);
    }
    EXPECT_EQ(listed.size(), item->GetElementCount()) << "one element per tag";

    std::vector<uint32_t> probes = {0u, 1u, 0xFFFFFFFFu, 0x7FE00010u, 0x00100020u};
    for (const auto& [tag, element] : listed)
    {
        probes.push_back(tag - 1);
        probes.push_back(tag + 1);
    }
    for (int i = 0; i < 200; ++i)
        probes.push_back(static_cast<uint32_t>(random()));
    for (uint32_t probe : probes)
    {
        // The dataset answers group 0002 from its meta information.
        if (isDataset && (probe >> 16) == 0x0002)
            continue;
        const auto found = listed.find(probe);
        EXPECT_EQ(item->FindElement(probe), found == listed.end() ? nullptr : found->second) << std::hex << probe;
    }

    size_t items = 1;
    for (const auto& [tag, element] : listed)
    {
        EXPECT_EQ(item->FindElement(tag), element) << std::hex << tag;
        if (SequenceElement* sequence = element->ToSequence())
            for (DataItem* child : sequence->GetItems())
                items += ExpectLookupsMatchListing(child, random, false);
    }
    return items;
}

std::vector<std::string> ManyRegions(int count)
{
    std::vector<std::string> options;
    for (int i = 0; i < count; ++i)
    {
        options.push_back("--region");
        options.push_back(std::to_string(i) + ",0," + std::to_string(i + 10) + ",10");
    }
    return options;
}

// Every element and item wrapper of the tree, each once, and each asked
// again: the same object for the same element, a different one for every
// other.
void CollectWrappers(DataItem* item, std::set<const void*>& seen, size_t& count)
{
    EXPECT_TRUE(seen.insert(item).second);
    ++count;
    for (size_t i = 0; i < item->GetElementCount(); ++i)
    {
        DataElement* element = item->GetElementAt(i);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(seen.insert(element).second);
        ++count;
        if (SequenceElement* sequence = element->ToSequence())
            for (DataItem* child : sequence->GetItems())
                CollectWrappers(child, seen, count);
    }
}

TEST(ElementLookupTest, FoundExactlyTheListedElements)
{
    ScopedTempDir dir;
    const std::vector<Fixture> fixtures = {
        {dir / "records.dcm",
         {"--region", "10,20,300,400", "--region", "500,20,700,400", "--referenced-study",
          "1.2.840.10008.3.1.2.3.1,1.2.3", "--charset", "ISO_IR 192", "--skip-gui-bytes", "20"}},
        {dir / "implicit.dcm", {"--transfer-syntax", "implicit", "--region", "1,2,3,4"}},
        {dir / "big.dcm", {"--transfer-syntax", "big", "--nest-depth", "4"}},
        {dir / "noMeta.dcm", {"--no-meta", "--region", "1,2,3,4"}},
        // Hundreds of items and thousands of elements: their wrappers are
        // still found as the same objects after many were made.
        {dir / "manyRegions.dcm", ManyRegions(300)},
    };
    ASSERT_TRUE(MakeDicoms(dir / "list.txt", fixtures));
    std::mt19937 random(73);
    for (const Fixture& fixture : fixtures)
    {
        SCOPED_TRACE(fixture.path);
        Parsed parsed = Parse(fixture.path);
        ASSERT_TRUE(parsed.ok);
        EXPECT_GE(ExpectLookupsMatchListing(parsed.dataset, random, true), 2u);
        std::set<const void*> seen;
        size_t count = 0;
        CollectWrappers(parsed.dataset, seen, count);
        EXPECT_EQ(seen.size(), count);
    }
    // The meta information is looked up as well.
    Parsed records = Parse(fixtures[0].path);
    ASSERT_TRUE(records.ok);
    EXPECT_NE(records.dataset->FindElement(0x00020010), nullptr);
}
// A look-up goes on from where the last one stopped when it asks a larger
// tag. Rewrites swap elements in and out of the parsed dataset (replaced
// values, added ones, then the originals put back): look-ups that stopped
// at a swapped element before a rewrite still find exactly the listed
// elements after it, asked in ascending runs and in random order.
TEST(ElementLookupTest, LookUpsAfterRewritesFindTheListedElements)
{
    ScopedTempDir dir;
    const std::vector<Fixture> fixtures = {{dir / "records.dcm", {"--region", "10,20,300,400"}}};
    ASSERT_TRUE(MakeDicoms(dir / "list.txt", fixtures));
    Parsed parsed = Parse(fixtures[0].path);
    ASSERT_TRUE(parsed.ok);
    const std::string target = dir / "target.dcm";
    // Patient ID and name, study description, a comment the file lacks.
    const uint32_t swapped[] = {0x00100020u, 0x00100010u, 0x00081030u, 0x00104000u};
    std::mt19937 random(1229);
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE(round);
        const uint32_t tag = swapped[random() % std::size(swapped)];
        parsed.dataset->FindElement(tag);
        ASSERT_TRUE(parsed.parse->WriteFile(target.c_str(), {{tag, "V" + std::to_string(round)}}));
        std::map<uint32_t, DataElement*> listed;
        std::vector<uint32_t> probes;
        for (size_t i = 0; i < parsed.dataset->GetElementCount(); ++i)
        {
            DataElement* element = parsed.dataset->GetElementAt(i);
            ASSERT_NE(element, nullptr);
            listed.emplace(element->GetTag(), element);
            probes.insert(probes.end(), {element->GetTag() - 1, element->GetTag(), element->GetTag() + 1});
        }
        probes.insert(probes.end(), std::begin(swapped), std::end(swapped));
        std::shuffle(probes.begin(), probes.end(), random);
        std::vector<uint32_t> asked(probes.begin(), probes.begin() + static_cast<long>(probes.size() / 2));
        std::sort(asked.begin(), asked.end());
        asked.insert(asked.end(), probes.begin(), probes.end());
        for (uint32_t probe : asked)
        {
            if ((probe >> 16) == 0x0002)
                continue;
            const auto found = listed.find(probe);
            EXPECT_EQ(parsed.dataset->FindElement(probe), found == listed.end() ? nullptr : found->second)
                << std::hex << probe;
        }
        EXPECT_EQ(Text(parsed.dataset, 0x00104000), "<none>");
    }
}

// A text is given for exactly the indexes below the element's value count,
// whatever the value's shape (empty values first, last or between, only
// padding, one value): the value count is asked only for an empty text.
TEST(ElementLookupTest, TextsAreGivenForExactlyTheIndexesBelowTheCount)
{
    ScopedTempDir dir;
    const std::vector<std::string> shapes = {"A", "AB\\CD", "\\B", "A\\", "\\", "A\\\\B", " ", "  \\ "};
    // Long string, code string, short string, long text, person name.
    const std::vector<std::pair<uint32_t, std::string>> tags = {
        {0x00081030u, "LO"}, {0x00080060u, "CS"}, {0x00081010u, "SH"}, {0x00104000u, "LT"}, {0x00081070u, "PN"}};
    std::vector<std::string> options;
    std::vector<uint32_t> asked;
    uint32_t privateTag = 0x00091000u;
    for (const auto& [tag, vr] : tags)
        for (size_t i = 0; i < shapes.size(); ++i)
        {
            // The listed tag takes the first shape, private ones of the same
            // VR the rest.
            const uint32_t at = i == 0 ? tag : privateTag++;
            char name[16];
            std::snprintf(name, sizeof(name), "%08X", at);
            options.push_back("--set");
            options.push_back(std::string(name) + "=" + vr + ":" + shapes[i]);
            asked.push_back(at);
        }
    const std::string path = dir / "texts.dcm";
    ASSERT_TRUE(MakeDicom(path, options));
    Parsed parsed = Parse(path);
    ASSERT_TRUE(parsed.ok);
    size_t checked = 0;
    for (uint32_t tag : asked)
    {
        SCOPED_TRACE(tag);
        DataElement* element = parsed.dataset->FindElement(tag);
        if (element == nullptr || element->GetValueType() != kValueText)
            continue;
        const unsigned long count = element->GetValueCount();
        for (unsigned long index = 0; index < count + 2; ++index)
        {
            std::string value = "unchanged";
            EXPECT_EQ(element->GetStringValue(index, value), index < count) << index;
            if (index >= count)
            {
                EXPECT_EQ(value, "unchanged") << index;
            }
        }
        ++checked;
    }
    EXPECT_GE(checked, tags.size());
}
} // namespace
