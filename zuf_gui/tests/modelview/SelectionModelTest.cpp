// The selection model: commands of flag bits, the published changes and
// keeping the list in step with the model's inserts, deletions and sorts.

#include "UChildItemSortedInfo.h"
#include "UChildrenChangedInfo.h"
#include "UItemSelectionModel.h"
#include "UTreeModel.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"

#include "ModelRecordLog.h"
#include "ScopedMainTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Sel = UItemSelectionModel;

// The main task is declared before the model, so it is constructed first and destroyed last, and
// the model lives wholly within it. The tests rely on the fixed shape of six top rows by three
// columns, for instance when they expect six cells from a widened column.
class SelectionModelTest : public ::testing::Test
{
protected:
    SelectionModelTest()
    {
        m_Model.SetColumnCount(3);
        // The last argument keeps the insertion unpublished. The rows have no values, as these
        // tests look at positions and nodes and not at texts.
        m_Model.InsertRows(0, 6, UModelIndex(), false);
    }
    // The index is looked up anew on each call, so after an insertion or removal the same numbers
    // can name another node. Tests that follow one node keep its pointer instead.
    UModelIndex At(int row, int column, const UModelIndex& parent = UModelIndex())
    {
        return m_Model.Index(row, column, parent);
    }

    ScopedMainTask m_MainTask;
    UTreeModel m_Model;
};

// Hands the model's changes to a selection model as a view does.
class SelectionForwarder : public UObject
{
public:
    // The handler tells the messages apart by elimination, so a further subscription here needs
    // its own branch there. The selection is held by reference and must outlive this object; the
    // tests declare it first for that reason.
    explicit SelectionForwarder(UItemSelectionModel& selection) : m_Selection(selection)
    {
        SubscribeMessage(ModelMessages::IndexesDeleting);
        SubscribeMessage(ModelMessages::RowsInserted);
        SubscribeMessage(ModelMessages::ChildItemsSorted);
    }
    ~SelectionForwarder() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        // The deletion is taken from the announcement that precedes it, while the doomed nodes can
        // still be read. After the removal the selected indexes under them would hold pointers to
        // freed nodes.
        if (msg->Message == ModelMessages::IndexesDeleting)
            m_Selection.OnIndexesDeleting(reinterpret_cast<const UItemSelectionRange*>(msg->LParam));
        else if (msg->Message == ModelMessages::RowsInserted)
            m_Selection.AdjustOnRowsInserted(reinterpret_cast<const UChildrenChangedInfo*>(msg->LParam));
        else
        {
            // The last subscribed id lands here without a check. In the table passed on, entry i
            // is the new row of the child that was in row i.
            const auto* info = reinterpret_cast<const UChildItemSortedInfo*>(msg->LParam);
            m_Selection.AdjustOnChildItemsSorted(info, info->m_NewPositions);
        }
    }

private:
    UItemSelectionModel& m_Selection;
};
} // namespace

TEST_F(SelectionModelTest, CommandsAndWhatTheyReport)
{
    UItemSelectionModel selection(nullptr, &m_Model);
    ModelRecordLog log;
    const UModelIndex a = At(0, 0), b = At(1, 0);

    // Selecting a cell twice lists it once, yet the second command still publishes a change naming
    // that cell. The record count of 2 pins this down.
    selection.Select(a, Sel::SelectFlag);
    selection.Select(a, Sel::SelectFlag);
    ASSERT_EQ(selection.SelectedList(), std::vector<UModelIndex>{a});
    auto changes = log.Of(ModelMessages::SelectionChanged);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].affected, std::vector<UModelIndex>{a});
    EXPECT_EQ(changes[1].selectionModel, &m_Model);

    log.Clear();
    // One command gives one record, and its cells are those selected before followed by those
    // selected now: a leaves, b comes, and both are named so that a view can repaint both.
    selection.Select(b, Sel::ClearAndSelect);
    EXPECT_EQ(selection.SelectedList(), std::vector<UModelIndex>{b});
    ASSERT_EQ(log.m_Records.size(), 1u);
    EXPECT_EQ(log.m_Records[0].affected, (std::vector<UModelIndex>{a, b}));

    // The list keeps the order of selection. It goes from {b} to {b, a}, the first toggle leaves
    // {a}, and the second appends b, which gives {a, b} and not the earlier order.
    selection.Select(a, Sel::SelectFlag);
    selection.Select(b, Sel::ToggleFlag);
    EXPECT_EQ(selection.SelectedList(), std::vector<UModelIndex>{a});
    selection.Select(b, Sel::ToggleFlag);
    EXPECT_EQ(selection.SelectedList(), (std::vector<UModelIndex>{a, b}));

    log.Clear();
    // The record names b as well, though b stays selected: the report covers the whole list from
    // before the command, not just the difference.
    selection.Select(a, Sel::DeselectFlag);
    EXPECT_EQ(selection.SelectedList(), std::vector<UModelIndex>{b});
    ASSERT_EQ(log.m_Records.size(), 1u);
    EXPECT_EQ(log.m_Records[0].affected, (std::vector<UModelIndex>{a, b}));

    // Flags 0: nothing at all.
    log.Clear();
    selection.Select(a, Sel::NoUpdate);
    EXPECT_TRUE(log.m_Records.empty());
    EXPECT_EQ(selection.SelectedList(), std::vector<UModelIndex>{b});

    // An invalid range with the clear flag still reports the old cells.
    selection.Select(UModelIndex(), Sel::ClearFlag);
    EXPECT_FALSE(selection.HasSelection());
    ASSERT_EQ(log.m_Records.size(), 1u);
    EXPECT_EQ(log.m_Records[0].affected, std::vector<UModelIndex>{b});
}

