// The parameter catalogue: every table against the catalogue as it is
// published to the rest of the program, their orders, the two forms of the
// area key, look-ups of what a table does not hold, the display lists and
// the meta-type that signals carry.

#include "ZuzudadoDOParamImgType.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QVariant>

#include <map>
#include <string>
#include <vector>

namespace
{
// The published catalogue, one row per code. `unit` and `label` are null
// where the code has none, `abbr` and `name` null where it has none.
struct CatalogueRow
{
    int type;
    const char* abbr;
    const char* name;
    const char* unit;
    const char* label;
};

const std::vector<CatalogueRow> kCatalogue = {
    {1, "PkI", "Peak Intensity", "dB", "(dB)"},
    {2, "AT", "Arrival Time", "s", "(s)"},
    {3, "TTP", "Time to Peak", "s", "(s)"},
    {4, "RT", "Rising Time", "s", "(s)"},
    {5, "FT", "Falling Time", "s", "(s)"},
    {6, "mTT", "Mean Transition Time", "s", "(s)"},
    {7, "AUC", "Area under Curve", "db*s", "(db*s)"},
    {8, "WiAUC", "Wash-in Area under Curve", "db*s", "(db*s)"},
    {9, "WoAUC", "Wash-out Area under Curve", "db*s", "(db*s)"},
    {10, "AS", "Ascending Slope", "dB/s", "(dB/s)"},
    {11, "DS", "Descending Slope", "dB/s", "(dB/s)"},
    {12, "SR", "Slope Ratio (D/A)", "", ""},
    {17, "mTIC", "Curve Mean", nullptr, nullptr},
    {18, "Area", "ROI Area", nullptr, nullptr},
    {20, "GOF", nullptr, nullptr, nullptr},
    {21, "DT/2", nullptr, nullptr, nullptr},
};

bool IsOneOfTheTwelve(const CatalogueRow& row)
{
    return row.type >= 1 && row.type <= 12;
}
} // namespace

TEST(VaveParamCatalogue, QtTablesAreTheCatalogue)
{
    QMap<int, QString> units, names, abbrs;
    QMap<QString, int> byAbbr, byAbbr12;
    QMap<QString, QString> labels;
    for (const CatalogueRow& row : kCatalogue)
    {
        if (row.name)
        {
            names.insert(row.type, row.name);
            abbrs.insert(row.type, row.abbr);
            byAbbr.insert(row.abbr, row.type);
        }
        if (IsOneOfTheTwelve(row))
        {
            units.insert(row.type, row.unit);
            byAbbr12.insert(row.abbr, row.type);
            labels.insert(row.abbr, row.label);
        }
    }
    EXPECT_EQ(VaveParamUnits, units);
    EXPECT_EQ(VaveParamNames, names);
    EXPECT_EQ(VaveParamAbbrs, abbrs);
    EXPECT_EQ(VaveParamTypeByAbbr, byAbbr);
    EXPECT_EQ(VaveParamTypeByAbbr12, byAbbr12);
    EXPECT_EQ(VaveParamUnitLabels, labels);
    EXPECT_EQ(VaveParamUnits.size(), 12);
    EXPECT_EQ(VaveParamNames.size(), 14);
    EXPECT_EQ(VaveParamTypeByAbbr.size(), 14);
    EXPECT_EQ(VaveParamUnitLabels.size(), 12);
    // The area units are written with a lower-case b, the others not.
    EXPECT_EQ(VaveParamUnits.value(PARAM_IMG_AUC), "db*s");
    EXPECT_EQ(VaveParamUnits.value(PARAM_IMG_PKI), "dB");
}

