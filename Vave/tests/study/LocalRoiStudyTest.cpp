#include "StudyTestSupport.h"

#include "ScopedAssertRecorder.h"
#include "UDataTree.h"
#include "UFile.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "ZuzudadoDOParamImgType.h"

#include <QColor>

#include <cstring>
#include <set>

using vave_study_test::OpenedLoop;
using vave_study_test::StudyProtocolTest;
using vave_study_test::RecordingObserver;

namespace
{
constexpr unsigned short kLocalRawWrite = 0x302;
constexpr unsigned short kLocalRawRead = 0;

// The pixels of a picture drawn with '#' (row y of the picture is y, column
// x is x).
std::set<std::pair<int, int>> Drawn(const std::vector<std::string>& rows)
{
    std::set<std::pair<int, int>> pixels;
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                pixels.emplace(int(x), int(y));
    return pixels;
}

std::set<std::pair<int, int>> PixelsOf(const std::vector<UPoint>& points)
{
    std::set<std::pair<int, int>> pixels;
    for (const UPoint& p : points)
        pixels.emplace(p.GetX(), p.GetY());
    return pixels;
}
} // namespace

TEST(LocalRoiStudyColours, ByIndex)
{
    struct Case
    {
        int32_t index;
        QColor colour;
    };
    for (const Case& c : {Case{0, Qt::white}, Case{13, Qt::white}, Case{-1, Qt::white}, Case{12, QColor("#7C40FF")},
                          Case{1, QColor("#6EFCAB")}, Case{7, QColor("#F955CF")}})
        EXPECT_EQ(UVaveLocalROIStudy::GetRoiColor(c.index), c.colour) << c.index;
}

// The ring between a region and its shell, against pictures drawn by hand:
// a shell larger than the region keeps the shell's pixels outside the
// region's outline (its right and bottom edges count as inside), a smaller
// one takes its inside out of the region.
TEST_F(StudyProtocolTest, ShellRings)
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    exam->CreateGlobalStudy(0, QRect(0, 0, 12, 12), 0, 1);
    struct Case
    {
        const char* name;
        QRectF rect, shell;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {"no shell", QRectF(2, 2, 3, 2), QRectF(), {"", "", "  ###", "  ###"}},
        {"larger shell", QRectF(2, 2, 3, 3), QRectF(1, 1, 5, 5), {"", " #####", " #", " #", " #", " #"}},
        {"smaller shell", QRectF(1, 1, 5, 5), QRectF(2, 2, 2, 2),
         {"", " #####", " #   #", " #   #", " #   #", " #####"}},
    };
    for (const Case& c : cases)
    {
        UVaveLocalROIStudy study(exam, c.rect, c.shell, 0, 1, 2);
        study.ComputeRoiPoints();
        EXPECT_EQ(PixelsOf(study.GetRoiPoints()), Drawn(c.picture)) << c.name;
        EXPECT_EQ(study.GetRoiPoints().size(), Drawn(c.picture).size()) << c.name << ": a pixel twice";
    }
}

// Only the pixels inside the global region count, whatever its shape; with
// no global region there are none.
TEST_F(StudyProtocolTest, ClippedToTheGlobalRegion)
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    UVaveLocalROIStudy study(exam, QRectF(0, 0, 11, 11), 0, 1);
    study.ComputeRoiPoints();
    EXPECT_TRUE(study.GetRoiPoints().empty());

    exam->CreateGlobalStudy(0, QRect(3, 2, 4, 5), 0, 1);
    study.ComputeRoiPoints();
    EXPECT_EQ(PixelsOf(study.GetRoiPoints()),
              Drawn({"", "", "   ####", "   ####", "   ####", "   ####", "   ####"}));

    // An ellipse of radius 5 about (5, 5): everything within 4.5 of the
    // centre is in, nothing beyond 5.5.
    exam->CreateGlobalStudy(0, QRect(0, 0, 10, 10), 1, 1);
    study.ComputeRoiPoints();
    const auto ellipse = PixelsOf(study.GetRoiPoints());
    for (int y = 0; y <= 11; ++y)
        for (int x = 0; x <= 11; ++x)
        {
            const double d = std::hypot(x - 5.0, y - 5.0);
            if (d <= 4.5)
            {
                EXPECT_TRUE(ellipse.count({x, y})) << x << "," << y;
            }
            if (d > 5.5)
            {
                EXPECT_FALSE(ellipse.count({x, y})) << x << "," << y;
            }
        }

    // A triangle, odd-even.
    exam->CreateGlobalStudy(0, QRect(0, 0, 10, 10), QPolygon(QVector<QPoint>{{0, 0}, {10, 0}, {0, 10}}), 1);
    study.ComputeRoiPoints();
    const auto triangle = PixelsOf(study.GetRoiPoints());
    for (const auto& [x, y] : triangle)
    {
        EXPECT_LE(x + y, 10) << x << "," << y;
    }
    EXPECT_TRUE(triangle.count({1, 1}));
    EXPECT_TRUE(triangle.count({7, 2}));
    EXPECT_FALSE(triangle.count({6, 6}));
}

