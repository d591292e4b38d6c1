/*
 * Describes one finding as a value record that owns its texts, so a copy has its own value list.
 * The builder fills it through the setters and the writable list, and readers use the const
 * getters.
 */
#pragma once

#include "UBaseFindItemDef.h"

#include <string>
#include <vector>

// One finding: the values offered for it, in file order, and whether it is
// recorded per side or per fetus and may take a typed value.
class GAUGEWORK_EXPORT UFindItemDef final : public UBaseFindItemDef
{
public:
    UFindItemDef() = default;
    UFindItemDef(const UFindItemDef& other) = default;
    UFindItemDef& operator=(const UFindItemDef& other) = default;
    UFindItemDef(UFindItemDef&& other) noexcept = default;
    UFindItemDef& operator=(UFindItemDef&& other) noexcept = default;
    ~UFindItemDef() = default;

    bool IsFindItem() const override { return true; }

    bool HasLeftRight() const { return m_bHasLeftRight; }
    void SetHasLeftRight(bool b_value) { m_bHasLeftRight = b_value; }
    bool HasMultiFetus() const { return m_bHasMultiFetus; }
    void SetHasMultiFetus(bool b_value) { m_bHasMultiFetus = b_value; }
    bool CanInput() const { return m_bCanInput; }
    void SetCanInput(bool b_value) { m_bCanInput = b_value; }
    int32_t GetItemId() const { return m_nItemId; }
    void SetItemId(int32_t n_id) { m_nItemId = n_id; }
    const std::string& GetExtraText() const { return m_strExtra; }
    void SetExtraText(const std::string& str_text) { m_strExtra = str_text; }
    const std::vector<std::string>& GetValues() const { return m_vecValues; }
    // Gives direct access so that SplitFindItemValues can append to the list and the score group
    // can replace it.
    std::vector<std::string>& Values() { return m_vecValues; }

private:
    bool m_bHasLeftRight = false;
    bool m_bHasMultiFetus = false;
    // Typing is allowed until SetCanInput turns it off, as the fetus score items do.
    bool m_bCanInput = true;
    // Stays -1 for items built from the find tables; the score items set their measurement id
    // here.
    int32_t m_nItemId = -1;
    std::string m_strExtra;
    std::vector<std::string> m_vecValues;
};
