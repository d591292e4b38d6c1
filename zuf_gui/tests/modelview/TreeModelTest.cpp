// The tree model and its nodes: rows, columns, values, header data, sorts
// and the records published about each change.

#include "UException.h"
#include "UTreeModel.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"

#include "ModelRecordLog.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMainTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
// Calls a function for each published message of one id while it is
// delivered, when the record is still valid and the nodes still exist.
class DeliveryProbe : public UObject
{
public:
    // The function runs inside the delivery, on the publisher's stack. Whatever it captures by
    // reference must be declared before the probe, so that it outlives the subscription.
    DeliveryProbe(int id, std::function<void(UMessage*)> call) : m_Call(std::move(call)) { SubscribeMessage(id); }
    ~DeliveryProbe() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override { m_Call(msg); }

private:
    std::function<void(UMessage*)> m_Call;
};

// A variant that stays invalid becomes a marker text, so that a cell without a value can be
// compared and printed like the others.
std::string TextAt(UTreeModel& model, int row, int column, const UModelIndex& parent = UModelIndex())
{
    UVariant out;
    model.Data(model.Index(row, column, parent), out, TextRole);
    return out.IsValid() ? out.AsString() : "<none>";
}

// The task belongs to the fixture, so it exists before a test body starts and until after the
// models local to that body are destroyed.
class TreeModelTest : public ::testing::Test
{
    ScopedMainTask m_MainTask;
};

// Sets without publishing, so the logs of the tests stay free of setup. A failed assertion here
// leaves this helper only; the calling test runs on unless it checks for fatal failures.
void SetText(UTreeModel& model, const UModelIndex& index, const char* text, int role = TextRole)
{
    ASSERT_TRUE(model.SetData(index, UVariant(text), role, false));
}
} // namespace

TEST_F(TreeModelTest, ColumnsComeFromTheHeaderOnly)
{
    UTreeModel model;
    ModelRecordLog log;
    // Rows can exist before there are columns: the count becomes 2, while no index can be made for
    // them as column 0 does not exist.
    ASSERT_TRUE(model.InsertRows(0, 2, UModelIndex(), true));
    EXPECT_EQ(model.RowCount(UModelIndex()), 2);
    EXPECT_FALSE(model.Index(0, 0, UModelIndex()).IsValid());
    ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::RowsInserted});
    EXPECT_EQ(log.m_Records[0].changed.m_nFirst, 0);
    EXPECT_EQ(log.m_Records[0].changed.m_nCount, 2);
    EXPECT_FALSE(log.m_Records[0].changed.m_Parent.IsValid());
    EXPECT_EQ(log.m_Records[0].changed.m_pModel, &model);

    log.Clear();
    ASSERT_TRUE(model.InsertRows(1, 1, UModelIndex(), false));
    EXPECT_TRUE(log.m_Records.empty());
    EXPECT_EQ(model.RowCount(UModelIndex()), 3);

    model.SetColumnCount(2);
    EXPECT_TRUE(model.Index(0, 1, UModelIndex()).IsValid());
    EXPECT_FALSE(model.Index(0, 2, UModelIndex()).IsValid());
    // A title beyond the last column widens the model. Section 3 with 2 columns makes 4, reported
    // as 2 columns inserted from column 2.
    ASSERT_TRUE(model.SetHeaderData(3, Horizontal, UVariant("D"), TextRole));
    EXPECT_EQ(model.ColumnCount(UModelIndex()), 4);
    const auto added = log.Of(ModelMessages::ColumnsInserted);
    // The first of the two records comes from SetColumnCount, so the widening by the title is the
    // second.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[1].changed.m_nFirst, 2);
    EXPECT_EQ(added[1].changed.m_nCount, 2);
    EXPECT_EQ(added[1].changed.m_pModel, &model);
    UVariant title;
    model.GetHeaderData(title, 3, Horizontal, TextRole);
    EXPECT_STREQ(title.AsString(), "D");
    // The variant is filled beforehand to show that a request for the vertical header leaves it
    // alone instead of clearing it.
    UVariant other("kept");
    model.GetHeaderData(other, 3, Vertical, TextRole);
    EXPECT_STREQ(other.AsString(), "kept");
    EXPECT_FALSE(model.SetHeaderData(0, Vertical, UVariant("x"), TextRole));
}

TEST_F(TreeModelTest, RefusedCallsChangeNothing)
{
    UTreeModel model;
    model.SetColumnCount(2);
    ASSERT_TRUE(model.InsertRows(0, 2, UModelIndex(), true));
    // An index in column 1 names a valid cell, but rows can be inserted only under column 0, as
    // one of the cases below checks.
    const UModelIndex child1 = model.Index(1, 1, UModelIndex());
    // The log starts after the setup, whose insertion is published, so that it is empty when the
    // first case runs.
    ModelRecordLog log;
    // The limits are probed just outside: with 2 rows and 2 columns, position 2 would append, so
    // the cases use 3. Removing 2 rows from row 1 runs one past the end.
    struct Case
    {
        const char* name;
        std::function<bool()> call;
    } cases[] = {
        {"insert none", [&] { return model.InsertRows(0, 0, UModelIndex(), true); }},
        {"insert negative", [&] { return model.InsertRows(-1, 1, UModelIndex(), true); }},
        {"insert past end", [&] { return model.InsertRows(3, 1, UModelIndex(), true); }},
        {"insert under column 1", [&] { return model.InsertRows(0, 1, child1, true); }},
        {"remove none", [&] { return model.RemoveRows(0, 0, UModelIndex(), true); }},
        {"remove past end", [&] { return model.RemoveRows(1, 2, UModelIndex(), true); }},
        {"columns negative", [&] { return model.InsertColumns(-1, 1, UModelIndex()); }},
        {"columns past end", [&] { return model.InsertColumns(3, 1, UModelIndex()); }},
        {"set invalid", [&] { return model.SetData(UModelIndex(), UVariant("x"), TextRole, true); }},
        {"sort order 0", [&] { return model.Sort(0, UAbstractModel::NoSort); }},
        {"sort column past end", [&] { return model.Sort(2, UAbstractModel::Ascending); }},
        {"sort negative column", [&] { return model.Sort(-1, UAbstractModel::Ascending); }},
    };
    // The sizes and the log are checked after every case, not once at the end, so the trace names
    // the call that changed or published something.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(model.RowCount(UModelIndex()), 2);
        EXPECT_EQ(model.ColumnCount(UModelIndex()), 2);
        EXPECT_TRUE(log.m_Records.empty());
    }
    // An index of another model names no node here.
    UTreeModel other;
    other.SetColumnCount(1);
    ASSERT_TRUE(other.InsertRows(0, 1, UModelIndex(), false));
    // Row 0 and column 0 exist in both models, so the refusals below cannot come from a range
    // check; they rest on the index belonging to another model.
    const UModelIndex foreign = other.Index(0, 0, UModelIndex());
    EXPECT_FALSE(model.InsertRows(0, 1, foreign, true));
    EXPECT_FALSE(model.SetData(foreign, UVariant("x"), TextRole, true));
    // A foreign index counts no rows. Were it taken for the top level, the answer would be 2.
    EXPECT_EQ(model.RowCount(foreign), 0);
}