TEST_F(SelectionModelTest, RowsAndColumnsWidenTheRange)
{
    UItemSelectionModel selection(nullptr, &m_Model);
    // The row flag stretches the single cell (2, 1) over the three columns of its row, listed from
    // the left.
    selection.Select(At(2, 1), Sel::SelectFlag | Sel::RowsFlag);
    EXPECT_EQ(selection.SelectedList(), (std::vector<UModelIndex>{At(2, 0), At(2, 1), At(2, 2)}));
    selection.Select(At(1, 2), Sel::ClearAndSelect | Sel::ColumnsFlag);
    std::vector<UModelIndex> column;
    for (int r = 0; r < 6; ++r)
        column.push_back(At(r, 2));
    EXPECT_EQ(selection.SelectedList(), column);
    // Both: the column rule stands.
    selection.Select(At(0, 0), Sel::ClearAndSelect | Sel::ColumnsFlag | Sel::RowsFlag);
    // The count tells the rules apart: a column has 6 cells here, a row 3, and both widenings
    // together would give 18.
    EXPECT_EQ(selection.SelectedList().size(), 6u);
    // A range of cells, column by column.
    selection.Select(UItemSelectionRange{At(1, 0), At(2, 1)}, Sel::ClearAndSelect);
    EXPECT_EQ(selection.SelectedList(), (std::vector<UModelIndex>{At(1, 0), At(2, 0), At(1, 1), At(2, 1)}));
}

TEST_F(SelectionModelTest, WithoutModelCommandsWorkSilently)
{
    // The commands still get indexes of a real model; what is null is the selection's own model.
    // The list works as usual, and even Clear(true) publishes nothing.
    UItemSelectionModel selection(nullptr, nullptr);
    ModelRecordLog log;
    selection.Select(At(0, 0), Sel::SelectFlag);
    EXPECT_TRUE(selection.HasSelection());
    selection.Clear(true);
    EXPECT_FALSE(selection.HasSelection());
    EXPECT_TRUE(log.m_Records.empty());
}

TEST_F(SelectionModelTest, IsSelectedNeedsTheSameModel)
{
    // The second model has the same shape, so its index (1, 1) agrees in row and column with the
    // selected one and differs in model and node alone.
    UTreeModel other;
    other.SetColumnCount(3);
    other.InsertRows(0, 6, UModelIndex(), false);
    UItemSelectionModel selection(nullptr, &m_Model);
    selection.Select(At(1, 1), Sel::SelectFlag);
    EXPECT_TRUE(selection.IsSelected(At(1, 1)));
    EXPECT_FALSE(selection.IsSelected(other.Index(1, 1, UModelIndex())));
    EXPECT_FALSE(selection.IsSelected(At(1, 0)));

    ModelRecordLog log;
    // The argument decides whether the clearing is published. The cell is then selected again so
    // that the same clearing can be seen with its report.
    selection.Clear(false);
    EXPECT_TRUE(log.m_Records.empty());
    selection.Select(At(1, 1), Sel::SelectFlag);
    log.Clear();
    selection.Clear(true);
    ASSERT_EQ(log.m_Records.size(), 1u);
    EXPECT_EQ(log.m_Records[0].affected, std::vector<UModelIndex>{At(1, 1)});
    log.Clear();
    selection.Clear(true); // empty: nothing to say
    EXPECT_TRUE(log.m_Records.empty());

    selection.Select(At(2, 2), Sel::SelectFlag);
    selection.SetCurrentIndex(At(2, 2));
    // Reset goes further than Clear: besides the list it drops the current index and the model
    // pointer, so it comes last in this test.
    selection.Reset();
    EXPECT_FALSE(selection.HasSelection());
    EXPECT_FALSE(selection.CurrentIndex().IsValid());
    EXPECT_EQ(selection.GetModel(), nullptr);
}

