/*
 * Publishes measurement groups to a UResultViewModel and compares the table it then shows with
 * expected cell texts, row by row. Tests describe a group as plain data, MakeGroup turns that into
 * the UMeasResultGroup the model takes, and ResultDataChanged hands it over. TableText reads the
 * cells back, while signal spies check which rows the model announced as inserted, removed or
 * changed. A ModelChecker is attached to the models under test here, apart from those in the
 * elasticity loop's shared failure list, which is reached through a static call and tested for
 * emptiness in TearDown.
 */
#include "ResultTableSupport.h"

#include "FakeMeasImgInterface.h"
#include "ScopedAssertRecorder.h"
#include "UResultViewModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace result_table_test;

namespace
{
using Rows = std::vector<std::vector<std::string>>;
// Expected in the three value cells of an elastography metric line. It differs from the empty
// string, which an item line shows where a value is absent, so the two cases can't be mistaken for
// each other.
const std::string N = "<none>";

class ResultViewModelTest : public ResultTableFixture
{
protected:
    // The group built here lives only until the call returns. What a test reads afterwards
    // therefore has to come from what the model took over during ResultDataChanged.
    void Publish(const Group& desc)
    {
        const UMeasResultGroup group = MakeGroup(desc);
        m_Model.ResultDataChanged(&group);
    }
    void TearDown() override
    {
        // Failures() is static, so this covers what was recorded through any checker, not only
        // m_Checker. It runs before the base TearDown.
        EXPECT_TRUE(ModelChecker::Failures().isEmpty()) << ModelChecker::Failures().join("\n").toStdString();
        ResultTableFixture::TearDown();
    }

