// The dataset as the library reads it, against pydicom reading the same
// file: every element's value type, count and values, in every encoding.

#include "BinaryElement.h"
#include "DataItem.h"
#include "DcmValueType.h"
#include "DicomTestSupport.h"
#include "SequenceElement.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
std::string Hex(const std::string& bytes)
{
    return HexOf(bytes);
}

// The line dump_elements.py prints for an element.
void Dump(DataItem* item, const std::string& prefix, std::vector<std::string>& lines)
{
    // Walks the elements in index order and goes depth first: a sequence adds its own line, then
    // the lines of each item. The whole dump is compared as one string, so order counts as much as
    // content. Nested paths join tag, item index and tag with dots, so an element 00081150 in the
    // first item of 00081111 starts its line with 00081111.0.00081150.
    for (size_t i = 0; i < item->GetElementCount(); ++i)
    {
        DataElement* element = item->GetElementAt(i);
        char tag[16];
        // Eight upper-case hex digits with leading zeros, so 0x00100020 becomes 00100020. The
        // comparison is textual, so case and padding matter.
        std::snprintf(tag, sizeof(tag), "%08X", element->GetTag());
        const std::string path = prefix + tag;
        const int type = element->GetValueType();
        std::ostringstream line;
        line << path << " " << type << " ";
        const unsigned long count = element->GetValueCount();
        if (type == kValueSequence)
        {
            SequenceElement* sequence = element->ToSequence();
            EXPECT_NE(sequence, nullptr);
            // A sequence line carries the number of items where other lines carry a value count or
            // a byte length.
            line << sequence->GetItems().size();
            // Pushed before the recursion so that the parent's line comes ahead of its children's.
            // The continue below then skips the shared push at the end of the loop.
            lines.push_back(line.str());
            for (size_t n = 0; n < sequence->GetItems().size(); ++n)
                Dump(sequence->GetItems()[n], path + "." + std::to_string(n) + ".", lines);
            continue;
        }
        if (type == kValueBinary)
        {
            BinaryElement* binary = element->ToBinary();
            EXPECT_NE(binary, nullptr);
            // At most the first 16 bytes are dumped, so a large value is compared by its length
            // and its opening bytes, not in full. A shorter value fills less of the buffer, and
            // the resize to the count read drops the rest: an 8-byte value gives 16 hex digits.
            std::string head(16, '\0');
            uint32_t got = 0;
            // A failed read counts as zero bytes, so the line ends after the length and shows up
            // as a difference if the other dump has bytes there.
            if (!binary->ReadChunk(reinterpret_cast<unsigned char*>(head.data()), 16, got, 0))
                got = 0;
            head.resize(got);
            line << binary->GetLength() << " " << Hex(head);
        }
        else
        {
            line << count;
            // Each value is preceded by one space. With a count of 0 the loop does not run and the
            // line ends at the count.
            for (unsigned long v = 0; v < count; ++v)
            {
                line << " ";
                char number[64] = "";
                switch (type)
                {
                case kValueText: {
                    std::string text;
                    EXPECT_TRUE(element->GetStringValue(v, text));
                    // Text goes out as hex because values may hold spaces or multi-byte
                    // characters, which would be confused with the separators of the line.
                    line << Hex(text);
                    // Inside the switch this continues the loop over the values, so the numeric
                    // output below the switch is skipped for text.
                    continue;
                }
                case kValueUInt16: {
                    uint16_t n = 0;
                    EXPECT_TRUE(element->GetUInt16(v, n));
                    std::snprintf(number, sizeof(number), "%u", n);
                    break;
                }
                case kValueInt16: {
                    int16_t n = 0;
                    EXPECT_TRUE(element->GetInt16(v, n));
                    std::snprintf(number, sizeof(number), "%d", n);
                    break;
                }
                case kValueUInt32:
                // Tag values are read through the 32-bit unsigned reader and printed in decimal:
                // 00100010 is 0x00100010 and comes out as 1048592.
                case kValueTag: {
                    uint32_t n = 0;
                    EXPECT_TRUE(element->GetUInt32(v, n));
                    std::snprintf(number, sizeof(number), "%u", n);
                    break;
                }
                case kValueInt32: {
                    int32_t n = 0;
                    EXPECT_TRUE(element->GetInt32(v, n));
                    std::snprintf(number, sizeof(number), "%d", n);
                    break;
                }
                case kValueUInt64: {
                    uint64_t n = 0;
                    EXPECT_TRUE(element->GetUInt64(v, n));
                    std::snprintf(number, sizeof(number), "%" PRIu64, n);
                    break;
                }
                case kValueInt64: {
                    int64_t n = 0;
                    EXPECT_TRUE(element->GetInt64(v, n));
                    std::snprintf(number, sizeof(number), "%" PRId64, n);
                    break;
                }
                case kValueFloat32: {
                    float n = 0;
                    EXPECT_TRUE(element->GetFloat32(v, n));
                    // Seventeen significant digits identify a double exactly, and widening a float
                    // to double loses nothing. The rounding to single precision therefore stays
                    // visible: 0.1 stored as a float prints as 0.10000000149011612.
                    std::snprintf(number, sizeof(number), "%.17g", static_cast<double>(n));
                    break;
                }
                case kValueFloat64: {
                    double n = 0;
                    EXPECT_TRUE(element->GetFloat64(v, n));
                    std::snprintf(number, sizeof(number), "%.17g", n);
                    break;
                }
                default:
                    // A type without a case fails the test but does not stop the dump. The number
                    // buffer is still empty, so just the separating space is written for that
                    // value.
                    ADD_FAILURE() << "value type " << type;
                }
                line << number;
            }
        }
        std::string text = line.str();
        // An empty last text value or an empty binary head leaves a space at the end of the line.
        // Trimming makes such a line end at its last visible field.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        lines.push_back(text);
    }
}

