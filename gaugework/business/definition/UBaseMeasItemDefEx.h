#pragma once

#include "GaugeworkExport.h"
#include "UMeasDAGNode.h"
#include "UMeasDefStructApp.h"
#include "UValueWithUnit.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// An item definition: a measured, calculated or patient-information value.
class GAUGEWORK_EXPORT UBaseMeasItemDefEx : public UMeasDAGNode
{
public:
    enum ItemType : int32_t
    {
        ITEM_CUSTOM = 0x01,
        ITEM_MEAS = 0x02,
        ITEM_CALC = 0x04,
        ITEM_PAT_INFO = 0x10
    };

    // 2 measured, 3 custom measured, 4 calculated, 5 custom calculated,
    // 0x10 patient information.
    int32_t GetType() const;
    bool IsMeasItem() const { return (GetType() & ITEM_MEAS) != 0; }
    bool IsCalcItem() const { return (GetType() & ITEM_CALC) != 0; }

    // The stored unit, and the unit values are shown in (the stored unit
    // until one is chosen).
    UnitType GetUnit() const { return m_rec.nUnit; }
    UnitType GetUserUnit() const { return m_nUserUnit >= 0 ? m_nUserUnit : m_rec.nUnit; }
    void SetUserUnit(UnitType e_unit);
    // The method set last, else the stored one. Set methods may be the
    // negative default codes of the definitions, so "set" is its own flag.
    int32_t GetMeasMethod() const { return m_bMethodSet ? m_nMethod : m_rec.nMethod; }
    void SetMeasMethod(int32_t n_method);
    int32_t GetDataType() const { return m_rec.nDataType; }
    // The ruler with which a systolic pressure is typed in.
    static constexpr int32_t s_nSPInputRuler = 89;
    // A systolic pressure typed in: a result of an operation measured with
    // that ruler, whose values are whole numbers.
    bool IsSPInputItem() const;
    UValueWithUnit GetLowLimit() const { return UValueWithUnit(m_rec.fLowLimit, m_rec.nUnit); }
    UValueWithUnit GetHighLimit() const { return UValueWithUnit(m_rec.fHighLimit, m_rec.nUnit); }
    // Prefix, a blank and the caption (the caption alone without prefix).
    std::string GetFullName() const;
    const char* GetCaptionWithoutPrefix() const { return m_rec.strCaption.c_str(); }
    const char* GetPrefixName() const { return m_rec.strPrefix.c_str(); }

    // 0 when the value is beyond 1e15, 2 inside the limits converted to
    // the unit (1e-6 slack on both ends), else 1.
    int32_t GetDataValidFlag(float f_value, UnitType e_unit) const;
    int32_t GetDataValidFlag(int32_t n_value, UnitType e_unit) const;

    // Custom values (key above 0): a new key or a changed value marks the
    // custom data changed.
    void AddCustomValue(int32_t n_key, int32_t n_value);
    void GetCustomData(std::map<int32_t, int32_t>& map_data) const;

    // What the preset saver reads and clears.
    bool IsMethodChange() const { return m_bMethodChanged; }
    bool IsUserUnitChange() const { return m_bUserUnitChanged; }
    bool IsCustomDataChange() const { return m_bCustomDataChanged; }
    void ClearChangeFlags();

protected:
    UBaseMeasItemDefEx(int32_t n_id, int32_t n_type) : UMeasDAGNode(n_id, n_type) {}
    UBaseMeasItemDefEx(const UBaseMeasItemDefEx&) = default;

    int32_t m_nMethod = -1;
    bool m_bMethodSet = false;
    UnitType m_nUserUnit = -1;
    std::map<int32_t, int32_t> m_mapCustom;
    bool m_bMethodChanged = false;
    bool m_bUserUnitChanged = false;
    bool m_bCustomDataChanged = false;
};

// A standard measured item (node types 20, 25, 26).
class GAUGEWORK_EXPORT UMeasItemDefStdEx : public UBaseMeasItemDefEx
{
public:
    explicit UMeasItemDefStdEx(int32_t n_id, int32_t n_type = MEAS_NODE_MEAS_ITEM_STD)
        : UBaseMeasItemDefEx(n_id, n_type)
    {
    }
    UMeasItemDefStdEx(const UMeasItemDefStdEx&) = default;
};

// A user-defined measured item (node type 21).
class GAUGEWORK_EXPORT UMeasItemDefCustomEx : public UBaseMeasItemDefEx
{
public:
    UMeasItemDefCustomEx(int32_t n_id, const char* sz_caption, UnitType e_unit, int32_t n_method);
    explicit UMeasItemDefCustomEx(int32_t n_id) : UBaseMeasItemDefEx(n_id, MEAS_NODE_MEAS_ITEM_CUSTOM) {}
    UMeasItemDefCustomEx(const UMeasItemDefCustomEx&) = default;

    void SetCaption(const char* sz_caption) override;
    void SetUnit(UnitType e_unit);
    void SetLowLimit(const UValueWithUnit& limit);
    void SetHighLimit(const UValueWithUnit& limit);
};

