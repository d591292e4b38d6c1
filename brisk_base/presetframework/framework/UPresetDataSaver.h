#pragma once

#include "BriskBaseExport.h"

#include <deque>
#include <string>
#include <vector>

class UDBSession;
class UPersistObject;

// A batch that replaces the whole contents of tables by a list of rows:
// every listed table is emptied, then the rows are inserted in the order
// added. The rows stay the caller's; they must live until Save has run.
// The batch opens no transaction: the preset service runs it inside one and
// rolls back when it fails. Table names must be plain identifiers: a batch
// that lists any other name empties nothing and fails.
class BRISK_BASE_EXPORT UPresetDataSaver
{
public:
    UPresetDataSaver() = default;
    virtual ~UPresetDataSaver();

    UPresetDataSaver(const UPresetDataSaver&) = delete;
    UPresetDataSaver& operator=(const UPresetDataSaver&) = delete;

    // Lists the row's table for emptying and queues the row as a new one.
    virtual void Update(UPersistObject* p_row);
    virtual bool Save(UDBSession* p_session);

protected:
    // Queues the row as a new one without listing its table.
    void AddData(UPersistObject* p_row);
    // Lists a table for emptying, once.
    void AddDataInfo(const std::string& str_table);

private:
    std::deque<UPersistObject*> m_Rows;
    std::vector<std::string> m_vecTables;
};