TEST_F(TreeModelTest, RemovalIsAnnouncedBeforeTheNodesGoAndAfter)
{
    UTreeModel model;
    model.SetColumnCount(3);
    ASSERT_TRUE(model.InsertRows(0, 4, UModelIndex(), false));
    // Both pointers are kept for comparing addresses. After the removal the nodes are gone and
    // must not be read through them.
    UTreeWidgetItem* doomed = model.ModelIndexToItem(model.Index(1, 0, UModelIndex()));
    UTreeWidgetItem* lastDoomed = model.ModelIndexToItem(model.Index(2, 0, UModelIndex()));
    // The start value of -1 cannot be a row count, so it shows if the probe was never called.
    int rowsWhenAnnounced = -1;
    std::string textWhenAnnounced;
    SetText(model, model.Index(1, 2, UModelIndex()), "still here");
    // The probe looks at the model in the middle of RemoveRows. It must find all 4 rows and the
    // text of a doomed cell, which a look after the call could not prove.
    DeliveryProbe probe(ModelMessages::IndexesDeleting, [&](UMessage* msg) {
        const auto* range = reinterpret_cast<const UItemSelectionRange*>(msg->LParam);
        rowsWhenAnnounced = model.RowCount(UModelIndex());
        textWhenAnnounced = TextAt(model, range->m_TopLeft.Row(), 2);
    });
    ModelRecordLog log;
    ASSERT_TRUE(model.RemoveRows(1, 2, UModelIndex(), true));
    EXPECT_EQ(rowsWhenAnnounced, 4);
    EXPECT_EQ(textWhenAnnounced, "still here");
    ASSERT_EQ(log.Messages(), (std::vector<int>{ModelMessages::IndexesDeleting, ModelMessages::RowsRemoved}));
    // The range runs from the first doomed row in column 0 to the last one in the last column,
    // here (1, 0) to (2, 2), and carries the nodes of those two rows.
    const UItemSelectionRange& range = log.m_Records[0].range;
    EXPECT_EQ(range.m_TopLeft.Row(), 1);
    EXPECT_EQ(range.m_TopLeft.Column(), 0);
    EXPECT_EQ(range.m_TopLeft.InternalData(), doomed);
    EXPECT_EQ(range.m_BottomRight.Row(), 2);
    EXPECT_EQ(range.m_BottomRight.Column(), 2);
    EXPECT_EQ(range.m_BottomRight.InternalData(), lastDoomed);
    EXPECT_EQ(log.m_Records[1].changed.m_nFirst, 1);
    EXPECT_EQ(log.m_Records[1].changed.m_nCount, 2);
    EXPECT_EQ(model.RowCount(UModelIndex()), 2);
}