// The formula of a calculation item: text of at most 87 characters, result
// unit and limits.
class GAUGEWORK_EXPORT UFormulaDefEx
{
public:
    static constexpr size_t s_nMaxFormula = 87;
    virtual ~UFormulaDefEx() = default;
    virtual const char* GetFormulaStr() const { return m_strFormula.c_str(); }
    virtual UnitType GetUnit() const { return m_eUnit; }
    virtual UValueWithUnit GetLowLimit() const { return m_low; }
    virtual UValueWithUnit GetHighLimit() const { return m_high; }

protected:
    std::string m_strFormula;
    UnitType m_eUnit = 13000;
    UValueWithUnit m_low{-1e15f, 13000};
    UValueWithUnit m_high{1e15f, 13000};

    friend class UCalcItemDefEx;
};

class GAUGEWORK_EXPORT UFormulaDefStdEx : public UFormulaDefEx
{
};

class GAUGEWORK_EXPORT UFormulaDefCustomEx : public UFormulaDefEx
{
public:
    // The text is cut to 87 characters.
    void SetFormulaStr(const char* sz_formula);
    void SetUnit(UnitType e_unit) { m_eUnit = e_unit; }
    void SetLowLimit(const UValueWithUnit& v) { m_low = v; }
    void SetHighLimit(const UValueWithUnit& v) { m_high = v; }
};

// A calculation item: its formula and its variables (the CalcRef edges to
// the items the formula refers to).
class GAUGEWORK_EXPORT UCalcItemDefEx : public UBaseMeasItemDefEx
{
public:
    // One variable of the formula.
    class GAUGEWORK_EXPORT Variable
    {
    public:
        Variable() = default;
        explicit Variable(const UMeasDefStructApp::FormulaRefItem& ref) : m_ref(ref) {}
        int32_t GetId() const { return m_ref.nItemId; }
        UnitType GetUnit() const { return m_ref.eUnit; }
        UValueWithUnit GetLowLimit() const { return m_ref.lowLimit; }
        UValueWithUnit GetHighLimit() const { return m_ref.highLimit; }
        const char* GetVarName() const { return m_ref.strVarName.c_str(); }

    private:
        UMeasDefStructApp::FormulaRefItem m_ref;
    };

    UPersistDAGEdge* CreateEdge(UPersistDAGData* p_child) override;

    int32_t GetCalcMethod() const { return GetMeasMethod(); }
    void SetCalcMethod(int32_t n_method) { SetMeasMethod(n_method); }
    // Null when the item has no formula text.
    const UFormulaDefEx* GetFormulaDef() const;
    int32_t GetVariableCount();
    Variable GetVariableByIndex(int32_t n_index);
    UMeasDefStructApp::FormulaRefItem GetRefItemByIndex(int32_t n_index);
    void GetVariableList(std::vector<UMeasDefStructApp::FormulaRefItem>& vec_refs);
    bool GetRefItemByName(const char* sz_alias, UMeasDefStructApp::FormulaRefItem& ref);

    void OnRowLoaded() override;

protected:
    UCalcItemDefEx(int32_t n_id, int32_t n_type) : UBaseMeasItemDefEx(n_id, n_type) {}
    UCalcItemDefEx(const UCalcItemDefEx&) = default;
    void StoreFormula(const UFormulaDefEx& formula);

    UFormulaDefEx m_formula;
};

class GAUGEWORK_EXPORT UCalcItemDefStdEx : public UCalcItemDefEx
{
public:
    explicit UCalcItemDefStdEx(int32_t n_id, int32_t n_type = MEAS_NODE_CALC_ITEM_STD) : UCalcItemDefEx(n_id, n_type)
    {
    }
    UCalcItemDefStdEx(const UCalcItemDefStdEx&) = default;
};

// Fetal-weight calculation item (node type 24).
class GAUGEWORK_EXPORT UEFWCalcItemDefStdEx : public UCalcItemDefStdEx
{
public:
    explicit UEFWCalcItemDefStdEx(int32_t n_id) : UCalcItemDefStdEx(n_id, MEAS_NODE_EFW_CALC_ITEM_STD) {}
    UEFWCalcItemDefStdEx(const UEFWCalcItemDefStdEx&) = default;
};

// Elastography calculation item (node type 27).
class GAUGEWORK_EXPORT UElasCalcItemDefEx : public UCalcItemDefStdEx
{
public:
    explicit UElasCalcItemDefEx(int32_t n_id) : UCalcItemDefStdEx(n_id, MEAS_NODE_ELAS_CALC_ITEM_STD) {}
    UElasCalcItemDefEx(const UElasCalcItemDefEx&) = default;
};

// A user-defined calculation item (node type 23).
class GAUGEWORK_EXPORT UCalcItemDefCustomEx : public UCalcItemDefEx
{
public:
    UCalcItemDefCustomEx(int32_t n_id, const char* sz_caption);
    explicit UCalcItemDefCustomEx(int32_t n_id) : UCalcItemDefEx(n_id, MEAS_NODE_CALC_ITEM_CUSTOM) {}
    UCalcItemDefCustomEx(const UCalcItemDefCustomEx&) = default;

    void SetCaption(const char* sz_caption) override;
    // Copies unit, limits and the formula text (cut to 87 characters).
    void SetFormulaDef(const UFormulaDefEx* p_formula);
    // Adds a variable: a CalcRef edge to the referenced item, found in the
    // graph (or given); false, reported, when there is none.
    bool AppendVariable(const UMeasDefStructApp::FormulaRefItem& ref, UBaseMeasItemDefEx* p_item = nullptr);
    void ClearVariable();
};