// Areas by hand with pixels of 0.1: a trace's is the area its outline (the
// pixels its points lie on, as kept) encloses, each lobe of one that
// crosses itself counted.
TEST(LocalRoiStudyArea, OfEachShape)
{
    OpenedLoop exam("two");
    ASSERT_FLOAT_EQ(float(exam->GetAbsoluteRegionList()[0].PhysicalDeltaX), 0.1F);
    struct Case
    {
        const char* name;
        int32_t type;
        QRectF rect;
        QPolygonF polygon;
        float area;
    };
    const double p = 0.1F;
    const Case cases[] = {
        {"rectangle 4 x 3", 0, QRectF(5, 5, 4, 3), {}, 0.3F * 0.4F},
        {"rectangle of negative width", 0, QRectF(5, 5, -4, 3), {}, 0.3F * 0.4F},
        {"ellipse 10 x 10", 1, QRectF(0, 0, 10, 10), {}, 3.1415925F / 4},
        // The drawn fill held 13 pixels (2 and its ends on each of 3 rows
        // and the flat edges' 2 + 2) and listed 0.1 for this 0.06.
        {"trace of 2 x 3", 2, {}, QPolygonF(QVector<QPointF>{{0, 0}, {2, 0}, {2, 3}, {0, 3}}), float(6 * p * p)},
        {"trace of 3 x 3", 2, {}, QPolygonF(QVector<QPointF>{{0, 0}, {3, 0}, {3, 3}, {0, 3}}), float(9 * p * p)},
        {"closed trace", 2, {}, QPolygonF(QVector<QPointF>{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}}),
         float(9 * p * p)},
        {"coordinates on their pixels", 2, {}, QPolygonF(QVector<QPointF>{{0.9, 0}, {2.7, 0.5}, {2.2, 3.9}, {0, 3}}),
         float(6 * p * p)},
        // Two triangles of 2 crossing at (2, 1), gone round opposite ways.
        {"a bow-tie", 2, {}, QPolygonF(QVector<QPointF>{{0, 0}, {4, 2}, {4, 0}, {0, 2}}), float(4 * p * p)},
        {"a trace of two points", 2, {}, QPolygonF(QVector<QPointF>{{0, 0}, {4, 2}}), 0.0F},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<UVaveLocalROIStudy> study =
            c.type == 2 ? std::make_unique<UVaveLocalROIStudy>(exam.Get(), c.polygon, 1)
                        : std::make_unique<UVaveLocalROIStudy>(exam.Get(), c.rect, c.type, 1);
        EXPECT_FLOAT_EQ(study->ComputeArea(), c.area) << c.name;
    }
}

// With no frames to read the region's curve fails: no curve, every
// parameter 0 but the area; 19 was never stored.
TEST_F(StudyProtocolTest, FailedFitGivesNoCurveAndZeroParameters)
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    exam->CreateGlobalStudy(0, QRect(0, 0, 20, 20), 0, 1);
    UVaveLocalROIStudy* study = exam->AddLocalStudy(QRectF(2, 2, 5, 5), 0, 3);
    ASSERT_NE(study, nullptr);
    RecordingObserver observer;
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    EXPECT_TRUE(Tick());
    EXPECT_EQ(observer.calls, 1);
    EXPECT_TRUE(study->IsCalculated());
    int32_t length = -1;
    study->GetTIC(length);
    EXPECT_EQ(length, 0);
    study->GetFittedTIC(length);
    EXPECT_EQ(length, 0);
    const std::vector<int32_t> stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 20, 21};
    for (int32_t type : stored)
    {
        EXPECT_EQ(study->GetParamValues().count(type), 1u) << type;
        EXPECT_EQ(study->GetParamValue(type), 0.0F) << type;
    }
    EXPECT_EQ(study->GetParamValues().count(18), 1u);
    EXPECT_EQ(study->GetParamValues().size(), stored.size() + 1);
    EXPECT_EQ(study->GetParamValue(PARAM_IMG_TIC), 0.0F);
    EXPECT_EQ(study->GetParamValues().count(PARAM_IMG_TIC), 0u);

    // Calculated already: the next calculation only completes the progress.
    SetDone(0.0F);
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    EXPECT_EQ(UVaveAnalyseProcMng::GetInstance()->GetProgressDone(), Total());
}