TEST_F(TreeModelTest, SortOrdersRowsAndPublishesTheTable)
{
    UTreeModel model;
    model.SetColumnCount(1);
    ASSERT_TRUE(model.InsertRows(0, 3, UModelIndex(), false));
    const char* texts[] = {"b", "a", "c"};
    for (int r = 0; r < 3; ++r)
        SetText(model, model.Index(r, 0, UModelIndex()), texts[r]);
    ModelRecordLog log;
    ASSERT_TRUE(model.Sort(0, UAbstractModel::Ascending));
    EXPECT_EQ(TextAt(model, 0, 0) + TextAt(model, 1, 0) + TextAt(model, 2, 0), "abc");
    ASSERT_EQ(log.Messages(), (std::vector<int>{ModelMessages::ChildItemsSorted, ModelMessages::ColumnSorted}));
    // The table is read by old row: "b" goes from 0 to 1, "a" from 1 to 0, and "c" stays at 2. It
    // is not the list of old rows in their new order.
    EXPECT_EQ(log.m_Records[0].sorted.m_NewPositions, (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(log.m_Records[0].sorted.m_Parent.IsValid());
    EXPECT_EQ(log.m_Records[0].sorted.m_pModel, &model);
    // The closing record carries the sorted column and the address of the model, in place of a
    // pointer to a change record.
    EXPECT_EQ(log.m_Records[1].wParam, 0);
    EXPECT_EQ(log.m_Records[1].lParam, reinterpret_cast<long long>(&model));

    ASSERT_TRUE(model.Sort(0, UAbstractModel::Descending));
    EXPECT_EQ(TextAt(model, 0, 0) + TextAt(model, 1, 0) + TextAt(model, 2, 0), "cba");
}

TEST_F(TreeModelTest, SortKeepsRowsOfEqualValuesInTheirOrderAndTellsTheNewPositions)
{
    UTreeModel model;
    model.SetColumnCount(2);
    constexpr int kRows = 300;
    ASSERT_TRUE(model.InsertRows(0, kRows, UModelIndex(), false));
    std::mt19937 random(11);
    std::vector<int64_t> values;
    for (int r = 0; r < kRows; ++r)
    {
        // With 20 possible values in 300 rows, ties are certain, and the order among them is what
        // this test is about.
        values.push_back(static_cast<int64_t>(random() % 20));
        ASSERT_TRUE(model.SetData(model.Index(r, 0, UModelIndex()), UVariant(values.back()), TextRole, false));
        // The item data numbers the node by its first row and moves with it, so rows of equal
        // value can still be told apart.
        model.ModelIndexToItem(model.Index(r, 0, UModelIndex()))->SetItemData(r);
    }
    // The descending sort starts from the result of the ascending one. Its ties must keep that
    // order, so the positions are read again at the start of each round.
    for (UAbstractModel::SortOrder order : {UAbstractModel::Ascending, UAbstractModel::Descending})
    {
        // The rows' first positions, ties in the order they had.
        std::vector<int64_t> before(kRows);
        for (int r = 0; r < kRows; ++r)
            before[size_t(r)] = model.ModelIndexToItem(model.Index(r, 0, UModelIndex()))->GetItemData();
        // After the sort, entry k holds the old row that belongs in row k. The comparison goes
        // from the old row to the node number and from there to the value.
        std::vector<int> expected(kRows);
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int64_t x = values[size_t(before[size_t(a)])], y = values[size_t(before[size_t(b)])];
            // Descending swaps the operands instead of negating the result, so equal values
            // compare false both ways and the stable sort leaves them in order.
            return order == UAbstractModel::Ascending ? x < y : y < x;
        });
        ModelRecordLog log;
        ASSERT_TRUE(model.Sort(0, order));
        std::vector<int64_t> rows;
        for (int r = 0; r < kRows; ++r)
            rows.push_back(model.ModelIndexToItem(model.Index(r, 0, UModelIndex()))->GetItemData());
        std::vector<int64_t> expectedRows;
        std::vector<int> positions(kRows);
        for (int k = 0; k < kRows; ++k)
        {
            expectedRows.push_back(before[size_t(expected[size_t(k)])]);
            // Turns the order round into the published form, from old row to new row. An order of
            // {2, 0, 1} gives the positions {1, 2, 0}.
            positions[size_t(expected[size_t(k)])] = k;
        }
        EXPECT_EQ(rows, expectedRows) << "order " << order;
        ASSERT_FALSE(log.m_Records.empty());
        // There are no child rows here, so the first record is the table of the top level.
        EXPECT_EQ(log.m_Records[0].sorted.m_NewPositions, positions) << "order " << order;
    }
}

TEST_F(TreeModelTest, CompareDataRoleNamesTheComparedRole)
{
    UTreeModel model;
    model.SetColumnCount(1);
    ASSERT_TRUE(model.InsertRows(0, 3, UModelIndex(), false));
    // The texts would sort the other way round.
    const char* texts[] = {"a", "b", "c"};
    // Ascending by number the rows are 10, 20, 30, which are the texts "b", "c", "a". A sort by
    // text would give "abc".
    const int64_t values[] = {30, 10, 20};
    for (int r = 0; r < 3; ++r)
    {
        const UModelIndex cell = model.Index(r, 0, UModelIndex());
        SetText(model, cell, texts[r]);
        ASSERT_TRUE(model.SetData(cell, UVariant(values[r]), ValueRole, false));
        // The choice of role is itself a value of the cell, stored under CompareDataRole, and so
        // it is set on each of the three rows.
        UVariant named;
        named.SetCompareDataRole(ValueRole);
        ASSERT_TRUE(model.SetData(cell, named, CompareDataRole, false));
    }
    ASSERT_TRUE(model.Sort(0, UAbstractModel::Ascending));
    EXPECT_EQ(TextAt(model, 0, 0) + TextAt(model, 1, 0) + TextAt(model, 2, 0), "bca");
}

TEST_F(TreeModelTest, MixedKindsSortWithoutFaultOrReport)
{
    // Values of different kinds never order and near doubles neither: the
    // comparison is no strict weak order, which a quicksort reads past the
    // array with.
    UTreeModel model;
    model.SetColumnCount(1);
    constexpr int kRows = 1000;
    ASSERT_TRUE(model.InsertRows(0, kRows, UModelIndex(), false));
    std::mt19937 random(7);
    for (int r = 0; r < kRows; ++r)
    {
        const UModelIndex cell = model.Index(r, 0, UModelIndex());
        UVariant v;
        switch (random() % 4)
        {
        case 0: v.SetText(std::to_string(random() % 50).c_str()); break;
        case 1: v.SetValue(static_cast<int64_t>(random() % 50)); break;
        // The doubles are 1.0, 1.0000004 and 1.0000008, so that neighbours lie closer together
        // than the outer two.
        case 2: v.SetDouble(1.0 + static_cast<double>(random() % 3) * 0.0000004); break;
        default: break; // no value at all
        }
        model.ModelIndexToItem(cell)->SetItemData(r);
        // For the kind without a value nothing is stored, so that those cells are truly without
        // data during the sort.
        if (v.IsValid())
        {
            ASSERT_TRUE(model.SetData(cell, v, TextRole, false));
        }
    }
    // Assertions raised during the two sorts are counted instead of ending the test, and none is
    // expected. The first text is fetched only if there is one.
    ScopedAssertRecorder asserts;
    ModelRecordLog log;
    ASSERT_TRUE(model.Sort(0, UAbstractModel::Ascending));
    ASSERT_TRUE(model.Sort(0, UAbstractModel::Descending));
    EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reported()[0] : "");
    // Every row is still there, once.
    std::vector<int64_t> ids;
    // No particular order can be expected of mixed kinds, so the test checks that no row was lost
    // or doubled: the sorted numbers must run from 0 to 999 without a gap.
    for (int r = 0; r < kRows; ++r)
        ids.push_back(model.ModelIndexToItem(model.Index(r, 0, UModelIndex()))->GetItemData());
    std::sort(ids.begin(), ids.end());
    for (int r = 0; r < kRows; ++r)
        ASSERT_EQ(ids[static_cast<size_t>(r)], r);
    const auto tables = log.Of(ModelMessages::ChildItemsSorted);
    ASSERT_EQ(tables.size(), 2u);
    // The published table must be a permutation too. Sorted, a repeated or missing position would
    // show as a number that differs from its place.
    std::vector<int> positions = tables[0].sorted.m_NewPositions;
    std::sort(positions.begin(), positions.end());
    for (int r = 0; r < kRows; ++r)
        ASSERT_EQ(positions[static_cast<size_t>(r)], r);
}