std::string LibraryDump(const std::string& path)
{
    Parsed parsed = Parse(path);
    // An EXPECT with an explicit return is used because the ASSERT macros of GoogleTest return
    // without a value and so cannot be used in a function that returns a string.
    EXPECT_TRUE(parsed.ok) << path;
    if (!parsed.ok)
        return {};
    std::vector<std::string> lines;
    Dump(parsed.dataset, "", lines);
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

std::string PydicomDump(const std::string& path)
{
    std::string output;
    // The reference dump comes from a separate Python process. A nonzero result fails the test,
    // yet whatever was collected is still returned, so the caller has to check for an empty string
    // itself.
    EXPECT_EQ(RunProgram({kPython, std::string(TEST_DATA_DIR) + "/dump_elements.py", path}, output), 0);
    return output;
}

// One way of encoding the shared content: the options are appended to kRichContent when the file
// is made.
struct EncodingCase
{
    // Becomes the suffix of the generated test's name, so it has to be unique in the suite and
    // hold nothing but letters, digits and underscores.
    const char* name;
    std::vector<std::string> options;
};

// Every value kind the library names, in sequences too, with private texts.
const std::vector<std::string> kRichContent = {
    "--frames", "2", "--region", "500,20,700,400,0.05,0.06", "--region", "10,20,300,400",
    "--referenced-study", "1.2.840.10008.3.1.2.3.1,1.2.3.4",
    "--set", "00181063=DS:33.3", "--set", "00181065=DS:0\\40", "--set", "00280034=IS:4\\3",
    "--set", "00189219=SS:-7", "--set", "00209153=FD:1.5", "--set", "00189461=FL:0.1\\2.5",
    "--set", "00200032=DS: 1.5\\ 2 ", "--set", "00720026=AT:00100010", "--set", "00720082=SV:-9000000000",
    "--set", "00189064=CS:", "--set", "0072007C=SL:-400\\5",
    "--private", "8FF10060=LO:VENDOR CEUS", "--private", "8FF10061=LO:SKIPGUI",
    "--private", "8FF16099=LO:CEUS\\PA ", "--private", "8FF16054=LO:2",
    "--private", "00630010=LO:DETECT", "--private", "00631000=LO:ELASTO",
    "--skip-gui-bytes", "40"};

class DatasetReadTest : public ::testing::TestWithParam<EncodingCase>
{
protected:
    // GoogleTest builds a new fixture object for each test, so every encoding writes its rich.dcm
    // into a directory object of its own.
    ScopedTempDir m_Dir;
};

TEST_P(DatasetReadTest, EveryElementReadsAsPydicomReadsIt)
{
    const std::string path = m_Dir / "rich.dcm";
    std::vector<std::string> options = kRichContent;
    // The options of the case go after the shared ones, into a copy, so kRichContent stays the
    // same for the other encodings.
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    ASSERT_TRUE(MakeDicom(path, options));
    const std::string expected = PydicomDump(path);
    // LibraryDump returns an empty string for a dataset without elements, and two empty dumps
    // would compare equal. This stops the test before that can pass as agreement.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(LibraryDump(path), expected);
}

INSTANTIATE_TEST_SUITE_P(Encodings, DatasetReadTest,
                         ::testing::Values(EncodingCase{"ExplicitLittle", {}},
                                           EncodingCase{"ImplicitLittle", {"--transfer-syntax", "implicit"}},
                                           EncodingCase{"ExplicitBig", {"--transfer-syntax", "big", "--bits", "16"}},
                                           EncodingCase{"Deflated", {"--transfer-syntax", "deflate"}},
                                           EncodingCase{"NoMeta", {"--no-meta", "--transfer-syntax", "implicit"}},
                                           EncodingCase{"NoMetaExplicit", {"--no-meta"}},
                                           EncodingCase{"GB18030", {"--charset", "GB18030", "--patient-name",
                                                                    "王^小东", "--study-description", "肝脏 造影"}},
                                           EncodingCase{"Latin1", {"--charset", "ISO_IR 100", "--patient-name",
                                                                   "Müller^Jürgen"}}),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

class DatasetAccessTest : public ::testing::Test
{
protected:
    ScopedTempDir m_Dir;
};

// The detectors' private texts read the same whether the file spells out
// their VR or leaves the parser only their bytes.
TEST_F(DatasetAccessTest, PrivateTextsReadTheSameInExplicitAndImplicitFiles)
{
    // The values cover the edges of text handling: a backslash separating two values, a trailing
    // space, a leading space. The 7 bytes of binary data have an odd length, which needs padding
    // because DICOM values have even lengths.
    const std::vector<std::string> privates = {
        "--private", "8FF10060=LO:VENDOR CEUS", "--private", "8FF16099=LO:CEUS\\PA ",
        "--private", "8FF16054=LO: 2",          "--private", "00630010=LO:DETECT",
        "--private", "00631000=LO:ELASTO",      "--skip-gui-bytes", "7"};
    const std::string explicitPath = m_Dir / "explicit.dcm";
    const std::string implicitPath = m_Dir / "implicit.dcm";
    ASSERT_TRUE(MakeDicom(explicitPath, privates));
    std::vector<std::string> implicitOptions = privates;
    implicitOptions.insert(implicitOptions.end(), {"--transfer-syntax", "implicit"});
    ASSERT_TRUE(MakeDicom(implicitPath, implicitOptions));

    Parsed explicitFile = Parse(explicitPath);
    Parsed implicitFile = Parse(implicitPath);
    ASSERT_TRUE(explicitFile.ok);
    ASSERT_TRUE(implicitFile.ok);
    // The text is what GetText returns for the whole element, while the values are what
    // GetStringValue returns once it is split.
    struct Expected
    {
        uint32_t tag;
        const char* text;
        std::vector<std::string> values;
    };
    // Stored as CEUS\PA with a trailing space, 8FF16099 loses that space in the whole text and
    // splits into CEUS and PA. A leading space is treated differently: 8FF16054 keeps it in the
    // whole text but not in the single value, which is 2.
    const Expected cases[] = {
        {0x8FF10060, "VENDOR CEUS", {"VENDOR CEUS"}},
        {0x8FF16099, "CEUS\\PA", {"CEUS", "PA"}},
        {0x8FF16054, " 2", {"2"}},
        {0x00631000, "ELASTO", {"ELASTO"}},
    };
    for (Parsed* file : {&explicitFile, &implicitFile})
        for (const Expected& expected : cases)
        {
            // The trace prints the tag in decimal, so a failure for 8FF10060 is reported with
            // 2414936160.
            SCOPED_TRACE(expected.tag);
            DataElement* element = file->dataset->FindElement(expected.tag);
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->GetValueType(), kValueText);
            ASSERT_NE(element->GetText(), nullptr);
            EXPECT_STREQ(element->GetText(), expected.text);
            ASSERT_EQ(element->GetValueCount(), expected.values.size());
            for (size_t i = 0; i < expected.values.size(); ++i)
            {
                std::string value;
                EXPECT_TRUE(element->GetStringValue(i, value));
                EXPECT_EQ(value, expected.values[i]);
            }
            std::string beyond;
            // Indexes start at 0, so the count itself is the first index past the end and has to
            // be refused.
            EXPECT_FALSE(element->GetStringValue(expected.values.size(), beyond));
            EXPECT_EQ(element->ToBinary(), nullptr);
        }
    // The skip-GUI data is bytes in both.
    for (Parsed* file : {&explicitFile, &implicitFile})
    {
        DataElement* element = file->dataset->FindElement(0x8FF16110);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetValueType(), kValueBinary);
        EXPECT_EQ(element->GetText(), nullptr);
        BinaryElement* binary = element->ToBinary();
        ASSERT_NE(binary, nullptr);
        EXPECT_EQ(binary->GetLength(), 8u); // 7 bytes and the pad byte
        unsigned char bytes[8] = {};
        uint32_t count = 0;
        ASSERT_TRUE(binary->ReadChunk(bytes, sizeof(bytes), count, 0));
        EXPECT_EQ(count, 8u);
        // The first seven bytes must be 0 to 6. The eighth is the pad byte; it is counted in the
        // length and the read, but its value is not compared.
        for (unsigned i = 0; i < 7; ++i)
            EXPECT_EQ(bytes[i], i % 251);
    }
}

