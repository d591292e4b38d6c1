/*
 * Assembles the caption from up to four parts in a fixed order. Each part brings its own trailing
 * blank, so no part needs to know whether another follows, and one removal at the end is enough.
 */
#include "GetQualifierCaption.h"

#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UQualifierTypes.h"

namespace
{
constexpr int kNoPositionProperty = 27;
constexpr int kNoDistance = 4;

// Adds the caption of the value (when it has one) and the blank.
void AddPart(std::string& str_text, int n_category, int n_value)
{
    const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(n_category, n_value);
    if (sz_caption != nullptr)
        str_text += sz_caption;
    str_text += ' ';
}

// A category can be there and still hold -1, which counts as absent, so both tests are needed.
bool IsPresent(const UMeasQualifier& qualifier, UQualifierCategory category)
{
    return qualifier.HasCategory(category) && qualifier.GetValueByCategory(category) != -1;
}
} // namespace

std::string GetQualifierCaption(const UMeasQualifier* p_qualifier)
{
    std::string str_text;
    if (p_qualifier == nullptr)
        return str_text;
    if (IsPresent(*p_qualifier, QUAL_LOC))
        AddPart(str_text, QUAL_LOC, p_qualifier->GetValueByCategory(QUAL_LOC));
    if (IsPresent(*p_qualifier, QUAL_POSITION))
    {
        const int n_property = p_qualifier->GetValueByCategory(QUAL_POSITION_PROPERTY);
        // The part is added even for "None", with -1 as its value, so its blank stays: location
        // "X", property 27 and pole "Y" give X and Y with two blanks between them.
        AddPart(str_text, QUAL_POSITION_PROPERTY, n_property == kNoPositionProperty ? -1 : n_property);
    }
    if (IsPresent(*p_qualifier, QUAL_POLE))
        AddPart(str_text, QUAL_POLE, p_qualifier->GetValueByCategory(QUAL_POLE));
    if (IsPresent(*p_qualifier, QUAL_DIST))
    {
        const int n_distance = p_qualifier->GetValueByCategory(QUAL_DIST);
        AddPart(str_text, QUAL_DIST, n_distance == kNoDistance ? -1 : n_distance);
    }
    // Calling pop_back on an empty string is undefined, hence the test.
    if (!str_text.empty())
        str_text.pop_back();
    return str_text;
}
