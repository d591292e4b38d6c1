#pragma once

#include "GaugeworkExport.h"
#include "UPresetDataSaver.h"

#include <vector>

class UCustomObFormulaInfo;
class UCustomObTable;
class UDBSession;

// Writes the custom OB tables and formulas of the custom-table preset
// object: the five custom tables are emptied and every table row and
// formula written anew, inside the preset framework's transaction. It only
// refers to the lists; they must outlive the save.
class GAUGEWORK_EXPORT UOBCustomSaver : public UPresetDataSaver
{
public:
    UOBCustomSaver(const std::vector<UCustomObTable*>& vec_tables, const std::vector<UCustomObFormulaInfo*>& vec_formulas)
        : m_vecTables(vec_tables), m_vecFormulas(vec_formulas)
    {
    }
    UOBCustomSaver(const UOBCustomSaver& other) : UPresetDataSaver(), m_vecTables(other.m_vecTables), m_vecFormulas(other.m_vecFormulas) {}
    ~UOBCustomSaver() override;

    // False at the first failed deletion or write; a table that cannot be
    // emptied fails the save before anything is written, so the framework
    // rolls back instead of committing rows beside the old ones.
    bool Save(UDBSession* p_session) override;

private:
    bool SaveCustomTableData(UDBSession* p_session);
    bool SaveCustomFormulaData(UDBSession* p_session);

    const std::vector<UCustomObTable*>& m_vecTables;
    const std::vector<UCustomObFormulaInfo*>& m_vecFormulas;
};