// Readers of one kind refuse every other kind, and values past the end.
TEST_F(DatasetAccessTest, ReadersAnswerOnlyForTheirOwnKind)
{
    const std::string path = m_Dir / "kinds.dcm";
    // Adds one element each of unsigned long, signed long and float. The unsigned short and the
    // text come from elements the test file has without being asked for them. The value 0.5 has an
    // exact binary form.
    ASSERT_TRUE(MakeDicom(path, {"--set", "00720078=UL:7", "--set", "0072007C=SL:-400", "--set", "00189461=FL:0.5"}));
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);

    DataElement* rows = file.dataset->FindElement(0x00280010); // US
    ASSERT_NE(rows, nullptr);
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    int32_t s32 = 0;
    float f32 = 0;
    double f64 = 0;
    std::string text;
    EXPECT_TRUE(rows->GetUInt16(0, u16));
    EXPECT_EQ(u16, 16);
    // Rows holds one value, so index 1 is already past the end.
    EXPECT_FALSE(rows->GetUInt16(1, u16));
    // Readers do not widen: 16 would fit in 32 bits, signed or unsigned, but a 16-bit element
    // still answers just to the 16-bit unsigned reader.
    EXPECT_FALSE(rows->GetUInt32(0, u32));
    EXPECT_FALSE(rows->GetInt32(0, s32));
    EXPECT_FALSE(rows->GetStringValue(0, text));
    EXPECT_EQ(rows->GetText(), nullptr);

    DataElement* flags = file.dataset->FindElement(0x00720078); // UL
    ASSERT_NE(flags, nullptr);
    EXPECT_TRUE(flags->GetUInt32(0, u32));
    EXPECT_EQ(u32, 7u);
    EXPECT_FALSE(flags->GetUInt16(0, u16));

    DataElement* signedValue = file.dataset->FindElement(0x0072007C); // SL
    ASSERT_NE(signedValue, nullptr);
    EXPECT_TRUE(signedValue->GetInt32(0, s32));
    EXPECT_EQ(s32, -400);
    // Signedness is part of the kind as well, so -400 is refused here instead of being handed out
    // as a large unsigned number.
    EXPECT_FALSE(signedValue->GetUInt32(0, u32));

    DataElement* single = file.dataset->FindElement(0x00189461); // FL
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->GetFloat32(0, f32));
    EXPECT_FLOAT_EQ(f32, 0.5f);
    // A float is not converted to double on request either; callers must choose the reader by the
    // value type.
    EXPECT_FALSE(single->GetFloat64(0, f64));

    DataElement* id = file.dataset->FindElement(0x00100020); // LO
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->GetStringValue(0, text));
    // Seven characters is an odd length, so the stored value carries a pad space, which must not
    // appear in the result.
    EXPECT_EQ(text, "PID0001");
    EXPECT_FALSE(id->GetUInt16(0, u16));
    EXPECT_EQ(id->ToSequence(), nullptr);
    EXPECT_EQ(id->ToPixelData(), nullptr);

    // A tag that is not in the file gives a null pointer, which is how callers tell a missing
    // element from an empty one.
    EXPECT_EQ(file.dataset->FindElement(0x00091234), nullptr);
}