TEST_F(SelectionModelTest, DeletedRowsLeaveAndLaterRowsMoveUp)
{
    UItemSelectionModel selection(nullptr, &m_Model);
    SelectionForwarder forward(selection);
    const UModelIndex top = At(5, 0);
    m_Model.InsertRows(0, 2, top, false);
    // The node pointer identifies the row while its number changes from 4 to 2 and later to 5. The
    // expected indexes are built by hand from the row, column, model and this node.
    UTreeWidgetItem* four = m_Model.ModelIndexToItem(At(4, 0));
    selection.Select(At(4, 0), Sel::SelectFlag);
    selection.Select(At(1, 0), Sel::SelectFlag);
    selection.Select(At(1, 0, top), Sel::SelectFlag);
    // Rows 1 and 2 go. The selected row 1 leaves the list, row 4 becomes row 2, and the former row
    // 5 becomes row 3 with its children still attached.
    ASSERT_TRUE(m_Model.RemoveRows(1, 2, UModelIndex(), true));
    // The child row is under another parent and keeps its row.
    ASSERT_EQ(selection.SelectedList().size(), 2u);
    EXPECT_EQ(selection.SelectedList()[0], UModelIndex(2, 0, &m_Model, four));
    EXPECT_EQ(selection.SelectedList()[1].Row(), 1);

    // Rows below the deleted ones go too: the list never names a freed node.
    selection.Select(At(0, 1, At(3, 0)), Sel::SelectFlag);
    // Row 3 is now the parent of both selected child cells, so removing it takes the list from
    // three entries to one.
    ASSERT_TRUE(m_Model.RemoveRows(3, 1, UModelIndex(), true));
    ASSERT_EQ(selection.SelectedList().size(), 1u);
    EXPECT_EQ(selection.SelectedList()[0], UModelIndex(2, 0, &m_Model, four));

    // Inserted rows push the later selected ones down.
    ASSERT_TRUE(m_Model.InsertRows(0, 3, UModelIndex(), true));
    EXPECT_EQ(selection.SelectedList()[0], UModelIndex(5, 0, &m_Model, four));
}

namespace
{
// Collects the addresses below a node but not the node itself, so the root is never among them.
// The set lets a listed address be checked without being dereferenced.
void LiveNodes(UTreeWidgetItem* node, std::set<const void*>& out)
{
    for (int i = 0; i < node->ChildSize(); ++i)
    {
        out.insert(node->GetChild(i));
        LiveNodes(node->GetChild(i), out);
    }
}

// Every node of the tree with its index in column 0, depth first.
void AllIndexes(UTreeModel& model, const UModelIndex& parent, int depth, std::vector<std::pair<UModelIndex, int>>& out)
{
    // A parent is put out before its children. The indexes hold row numbers, so the list is good
    // until rows are next inserted, removed or sorted, and the test builds it again in each step.
    for (int r = 0; r < model.RowCount(parent); ++r)
    {
        const UModelIndex index = model.Index(r, 0, parent);
        out.emplace_back(index, depth);
        AllIndexes(model, index, depth + 1, out);
    }
}

// Climbs the parent links, and a node counts as part of its own subtree. It reads the nodes, so it
// has to be asked before they are deleted.
bool InSubtree(const UTreeWidgetItem* node, const UTreeWidgetItem* top)
{
    for (; node != nullptr; node = node->Parent())
        if (node == top)
            return true;
    return false;
}
} // namespace