TEST_F(TreeModelTest, ReleaseAllDataAndDestructionAreAnnounced)
{
    ModelRecordLog log;
    // The model is made on the heap so that the test can destroy it while the log is still
    // listening.
    auto* model = new UTreeModel;
    model->SetColumnCount(2);
    ASSERT_TRUE(model->InsertRows(0, 3, UModelIndex(), false));
    // The child rows make the release cover a deeper tree and not just top rows.
    ASSERT_TRUE(model->InsertRows(0, 2, model->Index(1, 0, UModelIndex()), false));
    log.Clear();
    model->ReleaseAllData();
    EXPECT_EQ(model->RowCount(UModelIndex()), 0);
    EXPECT_EQ(model->ColumnCount(UModelIndex()), 2);
    // The release is announced as a whole, without records for the removed rows, and the two
    // columns stay.
    ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::AllDataReleasing});
    EXPECT_EQ(log.m_Records[0].lParam, reinterpret_cast<long long>(model));
    log.Clear();
    // The row is inserted without publishing, so that the model is not empty when it is destroyed
    // and the log still holds the destruction alone.
    ASSERT_TRUE(model->InsertRows(0, 1, UModelIndex(), false));
    delete model;
    // Once, though both the tree model and its base announce the end.
    ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::ModelDestroying});
}

TEST_F(TreeModelTest, IndexesParentsAndNodes)
{
    UTreeModel model;
    model.SetColumnCount(2);
    ASSERT_TRUE(model.InsertRows(0, 2, UModelIndex(), false));
    const UModelIndex top = model.Index(1, 0, UModelIndex());
    ASSERT_TRUE(model.InsertRows(0, 3, top, false));
    // The child is taken in column 1 on purpose: its parent must still come back as the index in
    // column 0, which is what top is.
    const UModelIndex child = model.Index(2, 1, top);
    ASSERT_TRUE(child.IsValid());
    EXPECT_EQ(child.Parent(), top);
    EXPECT_FALSE(top.Parent().IsValid());
    EXPECT_TRUE(model.HasChild(top));
    EXPECT_FALSE(model.HasChild(child));
    // An invalid index stands for the top level in such questions, so here it has children.
    EXPECT_TRUE(model.HasChild(UModelIndex()));
    UTreeWidgetItem* node = model.ModelIndexToItem(child);
    // The way back from a node needs a column, since a node stands for a whole row. The root node
    // gives no valid index, just as a negative column or a null node does.
    EXPECT_EQ(model.Index(node, 1), child);
    EXPECT_FALSE(model.Index(node, -1).IsValid());
    EXPECT_FALSE(model.Index(model.GetRootItem(), 0).IsValid());
    EXPECT_FALSE(model.Index(nullptr, 0).IsValid());
    EXPECT_EQ(model.GetItemChildNum(model.ModelIndexToItem(top)), 3);
    EXPECT_EQ(model.GetItemChildNum(nullptr), 0);
    EXPECT_FALSE(model.GetRootIndex().IsValid());

    ModelRecordLog log;
    // The published form of SetData sends one record with the very index that was set.
    ASSERT_TRUE(model.SetData(child, UVariant("v"), TextRole, true));
    ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::DataChanged});
    EXPECT_EQ(log.m_Records[0].index, child);
}

TEST_F(TreeModelTest, NodesMoveInsteadOfBeingListedTwice)
{
    UTreeModel model;
    model.SetColumnCount(1);
    UTreeWidgetItem* root = model.GetRootItem();
    // A node made with a parent joins the end of its children at once and belongs to it, so the
    // test deletes just the one node that it takes out later.
    auto* a = new UTreeWidgetItem(root);
    auto* b = new UTreeWidgetItem(root);
    auto* c = new UTreeWidgetItem(root);
    EXPECT_EQ(a->GetModel(), &model);
    // The node is already a child of the root. It is taken from its old place first, so the order
    // a, b, c becomes c, a, b and the count stays 3.
    root->InsertChild(0, c);
    ASSERT_EQ(root->ChildSize(), 3);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(root->GetChild(2), b);
    // Moved under another node: it leaves its old parent.
    a->InsertChild(-1, b);
    EXPECT_EQ(root->ChildSize(), 2);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->IndexOfChild(b), 0);
    EXPECT_EQ(root->IndexOfChild(b), -1);
    EXPECT_EQ(root->GetChild(5), nullptr);

    // Under itself or its own subtree it would own itself.
    ScopedAssertRecorder asserts;
    // At this point b is a child of a, so the first call would close a loop and the second would
    // make a its own parent. Both are refused with one assertion apiece and leave the tree as it
    // was.
    b->InsertChild(0, a);
    a->InsertChild(0, a);
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(a->Parent(), root);
    EXPECT_EQ(b->ChildSize(), 0);

    // Taken out, a node is the caller's to delete.
    root->RemoveChild(c);
    EXPECT_EQ(root->ChildSize(), 1);
    EXPECT_EQ(c->Parent(), nullptr);
    delete c;
    // The leak and double-free checks see the rest go with the model.
}

