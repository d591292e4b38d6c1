#pragma once

#include "GaugeworkExport.h"

#include <string>

// The files the definition manager reads its definitions from when no
// preset service lends it a session.
//
// The factory file is the one the location "MeasDefinitionDB" names; an
// envconfig.ini without that key (a copy an earlier build left) falls back
// to the file the build ships, "Meas/MeasDefinition.db" in the folder of
// "PRESET_FACTORY_BASE_PATH". The factory file is only ever read.
//
// With a user folder ("UserDataPath") the manager works on the user's own
// copy, "Setting/Meas/MeasDefinition.db" below it, as the preset framework
// keeps a current file beside each factory file: the first start copies the
// factory file there, and a factory reset copies it again. A copy nobody
// changed since it was made follows a changed factory file (a newer build):
// what each copy was made from is kept beside it ("<copy>.seed").
//
// The copy is user data: the file 0600 in a folder of 0700. It is made,
// brought up to date and reset while its lock file ("<copy>.lock") is held,
// so that two programs starting at once make one copy and neither replaces
// the one the other has opened. A copy is replaced only once the journal of
// an edit that was cut off is rolled back into the copy it belongs to (or
// gone, for a copy that is no database): left beside the new copy, it would
// be rolled into that at its next open.
class GAUGEWORK_EXPORT UMeasDefinitionFiles
{
public:
    static constexpr const char* s_szFactoryFolderKey = "PRESET_FACTORY_BASE_PATH";
    static constexpr const char* s_szUserFolderKey = "UserDataPath";
    // Below the factory folder and below the user folder's "Setting".
    static constexpr const char* s_szFileName = "Meas/MeasDefinition.db";

    // What the manager is to read.
    struct Choice
    {
        // The file to open: the user's copy, or the factory file itself
        // when there is no user folder. Empty when there is nothing to read.
        std::string strFile;
        // The factory file, and whether the location key named it.
        std::string strFactory;
        bool bFactoryFromKey = false;
        // The file opened is the user's copy (its edits may be saved).
        bool bUserCopy = false;
        // Why nothing (or only a damaged file) can be read, naming the key
        // and the file; empty when the file holds definitions.
        std::string strProblem;
        // The same in the few words a message box has room for: what is
        // wrong, with the setting, and whether a factory reset makes the
        // copy anew, without the file's path (the logged problem names it).
        std::string strBoxText;
    };

    // The factory file, its copy made or brought up to date as above, and
    // the file checked.
    static Choice Prepare();
    // Copies the factory file over the user's copy. False, with the reason
    // (naming the key and the file) in the text, when the factory file holds
    // no definitions or there is no user folder or the copy cannot be
    // written; the copy is then as it was.
    static bool RestoreFactory(std::string& str_problem);

    // The factory file the settings name (see above); empty when neither
    // key is there.
    static std::string FactoryFile(bool* p_from_key = nullptr);
    // The user's copy; empty without a user folder.
    static std::string UserFile();

    // Why the file holds no usable definitions ("is missing", "cannot be
    // read as a definition database", "holds no definitions"); empty when
    // it holds at least one top-level definition.
    static std::string CheckFile(const std::string& str_file);

private:
    // Replaces the copy with the factory file, both files owner-only; to be
    // called with the copy's lock held.
    static bool CopyFactory(const std::string& str_factory, const std::string& str_copy);
};
