#include "UMeasQualInfoWrapper.h"

#include "NLSTranslate.h"
#include "UMeasQualifier.h"

#include <cstdio>
#include <map>

namespace
{
struct QualValue
{
    int value;
    std::string key;
    std::string caption;
};

struct QualCategory
{
    const char* name;
    int first;
    int last;
    std::vector<QualValue> values;
    // Position properties of each position (category 11 only).
    std::map<int, std::vector<int>> properties;
};

// Position property keys. The named ones are the keys stored texts use;
// the rest fill the range with keys of their own.
const char* const kPositionPropertyKeys[] = {
    nullptr,      "Upper",  "Lower",  "Ant",      "Post",     "Prox",  "Mid",    "Dist",     "Bifur",
    "SupraRenal", "Renal",  "InfraRenal", "Origin", "Inner",  "Right", "Left",   "Medial",   "Lateral",
    "Sup",        "Inf",    "Center", "Valsalva", "Long",     "Trans", "Sag",    "Cor",      "Oblique",
    "None",       "Rest",   "Contract", "Thmus",
};

std::string PositionPropertyKey(int value)
{
    if (value >= 1 && value <= QUAL_POSITION_PROPERTY_THMUS)
        return kPositionPropertyKeys[value];
    if (value >= QUAL_POSITION_PROPERTY_SEQ_1 && value <= QUAL_POSITION_PROPERTY_SEQ_30)
        return "Seq_" + std::to_string(value - QUAL_POSITION_PROPERTY_SEQ_1 + 1);
    switch (value)
    {
    case QUAL_POSITION_PROPERTY_THYROID_RIGHT:
        return "RightLobe";
    case QUAL_POSITION_PROPERTY_THYROID_LEFT:
        return "LeftLobe";
    case QUAL_POSITION_PROPERTY_THYROID_THMUS:
        return "ThmusLobe";
    default:
        return std::string();
    }
}

std::string PositionPropertyCaption(int value)
{
    switch (value)
    {
    case QUAL_POSITION_PROPERTY_THMUS:
        return "Isthmus";
    case QUAL_POSITION_PROPERTY_THYROID_RIGHT:
        return "Right Lobe";
    case QUAL_POSITION_PROPERTY_THYROID_LEFT:
        return "Left Lobe";
    case QUAL_POSITION_PROPERTY_THYROID_THMUS:
        return "Isthmus#Thyroid";
    default:
        return PositionPropertyKey(value);
    }
}

std::vector<QualValue> Named(std::initializer_list<QualValue> values) { return values; }

std::vector<QualValue> Numbered(int first, int last)
{
    std::vector<QualValue> values;
    for (int v = first; v <= last; ++v)
        values.push_back({v, std::to_string(v), std::to_string(v)});
    return values;
}

std::vector<QualCategory> BuildTable()
{
    std::vector<QualCategory> table(QUAL_CATEGORY_COUNT);

    QualCategory& fetus = table[QUAL_FETUS];
    fetus = {"Fetus", 1, 15, {}, {}};
    for (int v = 1; v <= 15; ++v)
    {
        const std::string letter(1, static_cast<char>('A' + v - 1));
        fetus.values.push_back({v, letter, letter});
    }

    table[QUAL_LOC] = {"Loc", 1, 2, Named({{1, "Left", "Left"}, {2, "Right", "Right"}}), {}};
    table[QUAL_DIST] = {"Dist", 1, 4,
                        Named({{1, "Far", "Far"}, {2, "Mid", "Mid"}, {3, "Near", "Near"}, {4, "None", "None"}}), {}};
    table[QUAL_WALL] = {"Wall", 1, 3, Named({{1, "Near", "Near"}, {2, "Far", "Far#2"}, {3, "Empty", "Empty"}}), {}};

    QualCategory& angle = table[QUAL_ANGLE];
    angle = {"Angle", 1, 13, {}, {}};
    for (int v = 1; v <= 9; ++v)
    {
        const std::string degrees = std::to_string(30 + 30 * v);
        angle.values.push_back({v, degrees, degrees});
    }
    angle.values.push_back({10, "Anterior", "Anterior"});
    angle.values.push_back({11, "Lateral", "Lateral"});
    angle.values.push_back({12, "Posterior", "Posterior"});
    angle.values.push_back({13, "Empty", "Empty"});

    table[QUAL_MASS_NO] = {"MassNo", 1, 12, Numbered(1, 12), {}};
    table[QUAL_POLE] = {"Pole", 1, 3, Named({{1, "U-Pole", "U-Pole"}, {2, "M-Pole", "M-Pole"}, {3, "L-Pole", "L-Pole"}}),
                        {}};

    QualCategory& shell = table[QUAL_SHELL];
    shell = {"Shell", 1, QUAL_ELAS_SHELL_POS_95, Named({{1, "None", "None"}}), {}};
    for (int v = 2; v <= QUAL_ELAS_SHELL_POS_95; ++v)
    {
        char key[16];
        std::snprintf(key, sizeof key, "%.1f", static_cast<double>(UMeasQualifier::ConvertShellValue(v)));
        shell.values.push_back({v, key, key});
    }

    table[QUAL_METRIC] = {"Metric", 0, 2, Named({{0, "E", "E"}, {1, "Cs", "Cs"}, {2, "G", "G"}}), {}};
    table[QUAL_HQE] = {"HQE", 1, 2, Named({{1, "On", "On"}, {2, "Off", "Off"}}), {}};
    table[QUAL_CPP] = {"CPP", 1, 8, Numbered(1, 8), {}};

    QualCategory& property = table[QUAL_POSITION_PROPERTY];
    property = {"PositionProperty", 1, QUAL_POSITION_PROPERTY_THYROID_THMUS, {}, {}};
    for (int v = 1; v <= QUAL_POSITION_PROPERTY_THYROID_THMUS; ++v)
        property.values.push_back({v, PositionPropertyKey(v), PositionPropertyCaption(v)});

    // A position's key lists its properties' keys, joined by "\".
    QualCategory& position = table[QUAL_POSITION];
    position = {"Position", 1, QUAL_POSITION_FOLLICLE, {}, {}};
    position.properties[QUAL_POSITION_PROX_MID_DIST] = {QUAL_POSITION_PROPERTY_PROX, QUAL_POSITION_PROPERTY_MID,
                                                        QUAL_POSITION_PROPERTY_DIST, QUAL_POSITION_PROPERTY_NONE};
    position.properties[QUAL_POSITION_THYROID] = {QUAL_POSITION_PROPERTY_RIGHT, QUAL_POSITION_PROPERTY_THMUS,
                                                  QUAL_POSITION_PROPERTY_LEFT};
    for (int v = QUAL_POSITION_PROPERTY_SEQ_1; v <= QUAL_POSITION_PROPERTY_SEQ_30; ++v)
        position.properties[QUAL_POSITION_FOLLICLE].push_back(v);
    for (int v = 1; v <= QUAL_POSITION_FOLLICLE; ++v)
    {
        std::string key;
        auto it = position.properties.find(v);
        if (v == QUAL_POSITION_FOLLICLE)
            key = "FollicleSeq";
        else if (it == position.properties.end())
            key = "Position" + std::to_string(v);
        else
            for (size_t i = 0; i < it->second.size(); ++i)
                key += (i == 0 ? "" : "\\") + PositionPropertyKey(it->second[i]);
        position.values.push_back({v, key, key});
    }
    return table;
}

const std::vector<QualCategory>& Table()
{
    static const std::vector<QualCategory> table = BuildTable();
    return table;
}

const QualCategory* Category(int category)
{
    if (category < 0 || category >= QUAL_CATEGORY_COUNT)
        return nullptr;
    return &Table()[static_cast<size_t>(category)];
}

const QualValue* Value(int category, int value)
{
    const QualCategory* c = Category(category);
    if (c == nullptr)
        return nullptr;
    for (const QualValue& v : c->values)
    {
        if (v.value == value)
            return &v;
    }
    return nullptr;
}
} // namespace