TEST_F(TreeModelTest, NodeValuesAndColumns)
{
    UTreeModel model;
    model.SetColumnCount(3);
    // This node stands alone: it has a model but no parent, so it is not part of the tree and ends
    // with the test body.
    UTreeWidgetItem node(&model, nullptr);
    node.SetData(1, TextRole, UVariant("one"));
    node.SetData(1, TextRole, UVariant("uno"));
    node.SetData(1, ValueRole, UVariant(static_cast<int64_t>(1)));
    // The count is the highest column written plus one, so a value in column 1 makes 2 even though
    // column 0 is empty. Setting a role again replaces the value.
    EXPECT_EQ(node.GetColumn(), 2);
    UVariant out;
    node.Data(1, out, TextRole);
    EXPECT_STREQ(out.AsString(), "uno");
    // A read outside the columns leaves the target as it was, so a caller sees its own earlier
    // value and has to start with an invalid variant to notice.
    UVariant untouched("x");
    node.Data(7, untouched, TextRole);
    node.Data(-1, untouched, TextRole);
    EXPECT_STREQ(untouched.AsString(), "x");
    node.SetData(-1, TextRole, UVariant("never"));
    // Two columns put in before column 1 move its value to column 3 and raise the count from 2 to
    // 4. The write to column -1 has left no trace in that count.
    node.InsertColumn(1, 2);
    EXPECT_EQ(node.GetColumn(), 4);
    UVariant moved;
    node.Data(3, moved, TextRole);
    EXPECT_STREQ(moved.AsString(), "uno");
    // Deleting an existing column lowers the count from 4 to 3; the call for column 9, which does
    // not exist, changes nothing.
    node.DeleteColumn(1);
    node.DeleteColumn(9);
    EXPECT_EQ(node.GetColumn(), 3);
    // The value needs more than 32 bits and would come back as 0 if it were cut to that width on
    // the way.
    node.SetItemData(int64_t{1} << 40);
    EXPECT_EQ(node.GetItemData(), int64_t{1} << 40);
    // A value set on the header node beyond its columns widens the model.
    model.GetHeaderItem()->SetData(4, TextRole, UVariant("E"));
    EXPECT_EQ(model.ColumnCount(UModelIndex()), 5);
}

namespace
{
// The plain model the tree model is checked against: rows of cells by
// column, each row with its own child rows.
struct RefRow
{
    // The rows made by the test are numbered from 1, so 0 remains for the root and for a row that
    // was not yet given a number.
    int64_t id = 0;
    // A column without an entry is a cell without a value, which is different from a cell holding
    // a text. The comparison depends on this.
    std::map<int, std::string> cells;
    std::vector<RefRow> kids;
};

struct RefModel
{
    RefRow root;
    std::map<int, std::string> titles;
    int columns = 0;

    static void ShiftColumns(std::map<int, std::string>& cells, int first, int count)
    {
        // A second map is filled because a shifted key may meet one that has not moved yet.
        // Columns 0, 1, 2 with 2 inserted at 1 become 0, 3, 4.
        std::map<int, std::string> moved;
        for (const auto& [c, text] : cells)
            moved[c >= first ? c + count : c] = text;
        cells.swap(moved);
    }
    static void DropColumns(std::map<int, std::string>& cells, int from)
    {
        // Removes the entries from the given column on. With a larger column count nothing
        // matches, so the call can be made when the model grows as well.
        cells.erase(cells.lower_bound(from), cells.end());
    }
    static void ForEachRow(RefRow& row, const std::function<void(RefRow&)>& call)
    {
        // Visits the rows below the given one but not that row itself. The function may change
        // cells but not the child lists, which are being walked.
        for (RefRow& kid : row.kids)
        {
            call(kid);
            ForEachRow(kid, call);
        }
    }
    static void SortRows(RefRow& row, int column, bool ascending)
    {
        std::stable_sort(row.kids.begin(), row.kids.end(), [&](const RefRow& a, const RefRow& b) {
            // Reading with at() throws for a missing cell, so every row needs a value in the
            // column before the sort. Ties stay in order in both directions.
            return ascending ? a.cells.at(column) < b.cells.at(column) : b.cells.at(column) < a.cells.at(column);
        });
        for (RefRow& kid : row.kids)
            SortRows(kid, column, ascending);
    }
};

// A place where rows can be inserted: a node of depth 0 (the root) to 2.
struct Place
{
    UModelIndex index;
    // Points into the child list of another reference row. A change to that list or to one further
    // up can move the row, so places are used for one step and then collected again.
    RefRow* row;
};

void CollectPlaces(UTreeModel& model, const UModelIndex& parent, RefRow& row, int depth, std::vector<Place>& out)
{
    // The node is put out before its children are looked at, so the list always holds at least the
    // root and a random choice from it is possible.
    out.push_back({parent, &row});
    // Without columns no row has an index to insert under.
    if (depth == 2 || model.ColumnCount(UModelIndex()) == 0)
        return;
    // Row r of the model is paired with child r of the reference, which is right only as long as
    // both agree; the comparison at the end of each step sees to that.
    for (int r = 0; r < static_cast<int>(row.kids.size()); ++r)
        CollectPlaces(model, model.Index(r, 0, parent), row.kids[static_cast<size_t>(r)], depth + 1, out);
}

void ExpectSame(UTreeModel& model, const UModelIndex& parent, const RefRow& row, int columns)
{
    ASSERT_EQ(model.RowCount(parent), static_cast<int>(row.kids.size()));
    for (int r = 0; r < static_cast<int>(row.kids.size()); ++r)
    {
        const RefRow& kid = row.kids[static_cast<size_t>(r)];
        const UModelIndex first = model.Index(r, 0, parent);
        // Without columns there is no valid index to go further with, so only the number of top
        // rows is compared.
        if (columns == 0)
            continue;
        ASSERT_TRUE(first.IsValid());
        // The number identifies the node itself. With so few different texts, two swapped rows
        // could otherwise look the same.
        ASSERT_EQ(model.ModelIndexToItem(first)->GetItemData(), kid.id);
        for (int c = 0; c < columns; ++c)
        {
            const auto at = kid.cells.find(c);
            ASSERT_EQ(TextAt(model, r, c, parent), at == kid.cells.end() ? "<none>" : at->second)
                << "row " << r << " column " << c;
        }
        // A fatal failure further down ends just that call, and this loop goes on. The test asks
        // for fatal failures after the outermost call.
        ExpectSame(model, first, kid, columns);
    }
}

// Each node's children before a sort, by item data.
void SnapshotChildren(UTreeWidgetItem* node, std::map<const UTreeWidgetItem*, std::vector<int64_t>>& out)
{
    // The entry is made even for a node without children, and the count of expected records relies
    // on those empty lists. References into a map stay valid while the recursion adds more
    // entries.
    std::vector<int64_t>& ids = out[node];
    for (int i = 0; i < node->ChildSize(); ++i)
    {
        ids.push_back(node->GetChild(i)->GetItemData());
        SnapshotChildren(node->GetChild(i), out);
    }
}
} // namespace

