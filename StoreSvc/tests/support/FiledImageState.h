#pragma once

// What the archive holds of one image filed from `source` as the first
// exam's (Patient1/Exam1): the exam-file rows, the files below the patient
// folders, and whether they are what a filing of the source alone writes
// (the stored file the source's bytes, a thumbnail, the side files). For the
// kill tests of the filing workers: after a start that followed an end, the
// image is filed whole or not at all, and what its filing left is gone.

#include "ReceivedFolderSupport.h"
#include "StoreSvcTestSupport.h"
#include "UImageFilingLock.h"
#include "UPatientArchives.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace filed_image
{
struct State
{
    int rows = 0;
    bool whole = false;
    std::vector<std::string> files;
};

inline State Of(const std::string& db, const std::string& source, const std::string& sop)
{
    State state;
    const std::string file = db + "/PatientArchive.db";
    if (std::filesystem::exists(file) &&
        store_test::Sql(file, "SELECT count(*) FROM sqlite_master WHERE name = 'ExamFilesTable';") == "1\n")
        state.rows = std::stoi(store_test::Sql(file, "SELECT COUNT(*) FROM ExamFilesTable;"));
    for (const std::string& name : store_test::FilesBelow(db))
        if (name.rfind("Patient", 0) == 0 && name.rfind(UPatientArchives::s_szDBFileName, 0) != 0)
            state.files.push_back(name);
    const std::string exam = db + "/Patient1/Exam1/";
    state.whole = state.files == std::vector<std::string>{"Patient1/Exam1/" + sop + ".DCM",
                                                          "Patient1/Exam1/" + sop + "/0.jpg",
                                                          "Patient1/Exam1/" + sop + "/BasicInfo.txt",
                                                          "Patient1/Exam1/" + sop + "/DcmRegionPara.xml"} &&
                  ReadWholeFile(exam + sop + ".DCM") == ReadWholeFile(source) &&
                  !ReadWholeFile(exam + sop + "/0.jpg").empty();
    return state;
}

// The image's files are those of a whole filing when a row names it, else
// there are none.
inline void ExpectWholeOrNone(const State& state)
{
    if (state.rows == 1)
        EXPECT_TRUE(state.whole) << ::testing::PrintToString(state.files);
    else
        EXPECT_EQ(state.files, std::vector<std::string>{});
}

// Whether the received file named `landed` was set aside beside `landing`;
// one that was is the source's bytes with `note` as its reason.
inline bool SetAsideWithNote(const std::string& landing, const std::string& landed, const std::string& source,
                             const std::string& note)
{
    const std::string rejected = UReceivedFileKeeper::RejectedFolderOf(landing);
    if (!std::filesystem::exists(rejected + "/" + landed))
        return false;
    EXPECT_EQ(ReadWholeFile(rejected + "/" + landed + ".txt"), landed + ": " + note + "\n");
    EXPECT_EQ(ReadWholeFile(rejected + "/" + landed), ReadWholeFile(source));
    return true;
}

// The image filed whole and once, nothing set aside, no received file left
// below `landing` (a received folder, or a landing folder) and no image's
// lock left in the archive folder `db`.
inline void ExpectFiledWholeWithNothingLeft(const std::string& db, const std::string& landing,
                                            const std::string& source, const std::string& sop)
{
    const State state = Of(db, source, sop);
    EXPECT_EQ(state.rows, 1);
    EXPECT_TRUE(state.whole) << ::testing::PrintToString(state.files);
    EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(landing)));
    EXPECT_EQ(received_folder::ReceivedFilesBelow(landing), std::vector<std::string>{});
    EXPECT_EQ(store_test::FilesBelow(db + "/" + UImageFilingLock::kFolder), std::vector<std::string>{});
}
} // namespace filed_image
