#pragma once

#include "VelmoraPlatformExport.h"

#include <string>

class UFileInfoPair;
class UPatientArchives;
class UResultClaim;

// The names of the files the DICOM import keeps next to each exam file. The
// launcher, the analysis programs and the storage service all take them from
// here so that they agree.
class VELMORA_PLATFORM_EXPORT UPatientArchiveInfo
{
public:
    // The one object of the process, made on first use and never freed.
    static UPatientArchiveInfo* GetInstance();

    std::string GetExamFileNameForDcmBasicInfo() const;
    std::string GetExamFileNameForDcmRegionPara() const;
    std::string GetExamFileNameForThumbnail() const;
    // The thumbnail of a file of unknown kind is a placeholder bitmap.
    std::string GetExamFileThumbnailName(const UFileInfoPair& file) const;

    // The number of the next result saved from the exam file whose path
    // without extension is `stem`: the first from `counter` on (0 or less
    // counts as 1) that nothing has taken yet: no entry named
    // "<stem>-RESULT_<n>" (the result's folder) or "<stem>-RESULT_<n>"
    // `extension` (its file) exists, and `archive`, when given, holds no
    // exam file of that file name; or one whose save was cut off before its
    // result was whole (its claim file abandoned, see UResultClaim, and no
    // archive record of it), which is given out again. A save that
    // registered its result and was stopped before it raised the counter
    // thus never has its number given out a second time. 0 when every
    // number is taken. A look only: ClaimResultFolder claims.
    int GetFreeResultIndex(const std::string& stem, const std::string& extension, int counter,
                           UPatientArchives* archive) const;
    // Takes the number of a new result: from the first free number (as
    // GetFreeResultIndex finds it) on, it makes the claim file of the
    // result and then its folder "<stem>-RESULT_<n>", owner-only, and hands
    // the claim to `claim`, which the save holds until its result is whole
    // and then completes. Making the claim file is the claim: one save
    // alone succeeds at it, so a number another save (another thread or
    // program) holds is passed over and the next one tried. A number whose
    // save was cut off is taken again: what that save left (the folder with
    // its part of the copy, the result file) is removed first. A claim left
    // by a save that registered its result is removed and its number passed
    // over. The number, or 0 when none could be claimed (the folder cannot
    // be made; `claim` then holds nothing).
    int ClaimResultFolder(const std::string& stem, const std::string& extension, int counter,
                          UPatientArchives* archive, UResultClaim& claim) const;

    // What a result's name holds after the name of the file it was made
    // from: "<stem>-RESULT_<n>" and an extension.
    static constexpr const char* s_szResultMarker = "-RESULT_";
    // Where the result marker begins in the file name that ends `path` (the
    // text after its last '/' or '\\'); npos when that name holds none. A
    // folder above, whatever its name, makes nothing a result.
    static std::string::size_type FindResultMarker(const std::string& path);

    // The name of the folder below the exams' temporary folder into which
    // the super-resolution program unpacks a loop's scanner files, less its
    // "_src_tmp" ending: the loop's file name and the 64-bit FNV-1a of its
    // whole path in 16 hex digits (two loops of one name never share one).
    // The launcher removes the folder with the loop.
    static std::string GetSRVaveTempFolderStem(const std::string& dicomPath);

    UPatientArchiveInfo(const UPatientArchiveInfo&) = delete;
    UPatientArchiveInfo& operator=(const UPatientArchiveInfo&) = delete;

private:
    UPatientArchiveInfo() = default;

    enum class ResultNumberUse
    {
        Free,
        Taken,
        // Its save was cut off before its result was whole.
        Abandoned,
        // Its save registered its result and was cut off before it removed
        // its claim file.
        FinishedWithClaim,
        Unknown,
    };
    static ResultNumberUse LookAtResultNumber(const std::string& stem, const std::string& extension, int n,
                                              UPatientArchives* archive);

    static UPatientArchiveInfo* m_pInstance;
};