// Each step makes one random change to the tree model and the same one to the plain model, checks
// the records published for it and then compares the two as a whole.
TEST_F(TreeModelTest, RandomChangesMatchAPlainModel)
{
    for (unsigned seed : {11u, 12u, 13u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Five different letters are few enough for ties to be common when sorting.
        const auto text = [&] { return std::string(1, static_cast<char>('a' + pick(5))); };
        UTreeModel model;
        RefModel ref;
        ModelRecordLog log;
        int64_t nextId = 1;
        for (int step = 0; step < 300; ++step)
        {
            SCOPED_TRACE(step);
            // The places are collected anew because the last step may have moved rows on both
            // sides, which leaves old indexes and pointers wrong.
            std::vector<Place> places;
            CollectPlaces(model, UModelIndex(), ref.root, 0, places);
            const Place place = places[static_cast<size_t>(pick(static_cast<int>(places.size())))];
            const int rows = static_cast<int>(place.row->kids.size());
            // Whatever the log holds afterwards was published by this step alone.
            log.Clear();
            switch (pick(7))
            {
            case 0: // rows inserted, each with values in every column
            {
                // The upper limit is the row count itself, so appending at the end is tried too.
                const int row = pick(rows + 1), count = 1 + pick(3);
                ASSERT_TRUE(model.InsertRows(row, count, place.index, true));
                ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::RowsInserted});
                EXPECT_EQ(log.m_Records[0].changed.m_nFirst, row);
                EXPECT_EQ(log.m_Records[0].changed.m_nCount, count);
                EXPECT_EQ(log.m_Records[0].changed.m_Parent, place.index);
                place.row->kids.insert(place.row->kids.begin() + row, static_cast<size_t>(count), RefRow());
                for (int i = 0; i < count; ++i)
                {
                    RefRow& made = place.row->kids[static_cast<size_t>(row + i)];
                    made.id = nextId++;
                    // The top level has no valid index, so its node is fetched separately. Going
                    // through the nodes also numbers the new rows while the model has no columns,
                    // when no index for them exists.
                    UTreeWidgetItem* node = model.GetRootItem();
                    if (place.index.IsValid())
                        node = model.ModelIndexToItem(place.index);
                    node->GetChild(row + i)->SetItemData(made.id);
                    for (int c = 0; c < ref.columns; ++c)
                    {
                        made.cells[c] = text();
                        SetText(model, model.Index(row + i, c, place.index), made.cells[c].c_str());
                    }
                }
                break;
            }
            case 1: // rows removed
            {
                if (rows == 0)
                    break;
                const int row = pick(rows), count = 1 + pick(rows - row);
                UTreeWidgetItem* parentNode =
                    place.index.IsValid() ? model.ModelIndexToItem(place.index) : model.GetRootItem();
                // The addresses are noted before the call, since the record must carry them and
                // the nodes are gone once it returns.
                void* first = parentNode->GetChild(row);
                void* last = parentNode->GetChild(row + count - 1);
                ASSERT_TRUE(model.RemoveRows(row, count, place.index, true));
                ASSERT_EQ(log.Messages(),
                          (std::vector<int>{ModelMessages::IndexesDeleting, ModelMessages::RowsRemoved}));
                const UItemSelectionRange& range = log.m_Records[0].range;
                EXPECT_EQ(range.m_TopLeft.Row(), row);
                EXPECT_EQ(range.m_TopLeft.InternalData(), first);
                // The bottom right corner lies in the last column, so without columns it is
                // invalid. The top left still names the row and its node, and is checked in both
                // cases.
                if (ref.columns > 0)
                {
                    EXPECT_EQ(range.m_BottomRight.Row(), row + count - 1);
                    EXPECT_EQ(range.m_BottomRight.Column(), ref.columns - 1);
                    EXPECT_EQ(range.m_BottomRight.InternalData(), last);
                }
                else
                    EXPECT_FALSE(range.m_BottomRight.IsValid());
                EXPECT_EQ(log.m_Records[1].changed.m_nFirst, row);
                EXPECT_EQ(log.m_Records[1].changed.m_nCount, count);
                EXPECT_EQ(log.m_Records[1].changed.m_Parent, place.index);
                place.row->kids.erase(place.row->kids.begin() + row, place.row->kids.begin() + row + count);
                break;
            }
            case 2: // columns inserted
            {
                const int first = pick(ref.columns + 1), count = 1 + pick(2);
                ASSERT_TRUE(model.InsertColumns(first, count, UModelIndex()));
                ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::ColumnsInserted});
                EXPECT_EQ(log.m_Records[0].changed.m_nFirst, first);
                EXPECT_EQ(log.m_Records[0].changed.m_nCount, count);
                RefModel::ShiftColumns(ref.titles, first, count);
                // Inserted columns get a title entry at once, whereas the cells of the rows get no
                // entry and stay without a value.
                for (int c = first; c < first + count; ++c)
                    ref.titles[c] = "";
                RefModel::ForEachRow(ref.root, [&](RefRow& r) { RefModel::ShiftColumns(r.cells, first, count); });
                ref.columns += count;
                break;
            }
            case 3: // column count set, smaller or larger
            {
                const int count = pick(6), old = ref.columns;
                model.SetColumnCount(count);
                if (count == old)
                    EXPECT_TRUE(log.m_Records.empty());
                else
                {
                    ASSERT_EQ(log.m_Records.size(), 1u);
                    const auto& r = log.m_Records[0];
                    EXPECT_EQ(r.message, count > old ? ModelMessages::ColumnsInserted : ModelMessages::ColumnsRemoved);
                    // The smaller count is the first column affected in both directions: from 5 to
                    // 2 columns are removed from 2 on, 3 of them, and from 2 to 5 they are
                    // inserted there.
                    EXPECT_EQ(r.changed.m_nFirst, std::min(count, old));
                    EXPECT_EQ(r.changed.m_nCount, std::abs(count - old));
                    EXPECT_FALSE(r.changed.m_Parent.IsValid());
                    EXPECT_EQ(r.changed.m_pModel, &model);
                }
                // This cuts the surplus when the count falls. When it grows nothing is added, so
                // columns made this way have no title, unlike those made by InsertColumns.
                RefModel::DropColumns(ref.titles, count);
                RefModel::ForEachRow(ref.root, [&](RefRow& r) { RefModel::DropColumns(r.cells, count); });
                ref.columns = count;
                break;
            }
            case 4: // a value set
            {
                if (rows == 0 || ref.columns == 0)
                    break;
                const int row = pick(rows), column = pick(ref.columns);
                const std::string value = text();
                const UModelIndex cell = model.Index(row, column, place.index);
                ASSERT_TRUE(model.SetData(cell, UVariant(value.c_str()), TextRole, true));
                ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::DataChanged});
                EXPECT_EQ(log.m_Records[0].index, cell);
                place.row->kids[static_cast<size_t>(row)].cells[column] = value;
                break;
            }
            case 5: // a title set, perhaps beyond the columns
            {
                // The section may lie up to one past the next free column. With 3 columns and
                // section 4, two columns are inserted from 3 on, and column 3 gets no title.
                const int section = pick(ref.columns + 2), old = ref.columns;
                const std::string title = "T" + text();
                ASSERT_TRUE(model.SetHeaderData(section, Horizontal, UVariant(title.c_str()), TextRole));
                if (section >= old)
                {
                    ASSERT_EQ(log.Messages(), std::vector<int>{ModelMessages::ColumnsInserted});
                    EXPECT_EQ(log.m_Records[0].changed.m_nFirst, old);
                    EXPECT_EQ(log.m_Records[0].changed.m_nCount, section + 1 - old);
                    ref.columns = section + 1;
                }
                ref.titles[section] = title;
                break;
            }
            default: // a sort, every row given a value in the column first
            {
                if (ref.columns == 0)
                    break;
                const int column = pick(ref.columns);
                const bool ascending = pick(2) == 0;
                // The plain sort throws on a missing cell, so gaps are filled on both sides first.
                // The lambda is held in a std::function because it calls itself for the child
                // rows.
                std::function<void(const UModelIndex&, RefRow&)> fill = [&](const UModelIndex& parent, RefRow& row) {
                    for (int r = 0; r < static_cast<int>(row.kids.size()); ++r)
                    {
                        RefRow& kid = row.kids[static_cast<size_t>(r)];
                        if (kid.cells.count(column) == 0)
                        {
                            kid.cells[column] = text();
                            SetText(model, model.Index(r, column, parent), kid.cells[column].c_str());
                        }
                        fill(model.Index(r, 0, parent), kid);
                    }
                };
                fill(UModelIndex(), ref.root);
                // The snapshot is keyed by node address, which the sort does not change, and is
                // taken after the filling and before the sort.
                std::map<const UTreeWidgetItem*, std::vector<int64_t>> before;
                SnapshotChildren(model.GetRootItem(), before);
                log.Clear();
                ASSERT_TRUE(model.Sort(column, ascending ? UAbstractModel::Ascending : UAbstractModel::Descending));
                RefModel::SortRows(ref.root, column, ascending);
                ASSERT_FALSE(log.m_Records.empty());
                EXPECT_EQ(log.m_Records.back().message, ModelMessages::ColumnSorted);
                EXPECT_EQ(log.m_Records.back().wParam, column);
                // The last record is the column's and was checked above; those before it are one
                // table per sorted child list.
                for (size_t i = 0; i + 1 < log.m_Records.size(); ++i)
                {
                    const auto& r = log.m_Records[i];
                    ASSERT_EQ(r.message, ModelMessages::ChildItemsSorted);
                    UTreeWidgetItem* node =
                        r.sorted.m_Parent.IsValid() ? model.ModelIndexToItem(r.sorted.m_Parent) : model.GetRootItem();
                    const std::vector<int64_t>& old = before.at(node);
                    const std::vector<int>& table = r.sorted.m_NewPositions;
                    ASSERT_EQ(table.size(), old.size());
                    // A sorted copy must read 0, 1, 2 and so on. This is checked first because the
                    // entries are used as child numbers right after.
                    std::vector<int> seen(table);
                    std::sort(seen.begin(), seen.end());
                    for (size_t j = 0; j < seen.size(); ++j)
                        ASSERT_EQ(seen[j], static_cast<int>(j)) << "no permutation";
                    // The child that was at j must now be found at table[j], identified by its
                    // number and not by its text.
                    for (size_t j = 0; j < old.size(); ++j)
                        EXPECT_EQ(node->GetChild(table[j])->GetItemData(), old[j]);
                    // The rows end in order.
                    for (int k = 1; k < node->ChildSize(); ++k)
                    {
                        UVariant a, b;
                        node->GetChild(k - 1)->Data(column, a, TextRole);
                        node->GetChild(k)->Data(column, b, TextRole);
                        // Asks that no row belongs before its predecessor, which lets equal
                        // neighbours pass.
                        EXPECT_FALSE(ascending ? b < a : a < b);
                    }
                }
                // One table is due for each node with children, plus the closing record. Two top
                // rows, one of them with a single child, make 4 nodes of which 2 are childless: 4
                // - 2 + 1 = 3 records.
                EXPECT_EQ(log.m_Records.size(), before.size() - std::count_if(before.begin(), before.end(),
                                                                               [](const auto& e) {
                                                                                   return e.second.empty();
                                                                               }) + 1);
                break;
            }
            }
            // The whole state is compared after every step, including those that had nothing to
            // do, so a difference is caught in the step that caused it.
            ASSERT_EQ(model.ColumnCount(UModelIndex()), ref.columns);
            for (int c = 0; c < ref.columns; ++c)
            {
                UVariant title;
                model.GetHeaderData(title, c, Horizontal, TextRole);
                const auto at = ref.titles.find(c);
                ASSERT_EQ(title.IsValid() ? std::string(title.AsString()) : "<none>",
                          at == ref.titles.end() ? "<none>" : at->second)
                    << "title " << c;
            }
            ExpectSame(model, UModelIndex(), ref.root, ref.columns);
            // The assertions in the helpers end only the helpers. Without this check the test
            // would go on with two models that no longer match.
            if (HasFatalFailure())
                return;
        }
    }
}

