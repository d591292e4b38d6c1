#pragma once

// The qualifier of a measured value: at most one value per category, and
// its text form, the key under which stores and reports file values. The
// text has one term per set category, in category order, each the category
// name, "=" and the value's key text, terms joined by ";"
// ("Position=Right\Thmus\Left;PositionProperty=Left"); the empty text is
// the qualifier without categories. A category that is not set reads -1.

#include "GaugeworkExport.h"
#include "UQualifierTypes.h"

#include <map>
#include <string>
#include <vector>

class GAUGEWORK_EXPORT UMeasQualifier
{
public:
    UMeasQualifier();
    // Keeps the text; ParseQualifierString reads it into the categories.
    explicit UMeasQualifier(const char* text);
    explicit UMeasQualifier(const std::string& text);

    // Replaces the text (as the constructor does); the categories stay until
    // the next ParseQualifierString.
    void SetQualifierString(const std::string& text);
    // Reads the text into the categories. False, with no category set and
    // the text marked for rebuilding, when a term is not "name=key" of the
    // table or a category appears twice. The empty text is the empty
    // qualifier (true), still marked for rebuilding.
    bool ParseQualifierString();

    // The text form, rebuilt from the categories first when they changed.
    const std::string& GetQualifier() const;
    // Rebuilds the text form from the categories and answers it.
    std::string CreateQualifierString() const;

    // Sets a value inside the category's range (replacing an earlier one);
    // -1 removes the category. Any other value, or a category outside the
    // table, answers false and changes nothing.
    bool SetValueByCategory(UQualifierCategory category, int value);
    int GetValueByCategory(UQualifierCategory category) const;
    bool HasCategory(UQualifierCategory category) const;
    // True when the set categories are exactly the given ones.
    bool HasEqualCategorys(const std::vector<UQualifierCategory>& categories) const;
    const std::map<UQualifierCategory, int>& GetCategoryMap() const { return m_mapValues; }
    void Clear();

    int GetFetusQualifier() const { return GetValueByCategory(QUAL_FETUS); }
    int GetLocationQualifier() const { return GetValueByCategory(QUAL_LOC); }
    int GetWallQualifier() const { return GetValueByCategory(QUAL_WALL); }
    int GetAngleQualifier() const { return GetValueByCategory(QUAL_ANGLE); }
    int GetPositionPropertyQualifier() const { return GetValueByCategory(QUAL_POSITION_PROPERTY); }
    // Sets category 12; -1 clears it (with a warning when a position is
    // still set, which then has no property).
    void SetPositionPropertyQualifier(int property);

    // True while the text must be rebuilt from the categories.
    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool changed) { m_bChanged = changed; }

    // The same categories with the same values.
    bool CompParamValue(const UMeasQualifier& other) const { return m_mapValues == other.m_mapValues; }
    bool operator==(const UMeasQualifier& other) const { return CompParamValue(other); }

    // Every combination of one value from each of the categories (all the
    // values of each category's table), in table order, the last category
    // varying fastest; empty for no category or one outside the table.
    static void ComposeQualifiers(const std::vector<UQualifierCategory>& categories,
                                  std::vector<UMeasQualifier>& qualifiers);
    // The index-th property of the position's list, counted modulo the list
    // length; -1 for a position without properties.
    static int GetPositionPropertyByIndex(int position, int index);
    // Where the property stands in the position's list; -1 when it is not
    // there.
    static int GetPositionPropertyIndex(int position, int property);
    // The position properties valid for a position, in the table's order.
    static void GetValiablePositionProperties(int position, std::vector<QUAL_POSITION_PROPERTY_ENUM>& properties);
    // The shell thickness of a shell value, (value - 2) x 0.5 - 9.5 mm;
    // values above 40 are reported.
    static float ConvertShellValue(int value);

private:
    std::map<UQualifierCategory, int> m_mapValues;
    mutable std::string m_sText;
    mutable bool m_bChanged;
};
