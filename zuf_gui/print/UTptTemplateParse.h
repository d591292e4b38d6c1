#pragma once

#include "ZufGuiExport.h"

#include <string>
#include <vector>

// A report template folder: its index file "content.xml" names the style
// sheets that turn report data into formatting objects, and the folder
// packs into one 7-Zip archive and unpacks from one. Folders are given
// without a trailing "/"; the index file's paths are relative to the folder
// and begin with a separator ("\" as well as "/": backslashes are read as
// "/").
//
// Every lookup reads the index file afresh. Archives are outside input:
// one whose entries would land outside the folder is refused whole.
class ZUF_GUI_EXPORT UTptTemplateParse
{
public:
    // With the archiver Debian ships.
    UTptTemplateParse();
    // With the 7-Zip command-line program at `archiver`.
    explicit UTptTemplateParse(std::string archiver);

    // The folder followed by the main style sheet's path (IF, PDF, PNG
    // output and printing).
    std::string GetMainXslFullPath(std::string folder) const;
    // The style sheet for RTF output, as stored.
    std::string GetRTFXslPath(std::string folder) const;
    std::string GetParaPath(std::string folder) const;
    std::string GetPatientInfoAutoXslPath(std::string folder) const;
    // The style-sheet folder, from the element "dir".
    std::string GetToFoXslDir(std::string folder) const;
    bool IsIndexFileExist(std::string folder) const;

    static constexpr const char* kDefaultArchiver = "/usr/bin/7zz";

private:
    friend class UTptTemplateParseTestAccess;

    std::string GetMainXslPath(std::string folder) const;
    // The attribute of the index file's first child element named
    // `element`; empty for a root that is not "tpt", and, reported ("0"),
    // for an index file that cannot be parsed.
    std::string Lookup(const std::string& folder, const char* element, const char* attribute) const;

    // Packs every entry of the folder into the archive; true when the
    // archiver succeeded.
    bool CompressTptFile(const std::string& archive, const std::string& folder) const;
    // Unpacks the archive into the folder; false, nothing written, for an
    // archive with an absolute name, a ".." step or a link among its
    // entries, or one the archiver cannot list.
    bool ExtractTptFile(const std::string& archive, const std::string& folder) const;
    // The entries of the archive as the archiver lists them; false when it
    // cannot, or when an entry would leave the folder it is unpacked to.
    bool CheckEntries(const std::string& archive) const;
    bool Run7z(const std::vector<std::string>& args) const;
    // Runs the program and waits for it: its exit status (-1 when it could
    // not be started), its output in `output` when given.
    int RunProcess(const std::vector<std::string>& args, std::string* output) const;

    std::string m_strArchiver;
};
