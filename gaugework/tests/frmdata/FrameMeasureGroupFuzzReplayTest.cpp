// The inputs of the "Measure" group fuzz target: the records of the format
// tests encoded as its tree programs, its seed inputs, what it once found,
// and random variations of them (fixed seed), through the fuzz program's
// checks.

#include "FrameMeasureGroupFuzz.h"
#include "FrmDataSupport.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"

#include <random>

namespace
{
class FrameMeasureGroupFuzzReplay : public frm_test::FrmDataFixture
{
};

// Writes a name as two bytes where the table allows it: the index in the table, then 0 for the
// name itself or 0x80 plus the number for a name with an index. With a prefix at place 3, the
// record number 12 becomes 3 and 0x8C. Index 255 is kept free to mark a name written out in full.
void EncodeName(const std::string& str_name, std::string& out)
{
    const std::vector<std::string>& names = frame_measure_fuzz::Names();
    for (size_t k = 0; k < names.size() && k < 255; ++k)
    {
        if (str_name == names[k])
        {
            out += static_cast<char>(k);
            out += '\0';
            return;
        }
        const std::string& prefix = names[k];
        if (str_name.size() > prefix.size() && str_name.compare(0, prefix.size(), prefix) == 0)
        {
            const std::string digits = str_name.substr(prefix.size());
            // The order of the tests matters: stoi runs only on one to three digits, so it can
            // neither throw nor overflow. A number must be below 128 to fit beside the 0x80 bit,
            // and "01" is refused because it would come back as "1" and change the name.
            if (digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos &&
                (digits.size() == 1 || digits[0] != '0') && std::stoi(digits) < 128)
            {
                out += static_cast<char>(k);
                out += static_cast<char>(0x80 | std::stoi(digits));
                return;
            }
        }
    }
    // Names that fit no entry are written as 255, a length byte and the text. The length is one
    // byte, so a longer name is cut to 255 characters.
    out += static_cast<char>(255);
    out += static_cast<char>(std::min<size_t>(str_name.size(), 255));
    out += str_name.substr(0, 255);
}

// Appends the value's bytes as they lie in memory, so the program depends on the byte order of the
// machine and suits only plain number types.
template <typename T>
void EncodeRaw(T value, std::string& out)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The tree program that builds the group's children.
void EncodeTree(const UGroupParaNode& group, std::string& out)
{
    using namespace frame_measure_fuzz;
    // Only the children are written, not the group itself, since the builder is given a root to
    // fill. A byte of 0 opens a group, 1 starts a leaf and 2 closes the group, so a group holding
    // one int becomes 0, name, 1, name, LEAF_INT, four bytes, 2. The outermost level has no
    // closing byte.
    for (UNode* p_node : group.GetNodeList())
    {
        if (!p_node->IsSingleNode())
        {
            out += '\0';
            EncodeName(p_node->GetElementItem(), out);
            EncodeTree(*static_cast<UGroupParaNode*>(p_node), out);
            out += '\2';
            continue;
        }
        const auto* p_leaf = static_cast<const USingleParaNode*>(p_node);
        out += '\1';
        EncodeName(p_node->GetElementItem(), out);
        std::string item;
        std::string value;
        std::string type;
        // Byte leaves are handled first because they are read through a different form of
        // GetElement, with a pointer and a length in place of text.
        if (p_leaf->IsByteData())
        {
            const unsigned char* p_bytes = nullptr;
            int32_t n_length = 0;
            p_leaf->GetElement(item, p_bytes, n_length, type);
            // The length has to fit one byte, so a longer leaf keeps only its first 255 bytes.
            const int32_t n_kept = std::min(n_length, 255);
            out += static_cast<char>(LEAF_BYTE);
            out += static_cast<char>(n_kept);
            out.append(reinterpret_cast<const char*>(p_bytes), static_cast<size_t>(n_kept));
            continue;
        }
        p_leaf->GetElement(item, value, type);
        // Numbers come back from the leaf as text together with their type name, so they are
        // parsed and written in the width that belongs to the type.
        if (type == "int")
        {
            out += static_cast<char>(LEAF_INT);
            EncodeRaw(static_cast<int32_t>(std::stol(value)), out);
        }
        else if (type == "short")
        {
            out += static_cast<char>(LEAF_SHORT);
            EncodeRaw(static_cast<int16_t>(std::stoi(value)), out);
        }
        else if (type == "float")
        {
            out += static_cast<char>(LEAF_FLOAT);
            EncodeRaw(std::stof(value), out);
        }
        else if (type == "bool")
        {
            out += static_cast<char>(LEAF_BOOL);
            out += static_cast<char>(value == "true" ? 1 : 0);
        }
        else
        {
            // Any type not named above also ends up here and is written as text, cut to 255
            // characters like a name.
            out += static_cast<char>(LEAF_STRING);
            out += static_cast<char>(std::min<size_t>(value.size(), 255));
            out += value.substr(0, 255);
        }
    }
}

// Gives one program per file record, in the order of the records, so that a caller can match them
// by index.
std::vector<std::string> EncodedRecords()
{
    std::vector<std::string> programs;
    const frm_test::Json records = frm_test::LoadRecords();
    for (const frm_test::Json& file : records.at("files"))
    {
        const auto root = frm_test::WrittenRoot(file);
        std::string program;
        EncodeTree(*root, program);
        programs.push_back(program);
    }
    return programs;
}
} // namespace

// Checks the encoder itself: if a tree did not survive encoding and building, the fuzz inputs made
// from the records would no longer stand for real files.
TEST_F(FrameMeasureGroupFuzzReplay, ProgramsOfTheRecordsBuildTheirTrees)
{
    const frm_test::Json records = frm_test::LoadRecords();
    const std::vector<std::string> programs = EncodedRecords();
    ASSERT_EQ(programs.size(), records.at("files").size());
    for (size_t i = 0; i < programs.size(); ++i)
    {
        const auto written = frm_test::WrittenRoot(records.at("files")[i]);
        UGroupParaNode built("");
        frame_measure_fuzz::BuildTree(fuzz_replay::Data(programs[i]), programs[i].size(), built);
        EXPECT_EQ(frm_test::Listing(built), frm_test::Listing(*written)) << i;
    }
}

TEST_F(FrameMeasureGroupFuzzReplay, SeedKeptAndMutatedInputsReadSafely)
{
    std::vector<std::string> inputs = EncodedRecords();
    for (const std::string& path : fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("FrameMeasureGroupFuzz"),
                                                          fuzz_replay::DataFolder("frmdata/FrameMeasureGroupFuzz")}))
        inputs.push_back(fuzz_replay::Bytes(path));
    // The encoded records count towards this minimum as well as the inputs from the two folders.
    ASSERT_GE(inputs.size(), 6u);
    ScopedAssertRecorder quiet;
    std::mt19937 random(20326);
    // The bytes 0, 1 and 2 open a group, start a leaf and close a group, 0x80 and 0x81 mark
    // indexed names and 0xFF a written-out name, so variations tend to change the shape of the
    // tree. The length is given because of the leading zero byte.
    const std::string alphabet("\x00\x01\x02\x05\x7f\x80\x81\xff\xfe", 9);
    for (const std::string& bytes : inputs)
    {
        frame_measure_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        for (int n = 0; n < 60; ++n)
        {
            // The last argument goes from 1 to 6, ten times over for each input.
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1 + n % 6);
            frame_measure_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
