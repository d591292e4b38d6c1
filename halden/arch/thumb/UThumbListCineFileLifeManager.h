#pragma once

#include "HaldenExport.h"
#include "UThumbListCineFileInfo.h"

#include <mutex>
#include <string>
#include <vector>

// The process-wide list of the cine files that the thumbnail generator
// writes into the thumbnail folder (location "ThumbTmpPath"), oldest first.
// It caps their number (layout key "ThumbListMaxAviFileNumber"), clears the
// folder when it holds more than the cap allows (plus
// "ThumbListMaxErrAviFileNumber"), and carries the finished files from one
// run to the next in "AviFileManager.ini" in that folder: ReadFile at start,
// WriteFile before exit. Every public operation holds the list's own lock,
// so any thread may call them.
class HALDEN_EXPORT UThumbListCineFileLifeManager
{
public:
    static constexpr const char* kListFileName = "AviFileManager.ini";
    // The longest path an entry may have.
    static constexpr size_t kMaxFileName = 255;

    static UThumbListCineFileLifeManager* Instance();

    // Appends the file (a listed one moves to the end); when the list holds
    // more than the cap, the oldest entry goes first and its file is deleted.
    // A name longer than kMaxFileName is refused: no entry, nothing deleted.
    void AddFileToList(std::string fileName, ThumbListGeneratorStateFlags state, bool needRegenerate);
    // True for a listed, generated file that is still there; fills info for
    // a listed file. A generated file that has gone is forgotten and
    // reported in state 0.
    bool InquireFileInfo(std::string fileName, UThumbListCineFileInfo& info);
    // Drops the unfinished entries (their files stay).
    void ClearUnUsedInfo();
    // Trims an overfull folder, then appends the files of the list file and
    // deletes it; without a list file the folder is deleted.
    void ReadFile();
    // Writes the generated entries to the list file, which is replaced whole.
    void WriteFile();

    // The entries, oldest first (a copy taken under the lock).
    std::vector<UThumbListCineFileInfo> GetEntries();

    // For test programs: forgets the entries and reads the layout keys again,
    // as a new process would.
    void ResetForTesting();

    virtual ~UThumbListCineFileLifeManager();
    // There is one list and one lock: copies would share neither safely.
    UThumbListCineFileLifeManager(const UThumbListCineFileLifeManager&) = delete;
    UThumbListCineFileLifeManager& operator=(const UThumbListCineFileLifeManager&) = delete;

private:
    UThumbListCineFileLifeManager();

    void ReadLimits();
    static std::string ThumbFolder();
    static std::string ListFilePath();
    // A direct child of the thumbnail folder, the only files the list may
    // delete.
    static bool IsInThumbFolder(const std::string& fileName);
    bool InquireFileIndex(const std::string& fileName, int& index) const;
    void AutoReleaseFileSpace();
    void ReleaseAll();
    void Clear();

    int m_maxAviFileNumber = 0;
    int m_maxErrAviFileNumber = 0;
    std::vector<UThumbListCineFileInfo> m_files;
    std::recursive_mutex m_lock;
};
