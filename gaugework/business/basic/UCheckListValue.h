#pragma once

// A checklist value: a mask of option flags. Each checklist type offers a
// fixed list of options; 256 ("NA") belongs to every list.

#include "UMeasValue.h"

class GAUGEWORK_EXPORT UCheckListValue : public UMeasValue
{
public:
    enum CheckListFlag : uint32_t
    {
        CHECKLIST_NA = 0x100,
        CHECKLIST_CMP = 0x200,
        CHECKLIST_SP = 0x400,
        CHECKLIST_PH = 0x800,
        CHECKLIST_AUG = 0x1000,
        CHECKLIST_RFTX = 0x2000,
        CHECKLIST_FUSI = 0x4000,
        CHECKLIST_SACC = 0x8000,
        CHECKLIST_PSEUDO = 0x10000,
        CHECKLIST_HEPAT = 0x20000,
        CHECKLIST_SPLN = 0x40000,
        CHECKLIST_CARD = 0x80000,
        CHECKLIST_PELV = 0x100000
    };

    explicit UCheckListValue(uint32_t mask = 0) : m_uMask(mask) {}

    int GetType() const override { return MEAS_VALUE_CHECKLIST; }
    UMeasValue* Clone() const override { return new UCheckListValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetChecklistValue(uint32_t& mask) const override;
    void SetValue(uint32_t mask) { m_uMask = mask; }

    // The options of checklist type 1, 2 or 4 in their list order; empty for
    // any other type.
    static std::vector<int> GetChecklistsByType(int type);
    // The translated text of one option; the empty text for anything else.
    static const char* GetStrChecklist(int flag);

    // The known options set in the value, in flag order.
    std::vector<int> GetValidValues() const;
    // Their texts joined by the separator.
    std::string GetStrForValidValues(const std::string& separator) const;

private:
    uint32_t m_uMask;
};
