// Sorting a list by a column: integer cells against Python's order, check
// boxes, the header's alternation, and columns of mixed cell classes and
// rows without cells, which must sort without leaving the rows.

#include "UCheckBoxListCell.h"
#include "UDateListCell.h"
#include "UIntListCell.h"
#include "UViewHeader.h"

#include "FileTestSupport.h"
#include "ListViewTestSupport.h"
#include "RunProgram.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <numeric>
#include <random>
#include <set>
#include <sstream>

namespace
{
// Values travel as texts, with "-" for an integer cell that has no value: IntView turns texts into
// rows, and CellValues turns the rows back into texts in their current order, so a sorted view
// compares directly with a list of strings.
class ListViewSortTest : public ListViewTest
{
protected:
    // A view of one column whose rows hold integer cells.
    UListView* IntView(const std::vector<std::string>& values)
    {
        UListView* view = MakeView();
        const short widths[] = {100};
        view->SetCellsWidth(1, widths);
        for (const std::string& v : values)
        {
            auto* row = new UListItem(0, nullptr);
            auto* cell = new UIntListCell(row);
            if (v != "-")
                cell->SetValue(std::stoi(v));
            view->InsertItem(row, -1);
        }
        return view;
    }
    static std::vector<std::string> CellValues(UListView* view)
    {
        std::vector<std::string> out;
        for (int i = 0; i < view->GetCount(); ++i)
        {
            // The cast is unchecked and relies on the rows coming from IntView, where the first
            // cell is a UIntListCell.
            auto* cell = static_cast<UIntListCell*>(view->GetItem(i)->GetCell(0));
            out.push_back(cell->HasValue() ? std::to_string(cell->GetValue()) : "-");
        }
        return out;
    }
};

// A text cell of a class of its own: a column holding one is sorted through
// the cells' comparison, not by the texts taken out of plain text cells.
class OwnClassTextCell : public UListCell
{
public:
    using UListCell::UListCell;
};
} // namespace

TEST_F(ListViewSortTest, IntegerCellsInPythonsOrder)
{
    std::mt19937 random(104);
    std::uniform_int_distribution<int> value(-500, 500);
    std::vector<std::string> values;
    // Each 37th value from index 0 on is left empty, 28 of the 1000, so the sort also has to place
    // cells without a value.
    for (int i = 0; i < 1000; ++i)
        values.push_back(i % 37 == 0 ? "-" : std::to_string(value(random)));
    const std::string input = std::string(TEST_BINARY_DIR) + "/sort_values.txt";
    {
        // The inner block closes the stream before the script runs. Otherwise the end of the data
        // could still sit in the buffer and the script would read a short file.
        std::ofstream out(input);
        for (const std::string& v : values)
            out << v << "\n";
    }
    const std::string script = std::string(TEST_DATA_DIR) + "/listview/sort_oracle.py";
    for (int order : {1, -1})
    {
        std::string output;
        std::vector<std::string> args = {"/usr/bin/python3", script, input};
        if (order == -1)
            args.push_back("--descending");
        ASSERT_EQ(RunProgram(args, output), 0);
        std::vector<std::string> expected;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            expected.push_back(line);
        UListView* view = IntView(values);
        view->SortList(0, order);
        // Equal integers give equal texts, so this comparison cannot show how ties are ordered.
        EXPECT_EQ(CellValues(view), expected) << "order " << order;
        EXPECT_EQ(view->GetSortOrder(), order);
        delete view;
    }
}

TEST_F(ListViewSortTest, CheckBoxesUncheckedFirst)
{
    UListView* view = MakeView();
    const short widths[] = {100, 60};
    view->SetCellsWidth(2, widths);
    const bool checks[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i)
    {
        auto* row = new UListItem(0, nullptr);
        new UCheckBoxListCell(row, checks[i], ("c" + std::to_string(i)).c_str());
        new UListCell(row);
        view->InsertItem(row, -1);
    }
    // Ascending order takes unchecked as less than checked, so the three false rows come first.
    // The labels are not looked at, which leaves the order within each group open.
    view->SortList(0, 1);
    std::vector<bool> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(static_cast<UCheckBoxListCell*>(view->GetCell(0, i))->GetChecked());
    EXPECT_EQ(order, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(ListViewSortTest, TheHeaderAlternatesOneOrderForAllColumns)
{
    UListView* view = MakeView();
    const short widths[] = {80, 80};
    char a[] = "A", b[] = "B";
    char* titles[] = {a, b};
    EXPECT_EQ(view->OnHeaderClicked(0, 0, 0), 0) << "no header yet";
    view->CreateHeader(2, widths, titles);
    ASSERT_NE(view->GetHeader(), nullptr);
    EXPECT_EQ(view->GetTopHeaderHeight(), kHead);
    // Clicks that sort nothing answer 0 and do not use up a turn: the first click with rows in the
    // list still gives 1.
    EXPECT_EQ(view->OnHeaderClicked(0, 0, 0), 0) << "no rows";
    for (const char* t : {"b", "c", "a"})
    {
        const char* texts[] = {t, "x"};
        view->InsertItem(new UListItem(2, texts), -1);
    }
    EXPECT_EQ(view->OnHeaderClicked(0, 0, 0), 1);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"a", "b", "c"}));
    // The clicks on columns 0, 1, 0, 0 answer 1, -1, 1, -1. An order kept for each column would
    // give 1 for this first click on column 1.
    EXPECT_EQ(view->OnHeaderClicked(1, 0, 0), -1) << "another column goes on alternating";
    EXPECT_EQ(view->GetSortColumn(), 1);
    EXPECT_EQ(view->OnHeaderClicked(0, 0, 0), 1);
    EXPECT_EQ(view->OnHeaderClicked(0, 0, 0), -1);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"c", "b", "a"}));
    // Refused columns are reported and change nothing.
    ScopedAssertRecorder asserts;
    // With two columns, 0 and 1 are accepted. Both calls ask for order 1, so the -1 read
    // afterwards shows that a refused sort does not store its order.
    view->SortList(2, 1);
    view->SortList(-1, 1);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(view->GetSortOrder(), -1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"cell<num", "cell>=0"}));
}

