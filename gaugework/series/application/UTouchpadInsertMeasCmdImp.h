#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadInsertCmd.h"

#include <string>

// Moves a measurement item to the place of another (or, for a study id
// followed by ".Last_posi_id", to the end of that study).
class GAUGEWORK_EXPORT UTouchpadInsertMeasCmdImp : public UTouchpadInsertCmd
{
public:
    UTouchpadInsertMeasCmdImp(const char* item_id, const char* position);
    ~UTouchpadInsertMeasCmdImp() override;

    void Do() override;
    // 0 when the item moved, 1 otherwise.
    EDITERRCODE GetDoResult() override;
    // The item's new id; empty when it kept its id or did not move.
    std::string GetNewId() override;

private:
    std::string m_strItemId;
    std::string m_strPosition;
    std::string m_strNewId;
    bool m_bDone = false;
};
