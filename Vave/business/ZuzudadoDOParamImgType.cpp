/*
 * Turns two constant tables into the look-up maps and lists of the perfusion parameters. The
 * builder functions run during static initialisation and read only those constant tables, so none
 * depends on another map being ready. One table holds the display texts; the other fixes the
 * stored keys and the display order, and also has codes without texts. A parameter present in both
 * must carry the same code in each.
 */
#include "ZuzudadoDOParamImgType.h"

#include <initializer_list>
#include <utility>

namespace
{
// One row per parameter of the maps: code, abbreviation, full name, unit,
// unit label.
struct ParamRow
{
    int type;
    const char* abbr;
    const char* name;
    // Null marks a value of the region alone; an empty text, as SR has, still counts as a
    // perfusion parameter.
    const char* unit;
    const char* label;
};

// Codes 1 to 12 have units; 17 and 18 have none.
constexpr std::initializer_list<ParamRow> kRows = {
    {PARAM_IMG_PKI, "PkI", "Peak Intensity", "dB", "(dB)"},
    {PARAM_IMG_AT, "AT", "Arrival Time", "s", "(s)"},
    {PARAM_IMG_TTP, "TTP", "Time to Peak", "s", "(s)"},
    {PARAM_IMG_RT, "RT", "Rising Time", "s", "(s)"},
    {PARAM_IMG_FT, "FT", "Falling Time", "s", "(s)"},
    {PARAM_IMG_MTT, "mTT", "Mean Transition Time", "s", "(s)"},
    {PARAM_IMG_AUC, "AUC", "Area under Curve", "db*s", "(db*s)"},
    {PARAM_IMG_WIAUC, "WiAUC", "Wash-in Area under Curve", "db*s", "(db*s)"},
    {PARAM_IMG_WOAUC, "WoAUC", "Wash-out Area under Curve", "db*s", "(db*s)"},
    {PARAM_IMG_AS, "AS", "Ascending Slope", "dB/s", "(dB/s)"},
    {PARAM_IMG_DS, "DS", "Descending Slope", "dB/s", "(dB/s)"},
    {PARAM_IMG_SR, "SR", "Slope Ratio (D/A)", "", ""},
    {PARAM_IMG_MTIC, "mTIC", "Curve Mean", nullptr, nullptr},
    {PARAM_IMG_AREA, "Area", "ROI Area", nullptr, nullptr},
};

// The id itself is not used; the initialiser is there for its effect, the registration.
[[maybe_unused]] const int kMetaType = qRegisterMetaType<ZuzudadoDOParamImgType>("ZuzudadoDOParamImgType");

// Rows with a unit are the twelve perfusion parameters.
bool IsPerfusion(const ParamRow& row)
{
    return row.unit != nullptr;
}

// The member pointer picks the text column that becomes the map's value, so one loop serves units,
// names and abbreviations. With perfusionOnly the map has twelve entries, otherwise fourteen.
QMap<int, QString> ByType(const char* ParamRow::*field, bool perfusionOnly)
{
    QMap<int, QString> map;
    for (const ParamRow& row : kRows)
    {
        if (!perfusionOnly || IsPerfusion(row))
        {
            map.insert(row.type, QString::fromUtf8(row.*field));
        }
    }
    return map;
}

// Abbreviations must stay unique: insert replaces the value of a key already there, so a duplicate
// would leave only the later code. Look-ups are case-sensitive: "Area" is found here, the stored
// key "AREA" is not.
QMap<QString, int> TypeByAbbr(bool perfusionOnly)
{
    QMap<QString, int> map;
    for (const ParamRow& row : kRows)
    {
        if (!perfusionOnly || IsPerfusion(row))
        {
            map.insert(QString::fromUtf8(row.abbr), row.type);
        }
    }
    return map;
}

QMap<QString, QString> UnitLabels()
{
    QMap<QString, QString> map;
    for (const ParamRow& row : kRows)
    {
        if (IsPerfusion(row))
        {
            map.insert(QString::fromUtf8(row.abbr), QString::fromUtf8(row.label));
        }
    }
    return map;
}

// The stored keys: the region's own values first, then the twelve in
// display order.
constexpr std::initializer_list<std::pair<const char*, int>> kKeys = {
    {"AREA", PARAM_IMG_AREA}, {"mTIC", PARAM_IMG_MTIC}, {"GOF", PARAM_IMG_GOF},   {"DT/2", PARAM_IMG_HALF_FALL},
    {"PkI", PARAM_IMG_PKI},   {"AUC", PARAM_IMG_AUC},   {"AT", PARAM_IMG_AT},     {"WiAUC", PARAM_IMG_WIAUC},
    {"RT", PARAM_IMG_RT},     {"TTP", PARAM_IMG_TTP},   {"WoAUC", PARAM_IMG_WOAUC}, {"AS", PARAM_IMG_AS},
    {"DS", PARAM_IMG_DS},     {"SR", PARAM_IMG_SR},     {"FT", PARAM_IMG_FT},     {"mTT", PARAM_IMG_MTT},
};
// Keys() fills its array without a bounds check; this stops the build when table and array differ
// in length.
static_assert(kKeys.size() == std::tuple_size_v<decltype(VaveParamKeys)>);
// Where the twelve start in kKeys.
constexpr size_t kFirstPerfusionKey = 4;

std::map<std::string, int> KeyTypes()
{
    std::map<std::string, int> map;
    for (const auto& [key, type] : kKeys)
    {
        map.emplace(key, type);
    }
    return map;
}

std::array<std::string, 16> Keys()
{
    std::array<std::string, 16> keys;
    size_t i = 0;
    for (const auto& entry : kKeys)
    {
        keys[i++] = entry.first;
    }
    return keys;
}

// Skips the four region values, so the list starts 1 (PkI), 7 (AUC), 2 (AT). The start constant
// must change when a key is added before PkI.
QVector<int> DisplayOrder()
{
    QVector<int> order;
    for (auto it = kKeys.begin() + kFirstPerfusionKey; it != kKeys.end(); ++it)
    {
        order.push_back(it->second);
    }
    return order;
}

// Walks the same entries as DisplayOrder, so one index means the same parameter in both lists:
// index 3 is WiAUC here and code 8 there.
QVector<std::string> DisplayAbbrs()
{
    QVector<std::string> abbrs;
    for (auto it = kKeys.begin() + kFirstPerfusionKey; it != kKeys.end(); ++it)
    {
        abbrs.push_back(it->first);
    }
    return abbrs;
}
} // namespace