TEST_F(StudyProtocolTest, LocalStudiesOfTheExam)
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    EXPECT_EQ(exam->GetFreeLocalRoiIndex(), 1);
    EXPECT_EQ(exam->AddLocalStudy(QRectF(0, 0, 4, 4), 0, 0), nullptr);
    EXPECT_EQ(exam->AddLocalStudy(QRectF(0, 0, 4, 4), 0, 13), nullptr);
    const QPolygonF triangle(QVector<QPointF>{{0, 0}, {6, 0}, {3, 5}});
    ASSERT_NE(exam->AddLocalStudy(triangle, 2), nullptr);
    EXPECT_EQ(exam->AddLocalStudy(QRectF(0, 0, 4, 4), 1, 2), nullptr) << "index 2 is taken";
    EXPECT_EQ(exam->GetFreeLocalRoiIndex(), 1);
    for (int32_t index = 1; index <= 12; ++index)
    {
        if (index % 3 == 0)
            exam->AddLocalStudy(triangle, triangle.translated(1, 1), index, 1);
        else if (index != 2)
            exam->AddLocalStudy(QRectF(0, 0, 4, 4), index % 2 == 0 ? QRectF() : QRectF(0, 0, 6, 6), 1, index, 1);
    }
    EXPECT_EQ(exam->GetLocalStudyCount(), 12u);
    EXPECT_EQ(exam->GetFreeLocalRoiIndex(), -1);
    EXPECT_EQ(exam->FindLocalStudy(9)->GetShapeType(), 2);
    EXPECT_EQ(exam->FindLocalStudy(9)->GetColor(), QColor("#3176FF"));
    EXPECT_TRUE(exam->RemoveLocalStudy(5));
    EXPECT_FALSE(exam->RemoveLocalStudy(5));
    EXPECT_EQ(exam->FindLocalStudy(5), nullptr);
    EXPECT_EQ(exam->GetFreeLocalRoiIndex(), 5);

    // Excluding or including frames makes every local study compute again.
    UVaveLocalROIStudy* study = exam->FindLocalStudy(4);
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    EXPECT_TRUE(study->IsCalculated());
    const UVaveExclusiveFrames excluded = exam->ExcludeFrames(3, 5);
    EXPECT_FALSE(study->IsCalculated());
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    exam->IncludeFrames(excluded.SegmentId);
    EXPECT_FALSE(study->IsCalculated());
    EXPECT_TRUE(exam->GetExclusiveFrames().empty());

    // Without a global study nothing is deleted; with one, everything.
    exam->DeleteStudies();
    EXPECT_EQ(exam->GetLocalStudyCount(), 11u);
    exam->CreateGlobalStudy(0, QRect(0, 0, 8, 8), 0, 1);
    exam->DeleteStudies();
    EXPECT_EQ(exam->GetLocalStudyCount(), 0u);
    EXPECT_EQ(exam->GetGlobalStudy(), nullptr);
    exam->AddLocalStudy(triangle, 7);
    exam->ClearLocalStudies();
    EXPECT_EQ(exam->GetLocalStudyCount(), 0u);
}

// Shape setters take only the study's own kind, and removing the shell
// leaves no ring.
TEST_F(StudyProtocolTest, LocalShapeSetters)
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    const QPolygonF triangle(QVector<QPointF>{{0, 0}, {6, 0}, {3, 5}});
    UVaveLocalROIStudy trace(exam, triangle, triangle.translated(1, 0), 4, 2);
    UVaveLocalROIStudy rect(exam, QRectF(1, 1, 4, 4), QRectF(0, 0, 6, 6), 1, 5, 3);
    EXPECT_FALSE(trace.SetRect(QRectF(0, 0, 2, 2), 0));
    EXPECT_FALSE(trace.SetRectRoi(QRectF(0, 0, 2, 2), QRectF(), 0, 0));
    EXPECT_FALSE(rect.SetTracePolygon(triangle));
    EXPECT_FALSE(rect.SetRect(QRectF(0, 0, 2, 2), 0));
    QRectF r, s;
    QPolygonF p, sp;
    int32_t type = -1, level = -1;
    EXPECT_FALSE(rect.GetTraceRoi(r, s, p, sp, level));
    EXPECT_FALSE(trace.GetRectRoi(r, s, type, level));
    ASSERT_TRUE(trace.GetTraceRoi(r, s, p, sp, level));
    EXPECT_EQ(r, triangle.boundingRect());
    EXPECT_EQ(s, triangle.translated(1, 0).boundingRect());
    EXPECT_EQ(level, 2);
    EXPECT_TRUE(trace.SetTracePolygon(triangle.translated(2, 2)));
    ASSERT_TRUE(trace.GetTraceRoi(r, s, p, sp, level));
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(sp.isEmpty());
    EXPECT_EQ(s, QRectF(0, 0, 0, 0));
    EXPECT_TRUE(rect.SetRect(QRectF(2, 2, 3, 3), 1));
    ASSERT_TRUE(rect.GetRectRoi(r, s, type, level));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(r, QRectF(2, 2, 3, 3));
    EXPECT_TRUE(rect.SetRectRoi(QRectF(1, 1, 4, 4), QRectF(0, 0, 6, 6), 1, 4));
    ASSERT_TRUE(rect.GetRectRoi(r, s, type, level));
    EXPECT_EQ(level, 4);
}