const char* UMeasQualInfoWrapper::GetCategoryName(int category)
{
    const QualCategory* c = Category(category);
    return c != nullptr ? c->name : nullptr;
}

int UMeasQualInfoWrapper::GetCategoryByName(const std::string& name)
{
    for (int category = 0; category < QUAL_CATEGORY_COUNT; ++category)
    {
        if (name == Table()[static_cast<size_t>(category)].name)
            return category;
    }
    return -1;
}

bool UMeasQualInfoWrapper::GetCategoryRange(int category, int& first, int& last)
{
    const QualCategory* c = Category(category);
    if (c == nullptr)
        return false;
    first = c->first;
    last = c->last;
    return true;
}

const char* UMeasQualInfoWrapper::GetQualValueKey(int category, int value)
{
    const QualValue* v = Value(category, value);
    return v != nullptr ? v->key.c_str() : nullptr;
}

int UMeasQualInfoWrapper::GetQualValueByDesc(int category, const std::string& text)
{
    const QualCategory* c = Category(category);
    if (c == nullptr || text.empty())
        return -1;
    for (const QualValue& v : c->values)
    {
        if (v.key == text)
            return v.value;
    }
    return -1;
}

const char* UMeasQualInfoWrapper::GetQualValueCaption(int category, int value)
{
    const QualValue* v = Value(category, value);
    return v != nullptr ? NLSTranslate(const_cast<char*>(v->caption.c_str())) : nullptr;
}

void UMeasQualInfoWrapper::GetValiablePositionProperties(int position, std::vector<int>& properties)
{
    const auto& lists = Table()[QUAL_POSITION].properties;
    auto it = lists.find(position);
    if (it != lists.end())
        properties.insert(properties.end(), it->second.begin(), it->second.end());
}

void UMeasQualInfoWrapper::AddPositionQualifier(int position, std::vector<UMeasQualifier>& qualifiers)
{
    std::vector<int> properties;
    GetValiablePositionProperties(position, properties);
    if (properties.empty())
        return;
    std::vector<UMeasQualifier> expanded;
    expanded.reserve(qualifiers.size() * properties.size());
    for (const UMeasQualifier& qualifier : qualifiers)
    {
        for (int property : properties)
        {
            UMeasQualifier copy(qualifier);
            copy.SetValueByCategory(QUAL_POSITION, position);
            copy.SetValueByCategory(QUAL_POSITION_PROPERTY, property);
            expanded.push_back(copy);
        }
    }
    qualifiers.swap(expanded);
}
