/*
 * Checks the value types that describe how a preset table is transferred, without opening a
 * database. An instruction pairs a kind with a key column, a list of key columns or associated
 * tables; a table definition gathers instructions, at most one per kind, together with a schema
 * pointer and a version. The tests fix what the constructors fill in and what equality means for
 * each type, using small static schemas and a callback that ignores its table and session.
 */
#include "UPresetAssioTableInstruct.h"
#include "UPresetTableDef.h"
#include "UPresetTableInstruct.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const UTableFieldDef kColumns[] = {{"Id", DB_INT, false, 0, nullptr, 0.0f, false, false}};
const UTableDef kTableDefProbe = {"Probe", kColumns, 1, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// Has the same content as kTableDefProbe but another address, so the tests can tell comparison by
// schema pointer from comparison by name.
const UTableDef kTableDefProbeTwin = {"Probe", kColumns, 1,       nullptr, 0,       nullptr, nullptr,
                              nullptr, 0,        nullptr, nullptr, nullptr, 0};
// Its null name exercises the comparison with a string when there is a schema but nothing to
// compare.
const UTableDef kUnnamed = {nullptr, kColumns, 1, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

// Uses only the old id, which is why the test can pass null for both other arguments: 4 gives 5.
std::int32_t NextId(std::int32_t n_old, const UTableDef*, UDBSession*)
{
    return n_old + 1;
}
} // namespace

TEST(PresetTableInstructTest, ConstructorsFillTheirOwnFieldsOnly)
{
    const UPresetTableInstruct none;
    EXPECT_EQ(none.GetInstructType(), PRESET_INSTRUCT_NONE);
    // Pins the number itself as well as the constant, so renumbering the kinds shows up here.
    EXPECT_EQ(none.GetInstructType(), 10);
    EXPECT_TRUE(none.GetKeyField().empty());
    EXPECT_TRUE(none.GetKeyFieldList().empty());
    EXPECT_TRUE(none.GetAssioInstruct().empty());

    const UPresetTableInstruct keys(PRESET_INSTRUCT_KEY_LIST, std::vector<std::string>{"A", "B"});
    EXPECT_TRUE(keys.GetKeyField().empty());
    EXPECT_EQ(keys.GetKeyFieldList(), (std::vector<std::string>{"A", "B"}));

    // Names the column in the main table, the associated table, the matching column there and the
    // function that supplies new ids; each is read back separately below, so swapped arguments
    // would be noticed.
    const UPresetAssioTableInstruct assio("ParentId", &kTableDefProbe, "ChildParentId", &NextId);
    const UPresetTableInstruct with_assio(PRESET_INSTRUCT_EXAM_MODE, "ExamModeID", {assio});
    EXPECT_EQ(with_assio.GetKeyField(), "ExamModeID");
    ASSERT_EQ(with_assio.GetAssioInstruct().size(), 1U);
    const UPresetAssioTableInstruct& got = with_assio.GetAssioInstruct()[0];
    EXPECT_EQ(got.GetIdField(), "ParentId");
    EXPECT_EQ(got.GetAssioIdField(), "ChildParentId");
    EXPECT_EQ(got.GetAssioTable(), &kTableDefProbe);
    EXPECT_EQ(got.GetNewIdCallback()(4, nullptr, nullptr), 5);

    const UPresetAssioTableInstruct empty;
    EXPECT_TRUE(empty.GetIdField().empty());
    EXPECT_EQ(empty.GetAssioTable(), nullptr);
    EXPECT_EQ(empty.GetNewIdCallback(), nullptr);
}

// Key fields play no part in equality: two instructions of kind 5 are equal whatever column they
// name. An instruction also compares directly with a kind number.
TEST(PresetTableInstructTest, InstructionsCompareByTypeAlone)
{
    EXPECT_TRUE(UPresetTableInstruct(5, "ProbeIndex") == UPresetTableInstruct(5, "Other"));
    EXPECT_FALSE(UPresetTableInstruct(5, "ProbeIndex") == UPresetTableInstruct(6, "ProbeIndex"));
    EXPECT_TRUE(UPresetTableInstruct(7, "Name") == 7);
    EXPECT_FALSE(UPresetTableInstruct(7, "Name") == 2);
}

TEST(PresetTableDefTest, FirstInstructionOfAKindStays)
{
    UPresetTableDef def(&kTableDefProbe);
    EXPECT_EQ(def.GetVersion(), 10000);
    EXPECT_EQ(def.GetInstruct(PRESET_INSTRUCT_PROBE), nullptr);

    def.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_PROBE, "ProbeIndex"));
    def.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_EXAM_MODE, "ExamModeID"));
    // A second instruction of a kind already present is dropped, not merged or substituted:
    // "ProbeIndex" stays and the count remains two.
    def.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_PROBE, "Replacement"));

    ASSERT_NE(def.GetInstruct(PRESET_INSTRUCT_PROBE), nullptr);
    EXPECT_EQ(def.GetInstruct(PRESET_INSTRUCT_PROBE)->GetKeyField(), "ProbeIndex");
    EXPECT_EQ(def.GetInstruct(PRESET_INSTRUCT_EXAM_MODE)->GetKeyField(), "ExamModeID");
    EXPECT_EQ(def.GetInstructs().size(), 2U);
    EXPECT_EQ(def.GetInstruct(PRESET_INSTRUCT_SCENE), nullptr);

    def.SetVersion(10003);
    EXPECT_EQ(def.GetVersion(), 10003);
    // An explicit version takes the place of the default 10000.
    EXPECT_EQ(UPresetTableDef(&kTableDefProbe, 7).GetVersion(), 7);
}