// The meta information is found by tag but not listed with the dataset.
TEST_F(DatasetAccessTest, MetaInformationIsFoundButNotListed)
{
    const std::string path = m_Dir / "meta.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--transfer-syntax", "implicit"}));
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    // This UID stands for implicit little endian, the syntax requested above, so the value found
    // is the one written for this file.
    EXPECT_EQ(Text(file.dataset, 0x00020010), "1.2.840.10008.1.2");
    // The upper 16 bits of a tag are its group: 0x00020010 shifted right by 16 gives 0x0002, the
    // group of the meta information.
    for (size_t i = 0; i < file.dataset->GetElementCount(); ++i)
        EXPECT_NE(file.dataset->GetElementAt(i)->GetTag() >> 16, 0x0002u);
    // An index equal to the count gives null instead of the last element.
    EXPECT_EQ(file.dataset->GetElementAt(file.dataset->GetElementCount()), nullptr);
    // The same element object each time.
    EXPECT_EQ(file.dataset->FindElement(0x00100020), file.dataset->FindElement(0x00100020));
}

// An empty text holds no value; an element that is there but empty differs
// from one that is missing.
TEST_F(DatasetAccessTest, EmptyElementsHoldNoValue)
{
    const std::string path = m_Dir / "empty.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--set", "00189064=CS:", "--set", "00720078=UL:"}));
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    // One text element and one numeric element, both written with nothing after the colon, must
    // behave alike: found by tag, but with a count of 0 and no text.
    for (uint32_t tag : {0x00189064u, 0x00720078u})
    {
        DataElement* element = file.dataset->FindElement(tag);
        ASSERT_NE(element, nullptr);
        EXPECT_FALSE(element->HasValue());
        EXPECT_EQ(element->GetValueCount(), 0u);
        EXPECT_EQ(element->GetText(), nullptr);
        std::string text;
        EXPECT_FALSE(element->GetStringValue(0, text));
    }
}

