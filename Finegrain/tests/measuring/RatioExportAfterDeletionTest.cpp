// The exported sheet of the vessel-density ratios after measurements were
// deleted and drawn anew, as a hand does it in the window the program
// builds: "VD Ratio-Fix", "VD Ratio-Shell" and "VD Ratio-Free" each drawn,
// then taken off by "Del.All", cut short by "Del.Current" while the next one
// is being drawn, or kept, and then drawn again elsewhere. The sheet,
// exported through the window's own button, lists exactly what the table
// lists: the same measurements on the same channels with the same values,
// "--" where the table lists no value, and each ratio the ratio of the
// densities on its own line, never one worked out against a region drawn
// earlier (a deleted one included).

#include "QaHandSupport.h"

#include <QRegularExpression>

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace {
using namespace qa_ruler_test;

enum class RatioDeletion { All, Current, None };

struct RatioDeletionCase {
    const char* name;
    const char* tool;
    RatioDeletion deletion;
};

// A region as the hand draws it, in plane pixels: its first axis clicked at
// both ends about the centre, then the end of half its second axis.
struct DrawnRegion {
    QPointF centre;
    double halfA, halfB;
};

// One row of the table: its name and the text of its value.
struct ListedRow {
    QString name, value;
};

struct RatioExportAfterDeletion : HandQaExam, ::testing::WithParamInterface<RatioDeletionCase> {
    int ExamScale() const override { return 4; }
    bool Free() const { return std::string(GetParam().tool) == "VD Ratio-Free"; }

    // On the wide vessel and beside the narrow one, and a second pair a
    // little apart from them, so that no two regions hold the same
    // density. Every region and its 2 mm shell lie inside the image.
    DrawnRegion Wide(int k) const
    {
        return k == 0 ? DrawnRegion{P(22, 12), 3.0, 2.0} : DrawnRegion{P(21, 12), 2.5, 2.0};
    }
    DrawnRegion Narrow(int k) const
    {
        return k == 0 ? DrawnRegion{P(9, 11), 2.5, 2.0} : DrawnRegion{P(9, 12), 2.0, 1.5};
    }
    QPointF P(double x, double y) const { return QPointF(x * ExamScale(), y * ExamScale()); }

    // The first axis of the region: the pointer jumps to its first end
    // and moves slowly to the second.
    void FirstAxis(const DrawnRegion& r)
    {
        const double s = ExamScale();
        hand->PlaceAt(On(r.centre - QPointF(r.halfA * s, 0)), HandMouse::Pace::Jump);
        hand->PlaceAt(On(r.centre + QPointF(r.halfA * s, 0)), HandMouse::Pace::Slow);
    }
    void Draw(const DrawnRegion& r)
    {
        FirstAxis(r);
        hand->PlaceAt(On(r.centre - QPointF(0, r.halfB * ExamScale())), HandMouse::Pace::Slow);
    }
    bool RowsListed(int rows) { return PumpUntil([&] { return table->rowCount() == rows; }, 10000); }

    // The `k`-th measurement of the case's tool drawn whole, until the
    // table lists its six rows: one region (the package adds the inner one
    // or the shell), or the two regions of a free ratio.
    void Measure(int k)
    {
        const int rows = table->rowCount();
        ASSERT_NE(Press(GetParam().tool), nullptr);
        if (Free()) {
            Draw(k == 0 ? Wide(0) : Narrow(1));
            ASSERT_TRUE(RowsListed(rows + 2)) << TableText(*table);
            Draw(k == 0 ? Narrow(0) : Wide(1));
        } else {
            Draw(k == 0 ? Wide(0) : Narrow(1));
        }
        ASSERT_TRUE(RowsListed(rows + 6)) << TableText(*table);
        // The last values follow the rows from the GUI thread's queue.
        ASSERT_TRUE(PumpUntil([&] { return !table->data(table->index(rows + 5, 2)).toString().isEmpty(); }, 3000))
            << TableText(*table);
    }

    // The second measurement begun and cut short by "Del.Current": the
    // first region of a free ratio finished, or the first axis of the
    // region drawn; its rulers go, and the table lists the first
    // measurement alone.
    void BeginAndDeleteCurrent()
    {
        const int rows = table->rowCount();
        const std::size_t rulers = UMeasView::GetRulerList().size();
        ASSERT_NE(Press(GetParam().tool), nullptr);
        if (Free()) {
            Draw(Narrow(1));
            ASSERT_TRUE(RowsListed(rows + 2)) << TableText(*table);
        } else {
            FirstAxis(Narrow(1));
        }
        ASSERT_GT(UMeasView::GetRulerList().size(), rulers);
        ClickOn(ButtonOf(qaPanel->GetFuncPanel(), "Del.Current"));
        ASSERT_TRUE(PumpUntil([&] { return UMeasView::GetRulerList().size() == rulers; }, 3000))
            << UMeasView::GetRulerList().size();
        ASSERT_TRUE(RowsListed(rows)) << TableText(*table);
    }

    // The table's rows by the channel whose number heads their group.
    std::map<int, std::vector<ListedRow>> ListedByChannel() const
    {
        std::map<int, std::vector<ListedRow>> listed;
        int channel = -1;
        for (int row = 0; row < table->rowCount(); ++row) {
            bool number = false;
            const int heading = table->data(table->index(row, 0)).toString().toInt(&number);
            channel = number ? heading : channel;
            listed[channel].push_back(
                {table->data(table->index(row, 1)).toString(), table->data(table->index(row, 2)).toString()});
        }
        return listed;
    }

    // The sheet's block of the tool: its header's columns and its lines, by
    // channel, in the order written.
    static std::vector<QStringList> Block(const std::string& sheet, const std::string& title, QStringList& names)
    {
        std::istringstream lines(sheet);
        std::string line;
        while (std::getline(lines, line) && QString::fromStdString(line).trimmed() != QString::fromStdString(title)) {
        }
        std::vector<QStringList> block;
        if (!std::getline(lines, line))
            return block;
        names = QString::fromStdString(line).trimmed().split(',');
        while (std::getline(lines, line) && !QString::fromStdString(line).trimmed().isEmpty())
            block.push_back(QString::fromStdString(line).trimmed().split(','));
        return block;
    }
};

// The number a value cell starts with ("86%", "6.98mm²", "0.95").
double LeadingNumber(const QString& cell)
{
    const QRegularExpressionMatch number = QRegularExpression("^-?[0-9]+(\\.[0-9]+)?").match(cell);
    return number.hasMatch() ? number.captured(0).toDouble() : std::nan("");
}

TEST_P(RatioExportAfterDeletion, TheSheetListsWhatTheTableListsAfterDeletionAndRedrawing)
{
    const RatioDeletionCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenAt(QSize(1920, 986)));
    ASSERT_NO_FATAL_FAILURE(Measure(0));
    const std::size_t kept = c.deletion == RatioDeletion::All ? 1 : 2;
    if (c.deletion == RatioDeletion::All) {
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    } else if (c.deletion == RatioDeletion::Current) {
        ASSERT_NO_FATAL_FAILURE(BeginAndDeleteCurrent());
    }
    ASSERT_NO_FATAL_FAILURE(Measure(1));
    ASSERT_EQ(FinishedEllipses().size(), kept * (Free() ? 2 : 1));

    const std::map<int, std::vector<ListedRow>> listed = ListedByChannel();
    ASSERT_EQ(listed.size(), kept) << TableText(*table);
    const std::string sheet = ExportedSheet();
    QStringList names;
    const std::vector<QStringList> block = Block(sheet, c.tool, names);
    ASSERT_EQ(names.size(), 7) << sheet;
    ASSERT_EQ(block.size(), listed.size()) << sheet << "\n" << TableText(*table);
    auto channel = listed.begin();
    for (const QStringList& line : block) {
        SCOPED_TRACE(line.join(",").toStdString());
        ASSERT_EQ(line.size(), names.size()) << sheet;
        EXPECT_EQ(line[0].toInt(), channel->first) << sheet;
        // Each column as the table lists it: the k-th row named as the
        // column, its unit aside (the two areas of a nested ratio share a
        // name), within the table's rounding; "--" where no row lists it.
        std::map<QString, int> seen;
        for (int column = 1; column < names.size(); ++column) {
            const QString& header = names[column];
            int nth = seen[header]++;
            const ListedRow* row = nullptr;
            for (const ListedRow& each : channel->second)
                if ((header == each.name || header.startsWith(each.name + "(")) && nth-- == 0)
                    row = &each;
            if (row == nullptr) {
                EXPECT_EQ(line[column].toStdString(), "--")
                    << header.toStdString() << "\n" << sheet << "\n" << TableText(*table);
                continue;
            }
            EXPECT_NEAR(line[column].toDouble(), LeadingNumber(row->value), 0.0051)
                << header.toStdString() << "\n" << sheet << "\n" << TableText(*table);
        }
        // The two ratios are those of the line's own densities.
        const double first = line[1].toDouble(), second = line[3].toDouble();
        ASSERT_GT(first, 0.0) << sheet;
        ASSERT_GT(second, 0.0) << sheet;
        EXPECT_NEAR(line[5].toDouble(), first / second, 1e-3 * first / second) << sheet;
        EXPECT_NEAR(line[6].toDouble(), second / first, 1e-3 * second / first) << sheet;
        ++channel;
    }
}

const RatioDeletionCase kRatioDeletionCases[] = {
    {"FixAfterDelAll", "VD Ratio-Fix", RatioDeletion::All},
    {"FixAfterDelCurrent", "VD Ratio-Fix", RatioDeletion::Current},
    {"FixBesideTheFirst", "VD Ratio-Fix", RatioDeletion::None},
    {"ShellAfterDelAll", "VD Ratio-Shell", RatioDeletion::All},
    {"ShellAfterDelCurrent", "VD Ratio-Shell", RatioDeletion::Current},
    {"ShellBesideTheFirst", "VD Ratio-Shell", RatioDeletion::None},
    {"FreeAfterDelAll", "VD Ratio-Free", RatioDeletion::All},
    {"FreeAfterDelCurrent", "VD Ratio-Free", RatioDeletion::Current},
    {"FreeBesideTheFirst", "VD Ratio-Free", RatioDeletion::None},
};

void PrintTo(const RatioDeletionCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string RatioCaseName(const ::testing::TestParamInfo<RatioDeletionCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tools, RatioExportAfterDeletion, ::testing::ValuesIn(kRatioDeletionCases), RatioCaseName);
} // namespace