const QMap<int, QString> VaveParamUnits = ByType(&ParamRow::unit, true);
const QMap<int, QString> VaveParamNames = ByType(&ParamRow::name, false);
const QMap<int, QString> VaveParamAbbrs = ByType(&ParamRow::abbr, false);
const QMap<QString, int> VaveParamTypeByAbbr = TypeByAbbr(false);
const QMap<QString, int> VaveParamTypeByAbbr12 = TypeByAbbr(true);
const QMap<QString, QString> VaveParamUnitLabels = UnitLabels();
const std::map<std::string, int> VaveParamKeyTypes = KeyTypes();
const std::array<std::string, 16> VaveParamKeys = Keys();
QVector<int> VaveParamOrder = DisplayOrder();
QVector<std::string> VaveParamAbbrList = DisplayAbbrs();

// No separator stands between %1 and the file name, so the folder put in must end with its own.
const QString VaveBackwardButtonPressed = QStringLiteral("%1Backward_Button_Activated.png");
const QString VaveBackwardButtonNormal = QStringLiteral("%1Backward_Button_Normal.png");
const QString VaveForwardButtonPressed = QStringLiteral("%1Forward_Button_Activated.png");
const QString VaveForwardButtonNormal = QStringLiteral("%1Forward_Button_Normal.png");
const QString VaveDropDownButtonPressed = QStringLiteral("%1DropDownMenuButton2_Activated.png");
const QString VaveDropDownButtonDisabled = QStringLiteral("%1DropDownMenuButton2_Invalid.png");
const QString VaveDropDownButtonNormal = QStringLiteral("%1DropDownMenuButton2_Normal.png");
