#pragma once

#include "GaugeworkExport.h"
#include "Ob_Formula_Item.h"
#include "UOBFormulaSDPreset.h"
#include "UOBSingleValuePersist.h"
#include "UPresetDataSaver.h"

#include <vector>

class UDBSession;

// Writes the OB formula presets (the three item lists, the single settings
// and the SD presets) from its own copies, inside the preset framework's
// transaction: the five tables are emptied and written anew.
class GAUGEWORK_EXPORT UObFormulaSaver : public UPresetDataSaver
{
public:
    UObFormulaSaver(std::vector<Ob_Formula_Item> vec_ga, std::vector<Ob_Formula_Item> vec_fg,
                    std::vector<Ob_Formula_Item> vec_fw, const UOBSingleValuePersist& single,
                    std::vector<UOBFormulaSDPreset> vec_sd);
    UObFormulaSaver(const UObFormulaSaver& other);
    UObFormulaSaver(UObFormulaSaver&& other) noexcept;
    UObFormulaSaver& operator=(const UObFormulaSaver& other);
    UObFormulaSaver& operator=(UObFormulaSaver&& other) noexcept;
    ~UObFormulaSaver() override;

    // False at the first failed deletion or write; a table that cannot be
    // emptied fails the save before anything is written.
    bool Save(UDBSession* p_session) override;

private:
    bool DoPumpGATable(UDBSession* p_session) const;
    bool DoPumpFGTable(UDBSession* p_session) const;
    bool DoPumpFWTable(UDBSession* p_session) const;
    bool DoPumpSDPresetsTable(UDBSession* p_session) const;

    std::vector<Ob_Formula_Item> m_vecGA;
    std::vector<Ob_Formula_Item> m_vecFG;
    std::vector<Ob_Formula_Item> m_vecFW;
    UOBSingleValuePersist m_SingleValue;
    std::vector<UOBFormulaSDPreset> m_vecSDPresets;
};
