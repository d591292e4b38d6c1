// Looking an element up by tag stops at the first larger tag. Checked
// against the elements an item lists: every listed tag is found as that very
// element, and every other tag probed (neighbours of the listed ones, the
// ends of the range, random tags) is not found, in the dataset and in the
// items of its sequences.

#include "DicomTestSupport.h"
#include "SequenceElement.h"

#include <algorithm>
#include <map>
#include <random>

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
    };
    ASSERT_TRUE(MakeDicoms(dir / "list.txt", fixtures));
    std::mt19937 random(73);
    for (const Fixture& fixture : fixtures)
    {
        SCOPED_TRACE(fixture.path);
        Parsed parsed = Parse(fixture.path);
        ASSERT_TRUE(parsed.ok);
        EXPECT_GE(ExpectLookupsMatchListing(parsed.dataset, random, true), 2u);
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
} // namespace