TEST_F(ListViewSortTest, EmptyListKeepsItsOrder)
{
    UListView* view = MakeView();
    // With no rows the requested -1 is not stored, and the order stays at 0.
    view->SortList(0, -1);
    EXPECT_EQ(view->GetSortOrder(), 0);
}

TEST_F(ListViewSortTest, MixedCellClassesAndRowsWithoutCellsStayInsideTheList)
{
    // Under ASan: a quick sort's unguarded loops walk off the array on a
    // comparison that is no strict weak order.
    std::mt19937 random(7);
    for (int order : {1, -1})
    {
        UListView* view = MakeView();
        const short widths[] = {100};
        view->SetCellsWidth(1, widths);
        std::set<UListItem*> rows;
        std::vector<UListItem*> cellless;
        for (int i = 0; i < 600; ++i)
        {
            auto* row = new UListItem(0, nullptr);
            // The value ranges are small, so ties are common within a class: 50 integers, 5 dates
            // and 30 texts. About a fifth of the rows get no cell at all.
            switch (random() % 5)
            {
            case 0: new UCheckBoxListCell(row, random() % 2 == 0, "t"); break;
            case 1: (new UIntListCell(row))->SetValue(static_cast<int>(random() % 50)); break;
            case 2: (new UDateListCell(row, 0))->SetDate(2020 + static_cast<int>(random() % 5), 1, 1); break;
            case 3: (new UListCell(row))->SetText(std::to_string(random() % 30).c_str()); break;
            default:
                row->SetText("own");
                cellless.push_back(row);
                break;
            }
            rows.insert(row);
            view->InsertItem(row, -1);
        }
        view->SortList(0, order);
        std::set<UListItem*> after;
        for (int i = 0; i < view->GetCount(); ++i)
            after.insert(view->GetItem(i));
        // The sort may only rearrange the rows. With the count unchanged, a row written twice has
        // displaced another, whose pointer is then missing from the set.
        EXPECT_EQ(after, rows) << "every row once";
        if (order == 1)
        {
            // Rows without the column's cell come first.
            for (size_t i = 0; i < cellless.size(); ++i)
                EXPECT_EQ(view->GetItem(static_cast<int>(i))->GetCellNum(), 0) << i;
        }
        else
        {
            // Descending puts the rows without cells last, so they are counted back from the end:
            // 120 of them among 600 rows would fill indexes 599 down to 480.
            for (size_t i = 0; i < cellless.size(); ++i)
                EXPECT_EQ(view->GetItem(view->GetCount() - 1 - static_cast<int>(i))->GetCellNum(), 0) << i;
        }
        delete view;
    }
}

TEST_F(ListViewSortTest, PlainTextCellsSortByTheirTextsWithoutCaseAndKeepTiesInOrder)
{
    std::mt19937 random(31);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i)
    {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 3);
        // The six characters fold to A, B, C and the underscore, which allows 4 + 16 + 64 = 84
        // different texts of one to three characters. 400 rows are therefore bound to hold ties.
        for (int k = 0; k < length; ++k)
            text.push_back("aAbBc_"[random() % 6]);
        texts.push_back(text);
    }
    // The direction of the folding matters for the underscore: in ASCII it lies after C but before
    // c, so folding to lower case would put it ahead of the letters. The cast to unsigned char
    // keeps toupper defined for negative values.
    const auto upper = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    for (int order : {1, -1})
    {
        // The rows by index, ties in insertion order.
        std::vector<int> expected(texts.size());
        std::iota(expected.begin(), expected.end(), 0);
        // Descending swaps the operands instead of reversing the ascending result, so ties stay in
        // insertion order both ways. A reversal would turn them round.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return order == 1 ? upper(texts[size_t(a)]) < upper(texts[size_t(b)])
                              : upper(texts[size_t(b)]) < upper(texts[size_t(a)]);
        });
        // All plain cells, and the same rows with one cell of its own class.
        for (bool ownClass : {false, true})
        {
            UListView* view = MakeView();
            const short widths[] = {100, 60};
            view->SetCellsWidth(2, widths);
            for (size_t i = 0; i < texts.size(); ++i)
            {
                auto* row = new UListItem(0, nullptr);
                // One cell of another class, in row 200 of 400, is enough to take the whole column
                // off the plain text path. Both paths must give the same order.
                UListCell* cell = ownClass && i == texts.size() / 2 ? new OwnClassTextCell(row) : new UListCell(row);
                cell->SetText(texts[i].c_str());
                (new UListCell(row))->SetText(std::to_string(i).c_str());
                view->InsertItem(row, -1);
            }
            view->SortList(0, order);
            // Column 1 holds the insertion index of the row, which tells apart rows whose texts
            // are equal.
            std::vector<int> rows;
            for (int r = 0; r < view->GetCount(); ++r)
                rows.push_back(std::stoi(view->GetCell(1, r)->GetText()));
            EXPECT_EQ(rows, expected) << "order " << order << (ownClass ? ", one cell of its own class" : "");
            delete view;
        }
    }
}