// A set of node and column pairs is kept beside the selection model. Addresses serve as keys
// because insertions, removals elsewhere and sorts change a node's row but not its address.
TEST_F(SelectionModelTest, RandomChangesKeepTheSelectedNodes)
{
    for (unsigned seed : {21u, 22u, 23u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1, and 0 for an empty range without drawing a number. With the fixed
        // seeds a failing step can be reached again.
        const auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
        UTreeModel model;
        model.SetColumnCount(2);
        UItemSelectionModel selection(nullptr, &model);
        SelectionForwarder forward(selection);
        // The selected cells by node and column.
        std::set<std::pair<const void*, int>> expected;
        model.InsertRows(0, 5, UModelIndex(), true);
        for (int step = 0; step < 400; ++step)
        {
            SCOPED_TRACE(step);
            std::vector<std::pair<UModelIndex, int>> nodes;
            AllIndexes(model, UModelIndex(), 0, nodes);
            const int n = static_cast<int>(nodes.size());
            // An empty tree, or one draw in three, gives the top level; otherwise a random node is
            // the parent. The test of n comes first so that an empty list is not indexed.
            const UModelIndex parent = n > 0 && pick(3) != 0 ? nodes[static_cast<size_t>(pick(n))].first : UModelIndex();
            switch (pick(6))
            {
            case 0:
            case 1: // select, deselect or toggle a cell
            {
                if (n == 0)
                    break;
                const UModelIndex node = nodes[static_cast<size_t>(pick(n))].first;
                const UModelIndex cell = model.Index(node.Row(), pick(2), node.Parent());
                const std::pair<const void*, int> key(cell.InternalData(), cell.Column());
                // The shift gives 2, 4 or 8, a single command bit. Whatever is neither select nor
                // deselect is handled as the toggle below.
                const int flags = 1 << (1 + pick(3));
                selection.Select(cell, flags);
                if (flags == Sel::SelectFlag)
                    expected.insert(key);
                else if (flags == Sel::DeselectFlag)
                    expected.erase(key);
                else if (!expected.erase(key))
                    expected.insert(key);
                break;
            }
            case 2: // rows inserted, not below the third level
            {
                int depth = 0;
                // The count includes the parent itself: 0 for the top level, 3 for a node of the
                // third level, which gets no children.
                for (UModelIndex up = parent; up.IsValid(); up = up.Parent())
                    ++depth;
                if (depth >= 3)
                    break;
                model.InsertRows(pick(model.RowCount(parent) + 1), 1 + pick(3), parent, true);
                break;
            }
            case 3:
            case 4: // rows removed with their subtrees
            {
                const int rows = model.RowCount(parent);
                if (rows == 0)
                    break;
                // The count stays within the rows that are left: with 5 rows and row 4 it is 1,
                // with row 1 it is 1 to 3.
                const int row = pick(rows), count = 1 + pick(std::min(rows - row, 3));
                std::vector<const UTreeWidgetItem*> doomed;
                for (int r = row; r < row + count; ++r)
                    doomed.push_back(model.ModelIndexToItem(model.Index(r, 0, parent)));
                // This has to precede the removal, since the walk reads parent links of nodes that
                // are about to be freed. A selected cell is dropped if its node is a doomed row or
                // lies below one.
                for (auto it = expected.begin(); it != expected.end();)
                {
                    const auto* node = static_cast<const UTreeWidgetItem*>(it->first);
                    bool gone = false;
                    for (const UTreeWidgetItem* top : doomed)
                        gone = gone || InSubtree(node, top);
                    it = gone ? expected.erase(it) : std::next(it);
                }
                model.RemoveRows(row, count, parent, true);
                break;
            }
            default: // a sort by a column of random texts
            {
                for (const auto& [index, depth] : nodes)
                {
                    (void)depth;
                    // Four letters over many rows make ties frequent. Setting values moves no
                    // rows, so the indexes collected above stay right through the loop.
                    const std::string text(1, static_cast<char>('a' + pick(4)));
                    model.SetData(model.Index(index.Row(), 1, index.Parent()), UVariant(text.c_str()), TextRole,
                                  false);
                }
                // The expected set is left as it is, because a sort moves nodes without making or
                // deleting them.
                model.Sort(1, pick(2) == 0 ? UAbstractModel::Ascending : UAbstractModel::Descending);
                break;
            }
            }
            std::set<const void*> live;
            LiveNodes(model.GetRootItem(), live);
            std::set<std::pair<const void*, int>> listed;
            for (const UModelIndex& index : selection.SelectedList())
            {
                // The address must be found among the live ones before the next lines use it as a
                // node; the assertion leaves the test otherwise.
                ASSERT_TRUE(live.count(index.InternalData())) << "a freed node is listed";
                // Positions recomputed from the model.
                const auto* node = static_cast<const UTreeWidgetItem*>(index.InternalData());
                // The index is made again from the node, which finds its present row. A listed
                // index whose row was not adjusted differs here even though its node is right.
                ASSERT_EQ(index, model.Index(node, index.Column()));
                ASSERT_TRUE(listed.insert({index.InternalData(), index.Column()}).second) << "listed twice";
            }
            ASSERT_EQ(listed, expected);
        }
    }
}
