#include "FileTestSupport.h"
#include "UDataTree.h"
#include "UVaveResultPair.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A pair in a folder of the test whose tree carries a marker and whose raw
// data hold one large element.
class ResultPairTest : public testing::Test
{
protected:
    std::string TreePath() const { return m_Dir.Path() + "/a.vave"; }
    std::string RawPath() const { return m_Dir.Path() + "/a.bin"; }

    static bool Save(UVaveResultPair& pair, const std::string& marker)
    {
        if (!pair.BeginSave())
            return false;
        UDataTree tree("T", pair.GetTreePath().c_str());
        tree.AddElement("Marker", marker);
        if (!tree.AddLargeRawDataElement("Data", marker.data(), int64_t(marker.size()), pair.GetRawFile()))
            return false;
        return pair.CommitSave(tree);
    }
    bool Save(const std::string& marker) const
    {
        UVaveResultPair pair(TreePath(), RawPath());
        return Save(pair, marker);
    }
    // The marker of the tree and of its raw data when the pair opens.
    std::string Opened() const
    {
        UVaveResultPair pair(TreePath(), RawPath());
        if (pair.Open() != UVaveResultPair::OpenResult::Opened)
            return "not opened";
        std::string marker;
        pair.GetTree()->GetElement("Marker", marker);
        std::string data(marker.size(), '\0');
        if (!pair.GetTree()->GetLargeRawDataElement("Data", data.data(), int64_t(data.size()), pair.GetRawFile()))
            return "no raw data";
        return data == marker ? marker : "raw data of " + data;
    }
    UVaveResultPair::OpenResult OpenResult() const
    {
        UVaveResultPair pair(TreePath(), RawPath());
        return pair.Open();
    }

    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(ResultPairTest, SavedPairsOpenWithTheirOwnRawData)
{
    EXPECT_EQ(OpenResult(), UVaveResultPair::OpenResult::NoRawData);
    ASSERT_TRUE(Save("first"));
    EXPECT_EQ(Opened(), "first");
    EXPECT_FALSE(FileExists(RawPath() + ".new"));
    ASSERT_TRUE(Save("second save"));
    EXPECT_EQ(Opened(), "second save");
}

// A tree with the raw data of another save is never read as one pair.
TEST_F(ResultPairTest, RawDataOfAnotherSaveMismatch)
{
    ASSERT_TRUE(Save("earlier"));
    const std::string earlier = ReadWholeFile(RawPath());
    ASSERT_TRUE(Save("later!!"));
    WriteWholeFile(RawPath(), earlier);
    EXPECT_EQ(OpenResult(), UVaveResultPair::OpenResult::Mismatch);
    // Raw data without an identity.
    WriteWholeFile(RawPath(), "short");
    EXPECT_EQ(OpenResult(), UVaveResultPair::OpenResult::Mismatch);
    // A raw-data file without its tree.
    std::filesystem::remove(TreePath());
    EXPECT_EQ(OpenResult(), UVaveResultPair::OpenResult::NoTree);
}

// Killed after the tree was replaced and before the raw data were renamed:
// the new pair opens, and the next save finishes the rename before it
// writes anything.
TEST_F(ResultPairTest, InterruptedCommitOpensTheNewPair)
{
    ASSERT_TRUE(Save("old"));
    const std::string old = ReadWholeFile(RawPath());
    ASSERT_TRUE(Save("new"));
    std::filesystem::rename(RawPath(), RawPath() + ".new");
    WriteWholeFile(RawPath(), old);
    EXPECT_EQ(Opened(), "new");
    {
        UVaveResultPair pair(TreePath(), RawPath());
        ASSERT_TRUE(pair.BeginSave());
        pair.AbandonSave();
    }
    EXPECT_FALSE(FileExists(RawPath() + ".new"));
    EXPECT_EQ(Opened(), "new");
}

// A save that stops before its tree is written leaves the previous pair.
TEST_F(ResultPairTest, FailedOrAbandonedSaveKeepsThePreviousPair)
{
    ASSERT_TRUE(Save("kept"));
    // Raw data of a save killed before its tree was replaced.
    WriteWholeFile(RawPath() + ".new", "VAVERAW\n0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Opened(), "kept");
    {
        UVaveResultPair pair(TreePath(), RawPath());
        ASSERT_TRUE(pair.BeginSave());
        pair.AbandonSave();
    }
    EXPECT_EQ(Opened(), "kept");
    EXPECT_FALSE(FileExists(RawPath() + ".new"));
    // The tree cannot be written (its path is a folder): the raw data stay.
    const std::string folderTree = m_Dir.Path() + "/folder.vave";
    std::filesystem::create_directory(folderTree);
    {
        UVaveResultPair pair(folderTree, RawPath());
        EXPECT_FALSE(Save(pair, "lost"));
    }
    EXPECT_FALSE(FileExists(RawPath() + ".new"));
    EXPECT_EQ(Opened(), "kept");
    // A pair dropped in the middle of a save.
    {
        UVaveResultPair pair(TreePath(), RawPath());
        ASSERT_TRUE(pair.BeginSave());
    }
    EXPECT_EQ(Opened(), "kept");
}
