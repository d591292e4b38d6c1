#pragma once

#include "GaugeworkExport.h"

#include <map>
#include <string>
#include <vector>

class UDBSession;

// One stored-qualifier rename of an upgrade step: rows of item DstId whose
// qualifier is SrcQualifier get DstQualifier. SrcId is carried as the file
// spells it but takes no part in the match.
struct UMeasUpdateRecord
{
    int nSrcId = 0;
    std::string strSrcQualifier;
    int nDstId = 0;
    std::string strDstQualifier;
};

// The qualifier renames that ship beside the measurement definition
// database in "MeasUpdateData.xml": per data version, per group, the records
// in file order. A missing or unreadable file gives an empty table.
class GAUGEWORK_EXPORT UMeasUpdateDataInit
{
public:
    static constexpr const char* s_szFileName = "MeasUpdateData.xml";
    static constexpr const char* s_szItemGroup = "MeasItemUpdate";
    // Longest path, of the definition database and of the update file, that
    // is read; a longer one reads as a missing file.
    static constexpr std::size_t s_nMaxPath = 127;

    using GroupMap = std::map<std::string, std::vector<UMeasUpdateRecord>>;

    // Reads the file at the path (none for null).
    explicit UMeasUpdateDataInit(const char* sz_path);

    // The table of the configured update file, read on first use and kept
    // until the process ends.
    static const UMeasUpdateDataInit& Instance();
    // Forgets the table, so that the next Instance reads the file of the
    // configuration bound then. References from earlier calls become
    // invalid; no other thread may use the table meanwhile.
    static void ResetForTesting();
    // The update file beside the configured definition database; empty when
    // either path is too long.
    static std::string ConfiguredPath();

    // The "MeasItemUpdate" records of a version, in file order; empty when the
    // version or the group is absent.
    std::vector<UMeasUpdateRecord> GetItemUpdates(int n_version) const;
    // Renames the stored qualifiers of table "MeasData" with the records of
    // the version. A failing statement is skipped; the rest still run.
    void Apply(UDBSession& session, int n_version) const;

    const std::map<int, GroupMap>& Table() const { return m_Table; }

private:
    void Load(const char* sz_path);

    std::map<int, GroupMap> m_Table;
};
