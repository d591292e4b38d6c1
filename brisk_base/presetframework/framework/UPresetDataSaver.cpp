#include "UPresetDataSaver.h"

#include "DBSqlText.h"
#include "UDBSession.h"
#include "UException.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"

#include <algorithm>

UPresetDataSaver::~UPresetDataSaver() = default;

void UPresetDataSaver::Update(UPersistObject* p_row)
{
    if (p_row == nullptr)
        return;
    const char* sz_table = p_row->GetTableName();
    AddDataInfo(sz_table != nullptr ? sz_table : "");
    AddData(p_row);
}

void UPresetDataSaver::AddData(UPersistObject* p_row)
{
    if (p_row == nullptr)
        return;
    // Row id 0 makes the session insert the row with a fresh row id.
    p_row->SetRowData(0);
    m_Rows.push_back(p_row);
}

void UPresetDataSaver::AddDataInfo(const std::string& str_table)
{
    if (str_table.empty() || std::find(m_vecTables.begin(), m_vecTables.end(), str_table) != m_vecTables.end())
        return;
    m_vecTables.push_back(str_table);
}

bool UPresetDataSaver::Save(UDBSession* p_session)
{
    if (p_session == nullptr)
        return false;
    // Table names reach the DELETE text as they are: a name that is not a
    // plain identifier (one a derived saver took from a database, say) is
    // refused before anything is emptied.
    for (const std::string& str_table : m_vecTables)
    {
        if (!IsPlainSQLName(str_table.c_str()))
        {
            ZUF_ASSERT_MSG(IsPlainSQLName(str_table.c_str()), str_table.c_str());
            return false;
        }
    }
    for (const std::string& str_table : m_vecTables)
    {
        UQueryExpression all(10);
        if (!p_session->Delete(str_table.c_str(), &all))
            return false;
    }
    for (UPersistObject* p_row : m_Rows)
        if (!p_session->Save(p_row, false))
            return false;
    return true;
}
