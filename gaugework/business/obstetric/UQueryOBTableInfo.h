#pragma once

#include "GaugeworkExport.h"
#include "UObTableItem.h"

#include <map>
#include <string>
#include <vector>

class UObTable;

// A question for the tables of an author and kind, and its answer. It owns
// the tables of the answer.
class GAUGEWORK_EXPORT UQueryOBTableInfo
{
public:
    UQueryOBTableInfo() = default;
    UQueryOBTableInfo(const UQueryOBTableInfo&) = delete;
    UQueryOBTableInfo& operator=(const UQueryOBTableInfo&) = delete;
    ~UQueryOBTableInfo();

    // Takes the tables; a current table must be one of them (reported).
    void InitTables(UObTable* p_current, const std::vector<UObTable*>& vec_all);
    UObTable* GetOBTable() const { return m_pCurrent; }
    bool HasValidTable() const { return m_pCurrent != nullptr; }
    void ClearTables();
    // The tables keyed by SD type; a later table of an SD type wins.
    std::map<int32_t, UObTable*> GetAllOBTables() const;
    std::vector<int32_t> GetAllSDTypes() const;
    const std::vector<UObTable*>& GetTableList() const { return m_vAllTables; }

    int32_t nMeasId = -1;
    std::string strAuthorId;
    UObTableItem::UObTableType eTableType = UObTableItem::UNDEF_TABLE;

private:
    UObTable* m_pCurrent = nullptr;
    std::vector<UObTable*> m_vAllTables;
};