// A binary value read in chunks of 1 MiB: full chunks, the remainder, then
// nothing.
TEST_F(DatasetAccessTest, BinaryValuesReadInChunks)
{
    const std::string path = m_Dir / "chunks.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--skip-gui-bytes", "2500000"}));
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    DataElement* element = file.dataset->FindElement(0x8FF16110);
    ASSERT_NE(element, nullptr);
    BinaryElement* binary = element->ToBinary();
    ASSERT_NE(binary, nullptr);
    ASSERT_EQ(binary->GetLength(), 2500000u);
    std::vector<unsigned char> chunk(1048576);
    std::vector<uint32_t> counts;
    std::string all;
    uint32_t count = 0;
    // The offset grows by the full chunk size whatever was read. The third read starts at 2097152
    // and returns the remaining 402848 bytes; the fourth would start at 3145728, past the end, and
    // its refusal ends the loop.
    for (uint32_t offset = 0; binary->ReadChunk(chunk.data(), 1048576, count, offset); offset += 1048576)
    {
        counts.push_back(count);
        all.append(reinterpret_cast<const char*>(chunk.data()), count);
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{1048576, 1048576, 402848}));
    ASSERT_EQ(all.size(), 2500000u);
    // Checks every 997th byte to keep the number of assertions low. The pattern repeats every 251
    // bytes, which does not divide the chunk size, so a chunk taken from the wrong chunk offset
    // would show shifted values.
    for (size_t i = 0; i < all.size(); i += 997)
        ASSERT_EQ(static_cast<unsigned char>(all[i]), i % 251) << i;
    EXPECT_FALSE(binary->ReadChunk(nullptr, 16, count, 0));
    EXPECT_FALSE(binary->ReadChunk(chunk.data(), 0, count, 0));
    // An offset equal to the length is already past the last byte, so it is refused and not
    // answered with an empty read.
    EXPECT_FALSE(binary->ReadChunk(chunk.data(), 16, count, 2500000));
    // The last successful read left 402848 here, so a refused read must also clear the count;
    // otherwise a caller could take a stale number for data.
    EXPECT_EQ(count, 0u);
}

