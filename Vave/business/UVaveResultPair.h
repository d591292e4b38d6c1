#pragma once

#include "UFile.h"

#include <memory>
#include <string>

class UDataTree;

// A tree file and its raw-data file, saved and opened as one pair.
//
// The raw-data file starts with an identity of its own, and the tree
// records it ("RawDataId"), so a tree is never read with the raw data of
// another save. A save writes the new raw-data file beside the old one
// (its name with ".new" appended), replaces the tree file in one step and
// only then renames the new raw-data file into place. Killed at any moment,
// the pair is the previous save or the new one: after the tree was replaced
// and before the rename, the tree's raw data are the ".new" file, which
// opening finds by its identity and the next save renames into place before
// it writes anything.
class UVaveResultPair
{
public:
    UVaveResultPair(std::string treePath, std::string rawPath);
    ~UVaveResultPair();

    UVaveResultPair(const UVaveResultPair&) = delete;
    UVaveResultPair& operator=(const UVaveResultPair&) = delete;

    const std::string& GetTreePath() const { return m_strTreePath; }
    const std::string& GetRawPath() const { return m_strRawPath; }
    // Where a save writes the raw data before the rename.
    std::string GetNewRawPath() const { return m_strRawPath + ".new"; }

    // Saving: finishes a save an earlier process left half done, then
    // creates the new raw-data file with a new identity. False when the
    // file cannot be made (nothing of the stored pair changed).
    bool BeginSave();
    // The raw-data file the tree's large elements go to (null when no save
    // or opening is under way).
    UFile* GetRawFile() { return m_bRawOpen ? &m_Raw : nullptr; }
    // Records the identity in the tree, writes the raw data through, replaces
    // the tree file and renames the raw-data file into place. False, the
    // stored pair unchanged, when the raw data or the tree cannot be written.
    bool CommitSave(UDataTree& tree);
    // Drops the new raw-data file; the stored pair stays as it was.
    void AbandonSave();

    enum class OpenResult
    {
        // Neither raw-data file opens.
        NoRawData,
        // A raw-data file opens but there is no readable tree.
        NoTree,
        // The tree's raw data are in neither file.
        Mismatch,
        Opened,
    };
    // Opening: loads the tree and opens the raw-data file that carries the
    // identity it records. GetTree and GetRawFile serve until Close.
    OpenResult Open();
    const UDataTree* GetTree() const { return m_pTree.get(); }
    void Close();

    // The name of the tree's element that records the raw data's identity.
    static constexpr const char* kIdentityKey = "RawDataId";

private:
    // The identity at the start of the raw-data file at `path`; empty when
    // the file opens but has none. False when it does not open.
    bool OpenRaw(const std::string& path, std::string& identity);
    // Renames the ".new" raw-data file into place when the stored tree
    // records its identity.
    void FinishInterruptedSave();
    void CloseRaw();

    std::string m_strTreePath;
    std::string m_strRawPath;
    UFile m_Raw;
    bool m_bRawOpen = false;
    bool m_bSaving = false;
    std::string m_strIdentity;
    std::unique_ptr<UDataTree> m_pTree;
};