// The views compare parents with SameParent: it answers as comparing the
// two Parent indexes would, for every pair of indexes of three levels, of
// other columns, of a subtree taken out of the tree, of another model and
// invalid ones.
TEST_F(TreeModelTest, SameParentAnswersAsComparingTheParents)
{
    UTreeModel model;
    model.SetColumnCount(2);
    ASSERT_TRUE(model.InsertRows(0, 3, UModelIndex(), false));
    // The list starts with an invalid index, so that it is paired with every other one as well as
    // with itself.
    std::vector<UModelIndex> indexes{UModelIndex()};
    for (int a = 0; a < 3; ++a)
    {
        const UModelIndex top = model.Index(a, 0, UModelIndex());
        indexes.push_back(top);
        indexes.push_back(model.Index(a, 1, UModelIndex()));
        ASSERT_TRUE(model.InsertRows(0, 2, top, false));
        for (int b = 0; b < 2; ++b)
        {
            const UModelIndex middle = model.Index(b, 0, top);
            indexes.push_back(middle);
            indexes.push_back(model.Index(b, 1, top));
            ASSERT_TRUE(model.InsertRows(0, 2, middle, false));
            // One grandchild per pair of rows is enough, and it is taken from row 1 so that its
            // row differs from that of the hand-made indexes below.
            indexes.push_back(model.Index(1, 0, middle));
        }
    }
    // A node taken out with its child: the child's parent has no parent.
    UTreeWidgetItem* root = model.GetRootItem();
    UTreeWidgetItem* out = root->GetChild(2);
    // The indexes collected for this subtree stay in the list. They may be used because
    // RemoveChild does not delete the node.
    root->RemoveChild(out);
    // A detached node cannot be reached by row from the root, so its indexes are put together by
    // hand from the node pointers.
    indexes.push_back(UModelIndex(0, 0, &model, out->GetChild(0)));
    indexes.push_back(UModelIndex(0, 0, &model, out));
    UTreeModel other;
    other.SetColumnCount(1);
    ASSERT_TRUE(other.InsertRows(0, 1, UModelIndex(), false));
    ASSERT_TRUE(other.InsertRows(0, 1, other.Index(0, 0, UModelIndex()), false));
    // An index one level down in another model, so that its parent is a valid index that still
    // must not equal a parent in the first model.
    indexes.push_back(other.Index(0, 0, other.Index(0, 0, UModelIndex())));

    int same = 0;
    for (const UModelIndex& a : indexes)
        for (const UModelIndex& b : indexes)
        {
            // The slower way, making both parent indexes and comparing them, is the reference for
            // the answer.
            const bool expected = model.Parent(a) == model.Parent(b);
            same += expected ? 1 : 0;
            EXPECT_EQ(model.SameParent(a, b), expected) << a.Row() << "," << a.Column() << " / " << b.Row() << ","
                                                        << b.Column();
        }
    // Both answers occur, and not only for an index and itself.
    EXPECT_GT(same, static_cast<int>(indexes.size()));
    EXPECT_LT(same, static_cast<int>(indexes.size() * indexes.size()));
    // The node was taken out and so belongs to the test. It is deleted after the loops because
    // several indexes in the list still point into its subtree.
    delete out;
}