TEST_F(DatasetAccessTest, ParserRefusesOtherTypesAndOptions)
{
    const std::string path = m_Dir / "a.dcm";
    ASSERT_TRUE(MakeDicom(path, {}));
    DcmInterfaceFactory* factory = DcmInterfaceFactory::GetInstance();
    ASSERT_NE(factory, nullptr);
    // Both calls must return the same factory object; the test does not delete it.
    EXPECT_EQ(factory, DcmInterfaceFactory::GetInstance());
    // Of the types tried here, 0 and 2 are refused and 1 is accepted. A null or empty path is
    // refused even with the accepted type.
    EXPECT_EQ(factory->CreateFileParse(path.c_str(), 0), nullptr);
    EXPECT_EQ(factory->CreateFileParse(path.c_str(), 2), nullptr);
    EXPECT_EQ(factory->CreateFileParse(nullptr, 1), nullptr);
    EXPECT_EQ(factory->CreateFileParse("", 1), nullptr);
    // The caller owns the returned parser, and the unique_ptr deletes it when the test ends.
    std::unique_ptr<IDcmFileParse> parse(factory->CreateFileParse(path.c_str(), 1));
    ASSERT_NE(parse, nullptr);
    EXPECT_STREQ(parse->GetFilePath(), path.c_str());
    // A non-null marker that is never dereferenced. It shows that a refused read sets the pointer
    // to null and does not leave the caller's old value in place.
    Dataset* dataset = reinterpret_cast<Dataset*>(1);
    EXPECT_FALSE(parse->ReadDataset(&dataset, 1));
    EXPECT_EQ(dataset, nullptr);
    EXPECT_FALSE(parse->ReadDataset(nullptr, 0));
    ASSERT_TRUE(parse->ReadDataset(&dataset, 0));
    Dataset* again = nullptr;
    // Reading again hands back the dataset from the first read, so both pointers refer to one
    // object and the test deletes neither.
    ASSERT_TRUE(parse->ReadDataset(&again, 0));
    EXPECT_EQ(again, dataset);
}
} // namespace
