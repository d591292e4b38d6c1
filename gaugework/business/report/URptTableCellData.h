#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One cell of a ready-made report table: the item and value type it is
// bound to (-1 for a plain text cell), its qualifier, its texts and flags.
class URptTableCellData
{
public:
    URptTableCellData() = default;
    explicit URptTableCellData(std::string str_text) : m_strText(std::move(str_text)) {}
    URptTableCellData(std::string str_text, bool b_cell) : m_strText(std::move(str_text)), m_bCell(b_cell) {}

    bool operator==(const URptTableCellData&) const = default;

    int32_t m_nItemId = -1;
    int32_t m_nValueType = -1;
    std::string m_strQualifier;
    std::string m_strText;
    std::string m_strSecondText;
    // Bound to a stored value; the stored value was edited by the user.
    bool m_bData = false;
    bool m_bEdited = false;
    bool m_bCell = true;
    int32_t m_nCellKind = -1;
    std::string m_strThirdText;
};