TEST(VaveParamCatalogue, KeyTablesAndDisplayOrder)
{
    const std::vector<std::string> keys = {"AREA", "mTIC", "GOF", "DT/2", "PkI", "AUC", "AT", "WiAUC",
                                           "RT",   "TTP",  "WoAUC", "AS", "DS", "SR", "FT", "mTT"};
    EXPECT_EQ(std::vector<std::string>(VaveParamKeys.begin(), VaveParamKeys.end()), keys);
    std::map<std::string, int> keyTypes;
    for (const CatalogueRow& row : kCatalogue)
    {
        keyTypes[row.type == 18 ? "AREA" : row.abbr] = row.type;
    }
    EXPECT_EQ(VaveParamKeyTypes, keyTypes);

    // The display order is the keys' after the region's own four.
    const QVector<int> order = {1, 7, 2, 8, 4, 3, 9, 10, 11, 12, 5, 6};
    EXPECT_EQ(VaveParamOrder, order);
    ASSERT_EQ(VaveParamAbbrList.size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(VaveParamAbbrList[i], keys[size_t(i) + 4]);
        EXPECT_EQ(VaveParamTypeByAbbr12.value(QString::fromStdString(VaveParamAbbrList[i])), VaveParamOrder[i]);
    }
}

TEST(VaveParamCatalogue, EdgeCases)
{
    // Iterated in ascending code order.
    const QList<int> codes = VaveParamNames.keys();
    EXPECT_EQ(codes, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18}));
    // "SR" has a unit label and a unit, both empty.
    ASSERT_TRUE(VaveParamUnitLabels.contains("SR"));
    EXPECT_TRUE(VaveParamUnitLabels.value("SR").isEmpty());
    ASSERT_TRUE(VaveParamUnits.contains(PARAM_IMG_SR));
    EXPECT_TRUE(VaveParamUnits.value(PARAM_IMG_SR).isEmpty());
    // Two forms of the area key.
    EXPECT_EQ(VaveParamTypeByAbbr.value("Area"), PARAM_IMG_AREA);
    EXPECT_EQ(VaveParamKeyTypes.count("Area"), 0u);
    EXPECT_EQ(VaveParamKeyTypes.at("AREA"), PARAM_IMG_AREA);
    EXPECT_EQ(VaveParamTypeByAbbr12.value("mTIC"), 0);
    // What a table does not hold gives its default.
    EXPECT_TRUE(VaveParamNames.value(PARAM_IMG_GOF).isEmpty());
    EXPECT_TRUE(VaveParamNames.value(0).isEmpty());
    EXPECT_TRUE(VaveParamUnits.value(PARAM_IMG_MTIC).isEmpty());
    EXPECT_EQ(VaveParamTypeByAbbr.value("GOF"), 0);
    EXPECT_EQ(VaveParamTypeByAbbr.value("pki"), 0);
    for (int unused : {0, 13, 14, 15, 16, 19})
    {
        EXPECT_FALSE(VaveParamAbbrs.contains(unused)) << unused;
        for (const auto& [key, type] : VaveParamKeyTypes)
        {
            EXPECT_NE(type, unused) << key;
        }
    }
}

// The user interface refills the display lists; here they are put back.
TEST(VaveParamCatalogue, DisplayListsCanBeRefilled)
{
    const QVector<int> order = VaveParamOrder;
    const QVector<std::string> abbrs = VaveParamAbbrList;
    VaveParamOrder.clear();
    VaveParamAbbrList.clear();
    for (int type : {PARAM_IMG_TTP, PARAM_IMG_PKI})
    {
        VaveParamOrder.push_back(type);
        VaveParamAbbrList.push_back(VaveParamAbbrs.value(type).toStdString());
    }
    EXPECT_EQ(VaveParamAbbrList, (QVector<std::string>{"TTP", "PkI"}));
    VaveParamOrder = order;
    VaveParamAbbrList = abbrs;
    EXPECT_EQ(VaveParamOrder.size(), 12);
}

// Queued signals look the type up by its name and copy it through the
// meta-type system.
TEST(VaveParamCatalogue, RegisteredAsAMetaType)
{
    const int id = QMetaType::type("ZuzudadoDOParamImgType");
    ASSERT_NE(id, int(QMetaType::UnknownType));
    EXPECT_EQ(id, qMetaTypeId<ZuzudadoDOParamImgType>());
    const ZuzudadoDOParamImgType type = PARAM_IMG_WOAUC;
    void* copy = QMetaType::create(id, &type);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*static_cast<ZuzudadoDOParamImgType*>(copy), PARAM_IMG_WOAUC);
    QMetaType::destroy(id, copy);
    const QVariant carried = QVariant::fromValue(PARAM_IMG_HALF_FALL);
    EXPECT_EQ(carried.value<ZuzudadoDOParamImgType>(), PARAM_IMG_HALF_FALL);
}