    UResultViewModel m_Model;
    // Has to stay declared after m_Model: members are built in order and destroyed in reverse, so
    // the model exists for as long as the checker that points to it.
    ModelChecker m_Checker{&m_Model};
};

// Gives an item its first value only, leaving nUnit at the default, which the tests expect to see
// as "mm". A sub index of -1 means no index label; 0 is shown as "(a)" and 1 as "(b)".
Item Mm(int n_id, const std::string& str_name, float f_value, int n_sub_index = -1)
{
    Item item;
    item.nItemId = n_id;
    item.strName = str_name;
    item.first = Value::Number(f_value);
    item.nSubIndex = n_sub_index;
    return item;
}

Item Invalid(int n_id, const std::string& str_name)
{
    // The item keeps a proper value of 1.0, so bValid is the one thing that can keep its line out
    // of the table.
    Item item = Mm(n_id, str_name, 1.0F);
    item.bValid = false;
    return item;
}

// The groups in vecPublished go to one model in the order given, and expected is compared once,
// after the last of them. szName is printed when a case fails.
struct PublishCase
{
    const char* szName;
    std::vector<Group> vecPublished;
    Rows expected;
};

// Every cell after a sequence of publications.
TEST_F(ResultViewModelTest, PublishedGroupsGiveTheirLinesWithEveryCell)
{
    Item text_item;
    text_item.nItemId = 40;
    text_item.strName = "Note";
    text_item.first = Value::Text("firm");
    // A valid item that holds an integer gets no line. Cases below use it for groups that are
    // stored but have nothing to show.
    Item int_item;
    int_item.nItemId = 41;
    int_item.strName = "Count";
    int_item.first = Value::Integer(3);
    // The first two values stay unset, so the line is expected with two empty value cells and
    // "7.25mm" in the last column. A missing first value alone doesn't drop the line.
    Item third_only;
    third_only.nItemId = 42;
    third_only.strName = "Max";
    third_only.third = Value::Number(7.25F);
    Item three_values = Mm(43, "Triple", 1.0F);
    three_values.second = Value::Number(2.5F);
    three_values.third = Value::Number(3.0F);
    Item negative = Mm(44, "Shift", -3.2F);
    negative.nUnit = 13000;
    // Unlike the integer item, this one keeps its line and name; just its value cell is empty.
    Item out_of_range = Mm(45, "Huge", 20000.0F);
    Item half = Mm(46, "Half", 12.5F);

    // A group reads as id, items, state, number shown in the first column, operation id and order
    // list. The shown number is separate from the id: group 2 without an explicit number appears
    // as "1". Only the first line of a group carries the number, later ones a blank, unless an
    // index label brings it back. The order list moves the rows it names to the front and leaves
    // the rest in their own order: rows 5, 3, 9 with the list 9, 5 become 9, 5, 3, and the number
    // goes to whichever row is now first.
    const std::vector<PublishCase> cases = {
        {"all invalid adds nothing", {{1, {Invalid(10, "L"), Invalid(11, "W")}}}, {}},
        {"all invalid, then valid",
         {{1, {Invalid(10, "L")}}, {1, {Mm(10, "L", 12.0F)}}},
         {{"1", "L", "12mm", "", ""}}},
        {"state 0 removes the group",
         {{1, {Mm(10, "L", 12.0F)}}, {2, {Mm(20, "D", 5.0F)}}, Group(1, {}, false)},
         {{"1", "D", "5mm", "", ""}}},
        {"state 0 of an unknown group changes nothing",
         {{1, {Mm(10, "L", 12.0F)}}, Group(9, {}, false)},
         {{"1", "L", "12mm", "", ""}}},
        {"one more item of the last group comes at the end",
         {{1, {Mm(10, "L", 12.0F)}}, {1, {Mm(10, "L", 12.0F), Mm(11, "W", 3.0F)}}},
         {{"1", "L", "12mm", "", ""}, {" ", "W", "3mm", "", ""}}},
        {"a group that is not the last moves to the end",
         {{1, {Mm(10, "L", 12.0F)}, true, 1}, {2, {Mm(20, "D", 5.0F)}, true, 2}, {1, {Mm(10, "L", 13.0F)}, true, 1}},
         {{"2", "D", "5mm", "", ""}, {"1", "L", "13mm", "", ""}}},
        {"fewer items than stored replace the last group",
         {{1, {Mm(10, "L", 12.0F), Mm(11, "W", 3.0F)}}, {1, {Mm(11, "W", 4.0F)}}},
         {{"1", "W", "4mm", "", ""}}},
        {"value texts: whole, two decimals, negative, out of range",
         {{1, {Mm(10, "L", 12.0F), half, negative, out_of_range}}},
         {{"1", "L", "12mm", "", ""}, {" ", "Half", "12.50mm", "", ""}, {" ", "Shift", "?", "", ""},
          {" ", "Huge", "", "", ""}}},
        {"index labels follow the group name on any line",
         {{1, {Mm(10, "L", 1.0F), Mm(11, "W", 2.0F, 0), Mm(12, "H", 3.0F, 1)}}},
         {{"1", "L", "1mm", "", ""}, {"1(a)", "W", "2mm", "", ""}, {"1(b)", "H", "3mm", "", ""}}},
        {"channel 0 has no group name",
         {{1, {Mm(10, "L", 1.0F, 0), Mm(11, "W", 2.0F)}, true, 0}},
         {{"(a)", "L", "1mm", "", ""}, {" ", "W", "2mm", "", ""}}},
        {"text values have no unit; integers and missing values get no line",
         {{1, {text_item, int_item, third_only, three_values}, true, 3}},
         {{"3", "Note", "firm", "", ""}, {" ", "Max", "", "", "7.25mm"}, {" ", "Triple", "1mm", "2.50mm", "3mm"}}},
        {"a group of items without lines adds no line",
         {{1, {int_item}}, {2, {Mm(20, "D", 5.0F)}}},
         {{"1", "D", "5mm", "", ""}}},
        {"rows follow the order list: 5, 3, 9 by 9, 5",
         {Group(1, {Mm(5, "five", 5.0F), Mm(3, "three", 3.0F), Mm(9, "nine", 9.0F)}, true, 1, 3001, {9, 5})},
         {{"1", "nine", "9mm", "", ""}, {" ", "five", "5mm", "", ""}, {" ", "three", "3mm", "", ""}}},
        {"ids the rows lack change nothing",
         {Group(1, {Mm(5, "five", 5.0F), Mm(3, "three", 3.0F), Mm(9, "nine", 9.0F)}, true, 1, 3001, {7, 8})},
         {{"1", "five", "5mm", "", ""}, {" ", "three", "3mm", "", ""}, {" ", "nine", "9mm", "", ""}}},
        {"an unknown id between known ones is skipped",
         {Group(1, {Mm(5, "five", 5.0F), Mm(3, "three", 3.0F), Mm(9, "nine", 9.0F)}, true, 1, 3001, {3, 7, 9})},
         {{"1", "three", "3mm", "", ""}, {" ", "nine", "9mm", "", ""}, {" ", "five", "5mm", "", ""}}},
        {"an empty order list keeps the rows",
         {Group(1, {Mm(5, "five", 5.0F), Mm(3, "three", 3.0F), Mm(9, "nine", 9.0F)})},
         {{"1", "five", "5mm", "", ""}, {" ", "three", "3mm", "", ""}, {" ", "nine", "9mm", "", ""}}},
        {"an update keeps the order list",
         {Group(1, {Mm(5, "five", 5.0F), Mm(3, "three", 3.0F)}, true, 1, 3001, {3, 5}),
          Group(1, {Mm(5, "five", 6.0F), Mm(3, "three", 3.0F)}, true, 1, 3001, {3, 5})},
         {{"1", "three", "3mm", "", ""}, {" ", "five", "6mm", "", ""}}},
        {"an invalid item of the last group loses its line",
         {{1, {Mm(10, "L", 12.0F), Mm(11, "W", 3.0F)}}, {1, {Mm(10, "L", 12.0F), Invalid(11, "W")}}},
         {{"1", "L", "12mm", "", ""}}},
        {"elastography: the metric line first, items after it",
         {Group(1, {Mm(10, "E", 2.0F), Mm(11, "F", 1.0F, 0)}, true, 2, ResultTableFixture::kElasOpId)},
         {{"2", "Elas. Metric:", N, N, N}, {" ", "E", "2mm", "", ""}, {"2(a)", "F", "1mm", "", ""}}},
        {"elastography ratio groups have the metric line too",
         {Group(1, {Mm(10, "R", 2.0F)}, true, 1, ResultTableFixture::kElasRatioOpId)},
         {{"1", "Elas. Metric:", N, N, N}, {" ", "R", "2mm", "", ""}}},
        {"an elastography group and another one",
         {Group(1, {Mm(10, "E", 2.0F)}, true, 1, ResultTableFixture::kElasOpId), Group(2, {Mm(20, "D", 5.0F)})},
         {{"1", "Elas. Metric:", N, N, N}, {" ", "E", "2mm", "", ""}, {"1", "D", "5mm", "", ""}}},
        {"an elastography group without item lines keeps its metric line",
         {Group(1, {int_item}, true, 1, ResultTableFixture::kElasOpId)},
         {{"1", "Elas. Metric:", N, N, N}}},
    };
    for (const PublishCase& c : cases)
    {
        // A new model for each case, so no rows carry over from the one before. The checker is
        // declared after it and so is destroyed first.
        UResultViewModel model;
        ModelChecker checker(&model);
        for (const Group& desc : c.vecPublished)
        {
            const UMeasResultGroup group = MakeGroup(desc);
            model.ResultDataChanged(&group);
        }
        EXPECT_EQ(TableText(model), c.expected) << c.szName;
        EXPECT_TRUE(ModelChecker::Failures().isEmpty()) << c.szName << ": "
                                                        << ModelChecker::Failures().join("\n").toStdString();
    }
}

TEST_F(ResultViewModelTest, EmptyModelHasNoRowsAndNoData)
{
    EXPECT_EQ(m_Model.rowCount(), 0);
    EXPECT_EQ(m_Model.columnCount(), 5);
    // With no rows, position (0, 0) is already out of range, so both this and the default index
    // below must give an invalid variant. The column count stays five regardless.
    EXPECT_FALSE(m_Model.data(m_Model.index(0, 0)).isValid());
    EXPECT_FALSE(m_Model.data(QModelIndex()).isValid());
}

TEST_F(ResultViewModelTest, NullGroupIsReportedAndChangesNothing)
{
    // One line is put in first, so that the final comparison can show the null publication left
    // existing rows alone.
    Publish({1, {Mm(10, "L", 12.0F)}});
    ScopedAssertRecorder asserts;
    m_Model.ResultDataChanged(nullptr);
    // Comparing the whole vector demands exactly one report. The recorder has to exist before the
    // null call to catch it.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"group_data"});
    EXPECT_EQ(TableText(m_Model), (Rows{{"1", "L", "12mm", "", ""}}));
}

TEST_F(ResultViewModelTest, NamesAlignLeftAndValuesRight)
{
    Publish({1, {Mm(10, "L", 12.0F)}});
    const int n_left = static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    const int n_right = static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    // Columns 0 and 1 hold the group label and the item name, columns 2 to 4 the three values.
    const int expected[] = {n_left, n_left, n_right, n_right, n_right};
    for (int n_column = 0; n_column < 5; ++n_column)
        EXPECT_EQ(m_Model.data(m_Model.index(0, n_column), Qt::TextAlignmentRole).toInt(), expected[n_column]);
    // The flags as plain numbers: AlignVCenter is 128, AlignLeft 1 and AlignRight 2, giving 129
    // and 130.
    EXPECT_EQ(n_left, 129);
    EXPECT_EQ(n_right, 130);
    EXPECT_FALSE(m_Model.data(m_Model.index(0, 1), Qt::EditRole).isValid());
    EXPECT_FALSE(m_Model.flags(m_Model.index(0, 1)).testFlag(Qt::ItemIsEditable));
}

TEST_F(ResultViewModelTest, StateZeroRemovesAllLinesOfTheGroupAtOnce)
{
    Publish({1, {Mm(10, "A", 1.0F)}});
    Publish({2, {Mm(20, "B", 1.0F), Mm(21, "C", 2.0F), Mm(22, "D", 3.0F)}});
    Publish({3, {Mm(30, "E", 1.0F)}});
    // Created after the three publications, so that it counts only what the removal causes.
    QSignalSpy removed(&m_Model, &QAbstractItemModel::rowsRemoved);
    Publish(Group(2, {}, false));
    ASSERT_EQ(removed.count(), 1);
    // Arguments 1 and 2 of rowsRemoved are the first and last row. Group 1 takes row 0, so the
    // three lines of group 2 are rows 1 to 3 and must go in a single signal.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 3);
    EXPECT_EQ(TableText(m_Model), (Rows{{"1", "A", "1mm", "", ""}, {"1", "E", "1mm", "", ""}}));
}

TEST_F(ResultViewModelTest, OneMoreItemOfTheLastGroupInsertsOneRowAtTheEnd)
{
    Publish({1, {Mm(10, "A", 1.0F)}});
    Publish({2, {Mm(20, "B", 1.0F)}});
    QSignalSpy inserted(&m_Model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m_Model, &QAbstractItemModel::rowsRemoved);
    Publish({2, {Mm(20, "B", 1.0F), Mm(21, "C", 2.0F)}});
    ASSERT_EQ(inserted.count(), 1);
    // Rows 0 and 1 are taken by the two groups, so the new line is row 2, both first and last of
    // the range. No removal may accompany it: the group is extended in place, not taken out and
    // built again.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(TableText(m_Model),
              (Rows{{"1", "A", "1mm", "", ""}, {"1", "B", "1mm", "", ""}, {" ", "C", "2mm", "", ""}}));
}

