#pragma once

#include "GaugeworkExport.h"
#include "UListCell.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <vector>

class UUnitComboBox;
struct UChildMessage;
struct UMessage;

// A list cell that shows a unit and, while edited, offers the units of its
// category (mode 0) or its own list of units (mode 1) in a pop-up box; the
// choice becomes the cell's unit and text at once.
class GAUGEWORK_EXPORT UUnitListCell : public UListCell
{
public:
    enum Mode : int32_t
    {
        ModeCategory = 0,
        ModeList = 1,
    };
    // The child id of the pop-up box inside the list view.
    static constexpr int kComboId = 0x7F31;

    explicit UUnitListCell(UListItem* p_row);
    ~UUnitListCell() override;
    UUnitListCell(const UUnitListCell&) = delete;
    UUnitListCell& operator=(const UUnitListCell&) = delete;

    void Activate(short n_x, short n_y, short n_width, short n_height, UMessage* p_msg) override;
    void Deactivate() override;
    bool HandleChildMessage(UChildMessage* p_msg) override;

    void SetMode(int32_t n_mode) { m_nMode = n_mode; }
    void SetUnitCategory(UnitCategoryType e_category) { m_eCategory = e_category; }
    void SetUnitList(const std::vector<UnitType>& vec_units) { m_vecUnits = vec_units; }
    // The unit and its name as the cell's text.
    void SetUnit(UnitType e_unit);
    UnitType GetUnit() const { return m_eUnit; }
    UUnitComboBox* GetComboBox() const { return m_pComboBox; }

private:
    std::vector<UnitType> OfferedUnits() const;

    UUnitComboBox* m_pComboBox = nullptr;
    UnitCategoryType m_eCategory = 0;
    UnitType m_eUnit = 0;
    int32_t m_nMode = ModeCategory;
    std::vector<UnitType> m_vecUnits;
};
