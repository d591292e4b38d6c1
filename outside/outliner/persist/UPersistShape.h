#pragma once

// What every shape record of the library writes into a ruler's group: a
// group named by the record's class name and its slot ("UPersistSpline" +
// 0 is "UPersistSpline0"), holding the point count, the point arrays, both
// frame numbers, the angle, the values the record was constructed with and
// the drawer's values. Load reads back exactly what Save wrote for the same
// slot; saving a slot again replaces its group. The ruler families fill the
// points and add their own fields.

#include "OutlinerExport.h"
#include "UShapePersistObject.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UGroupParaNode;

class OUTLINER_EXPORT UPersistShape : public UShapePersistObject
{
public:
    // A construction value and the leaf it is kept in.
    struct Param
    {
        enum Kind
        {
            Short,
            Int,
            Bool
        };
        const char* szLeaf;
        Kind eKind;
        int32_t nValue;
    };

    UPersistShape(const UPersistShape& other) = default;
    UPersistShape& operator=(const UPersistShape& other) = default;
    ~UPersistShape() override;

    bool Save(UGroupParaNode* group, int slot) override;
    bool Load(UGroupParaNode* group, int slot) override;
    void ResetAngle(int angle) override { m_nAngle = angle; }
    int GetAngle() const override { return m_nAngle; }

    const char* GetClassName() const { return m_szClassName; }
    // The name of the record's group for a slot.
    std::string GroupName(int slot) const;
    // The construction value of the leaf, or 0 when the record has none.
    int32_t GetParam(const char* sz_leaf) const;

    // What a drawer keeps beside its screen points: counts, levels, flags
    // and lengths that are no screen positions, so they do not move when
    // the points are converted with the image. Empty for most records.
    const std::vector<double>& GetValues() const { return m_vecValues; }
    void SetValues(std::vector<double> values) { m_vecValues = std::move(values); }

protected:
    UPersistShape(const char* sz_class_name, std::vector<Param> params = {});

private:
    const char* m_szClassName;
    std::vector<Param> m_vecParams;
    int m_nAngle = 0;
    std::vector<double> m_vecValues;
};