TEST_F(ResultViewModelTest, ChangedValueOfTheLastGroupIsAnnouncedOverItsLines)
{
    Publish({1, {Mm(10, "A", 1.0F)}});
    Publish({2, {Mm(20, "B", 1.0F), Mm(21, "C", 2.0F)}});
    QSignalSpy changed(&m_Model, &QAbstractItemModel::dataChanged);
    Publish({2, {Mm(20, "B", 1.0F), Mm(21, "C", 8.0F)}});
    // Guards the calls to last() below, which need at least one signal. More than one is accepted;
    // the range is read from the last.
    ASSERT_FALSE(changed.isEmpty());
    const auto top_left = changed.last().at(0).value<QModelIndex>();
    const auto bottom_right = changed.last().at(1).value<QModelIndex>();
    // Only the value in row 2 differs, yet the range expected is the whole group: rows 1 to 2 over
    // all five columns.
    EXPECT_EQ(top_left.row(), 1);
    EXPECT_EQ(top_left.column(), 0);
    EXPECT_EQ(bottom_right.row(), 2);
    EXPECT_EQ(bottom_right.column(), 4);
    EXPECT_EQ(m_Model.data(m_Model.index(2, 2)).toString(), "8mm");
}

TEST_F(ResultViewModelTest, ItemsWithoutLinesAnnounceNoRows)
{
    Item count;
    count.nItemId = 41;
    count.strName = "Count";
    count.first = Value::Integer(3);
    QSignalSpy about_to_insert(&m_Model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy changed(&m_Model, &QAbstractItemModel::dataChanged);
    // A group whose only valid item gets no line.
    Publish({1, {count}});
    EXPECT_EQ(about_to_insert.count(), 0);
    // The same group updated: no line to refresh.
    count.first = Value::Integer(4);
    Publish({1, {count}});
    // One more item without a line.
    Item other = count;
    other.nItemId = 42;
    other.strName = "Other";
    Publish({1, {count, other}});
    EXPECT_EQ(about_to_insert.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_Model.rowCount(), 0);
    // A number for an item that had none gives it its line.
    other.first = Value::Number(2.0F);
    Publish({1, {count, other}});
    EXPECT_EQ(about_to_insert.count(), 1);
    // "Other" is the second item of the group but the first with a line, so it is the one that
    // carries the group number.
    EXPECT_EQ(TableText(m_Model), (Rows{{"1", "Other", "2mm", "", ""}}));
}

TEST_F(ResultViewModelTest, ElasticityUnitIsNamedByTheImagesMetric)
{
    Item velocity = Mm(10, "Emean", 2.0F);
    velocity.nUnit = 4004;
    struct MetricCase
    {
        int nSWEIType;
        const char* szUnit;
    };
    // Type 1 gives the speed unit, 0 and 2 the pressure unit. The number stays "2" in each case,
    // so the metric changes the unit's name and not the value.
    for (const MetricCase& c : {MetricCase{1, "m/s"}, MetricCase{0, "kPa"}, MetricCase{2, "kPa"}})
    {
        // Declared before the model so that the image interface is in place during the publication
        // and outlives the model.
        meas_test::ScopedImgInterface img;
        img->nSWEIElasType = c.nSWEIType;
        UResultViewModel model;
        ModelChecker checker(&model);
        const UMeasResultGroup group = MakeGroup({1, {velocity}});
        model.ResultDataChanged(&group);
        EXPECT_EQ(model.data(model.index(0, 2)).toString().toStdString(), std::string("2") + c.szUnit) << c.nSWEIType;
    }
    // Without an image interface the pressure unit is shown.
    const UMeasResultGroup group = MakeGroup({1, {velocity}});
    m_Model.ResultDataChanged(&group);
    EXPECT_EQ(m_Model.data(m_Model.index(0, 2)).toString(), "2kPa");
}

// An image interface whose metric name a test can choose. The pointer is handed out as it is, so
// the text must outlive its use; the test gives it a string literal.
class NamedMetricImg : public meas_test::FakeMeasImgInterface
{
public:
    const char* szMetric = nullptr;
    const char* GetSWElasTypeName() override { return szMetric; }
};

TEST_F(ResultViewModelTest, ElastographyHeaderNamesTheImagesMetric)
{
    auto* p_img = new NamedMetricImg();
    p_img->szMetric = "Emean";
    // Has to come before Publish, since the header line is made from the metric name of the
    // registered image.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    QSignalSpy inserted(&m_Model, &QAbstractItemModel::rowsInserted);
    Publish(Group(7, {Mm(10, "E", 2.0F), Mm(11, "F", 3.0F)}, true, 1, kElasOpId));
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    // The table is read after the null registration, yet the name is still expected: the header
    // keeps what it got at publication. The group has id 7 but shows its number, 1.
    EXPECT_EQ(TableText(m_Model),
              (Rows{{"1", "Elas. Metric:Emean", N, N, N}, {" ", "E", "2mm", "", ""}, {" ", "F", "3mm", "", ""}}));
    // The metric line, then the two item lines.
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 0);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 2);
}

TEST_F(ResultViewModelTest, UserUnitOfTheItemsDefinitionIsTheDisplayUnit)
{
    // Item 6001 of the definitions is in cm: 12 mm are shown as 1.20 cm.
    Publish({1, {Mm(6001, "Length", 12.0F)}});
    // The conversion makes 12 into 1.2, which is no longer whole and so is written with two
    // decimals.
    EXPECT_EQ(TableText(m_Model), (Rows{{"1", "Length", "1.20cm", "", ""}}));
}
} // namespace

namespace
{
// Programs connect their observers to the model by the slot's signature.
TEST_F(ResultViewModelTest, ResultDataChangedIsASlotProgramsConnectByName)
{
    // Slots are looked up by text, so the signature is brought into the normalized form that the
    // meta-object stores.
    const QByteArray signature = QMetaObject::normalizedSignature("ResultDataChanged(const UMeasResultGroup*)");
    // indexOfSlot returns -1 for an unknown signature. Renaming the slot or changing its parameter
    // type would still compile, but connections made by name would then fail at run time.
    EXPECT_GE(UResultViewModel::staticMetaObject.indexOfSlot(signature.constData()), 0);
}
} // namespace