TEST(PresetTableDefTest, DefinitionsEqualOnSchemaVersionAndKindsInOrder)
{
    // Derives each key field from its kind, such as "K2" for 2, so definitions made here differ
    // only in schema, version and kinds.
    auto make = [](const UTableDef* table, int version, std::vector<int> kinds) {
        UPresetTableDef def(table, version);
        for (int kind : kinds)
            def.AddInstruct(UPresetTableInstruct(kind, "K" + std::to_string(kind)));
        return def;
    };
    struct Case
    {
        const char* what;
        UPresetTableDef other;
        bool equal;
    };
    const UPresetTableDef base = make(&kTableDefProbe, 10000, {2, 5});
    // The first case has other key fields and is still equal. Each of the others changes a single
    // aspect, so a failure names the part of the comparison that broke.
    const Case cases[] = {
        {"same kinds, other key fields", [] {
             UPresetTableDef d(&kTableDefProbe);
             d.AddInstruct(UPresetTableInstruct(2, "X"));
             d.AddInstruct(UPresetTableInstruct(5, "Y"));
             return d;
         }(), true},
        {"kinds in another order", make(&kTableDefProbe, 10000, {5, 2}), false},
        {"another version", make(&kTableDefProbe, 10001, {2, 5}), false},
        {"fewer kinds", make(&kTableDefProbe, 10000, {2}), false},
        {"another schema of the same name", make(&kTableDefProbeTwin, 10000, {2, 5}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base == c.other, c.equal) << c.what;
}

TEST(PresetTableDefTest, NameAndSchemaComparison)
{
    const UPresetTableDef def(&kTableDefProbe);
    EXPECT_TRUE(def == &kTableDefProbe);
    // Against a schema pointer the address decides, so the twin with the same name and columns is
    // not equal.
    EXPECT_FALSE(def == &kTableDefProbeTwin);

    struct Case
    {
        std::string name;
        bool equal;
    };
    // Names must match exactly, in case and length. The last one is seven characters with a zero
    // byte after "Probe": a comparison stopping at the zero byte would wrongly call it equal.
    const Case cases[] = {
        {"Probe", true},         {"probe", false},  {"Probe ", false},
        {"Prob", false},         {"", false},       {std::string("Probe\0x", 7), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(def == c.name, c.equal) << '"' << c.name << '"';

    // With no schema, or a schema without a name, no string matches, not even the empty one, so a
    // missing name isn't mistaken for an empty name.
    const UPresetTableDef no_table(nullptr);
    EXPECT_FALSE(no_table == std::string());
    EXPECT_FALSE(no_table == std::string("Probe"));
    EXPECT_FALSE(UPresetTableDef(&kUnnamed) == std::string());
}
