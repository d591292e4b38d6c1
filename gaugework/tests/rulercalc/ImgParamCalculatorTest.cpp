// The pixel half of the image data calculation: histograms and their mean
// over fill-line tables against the counts the NumPy script works out from
// the same spans, colour decoding, the profiles with short buffers, the
// region queries handed to the image side and the grey cut-out.

#include "FakeMeasImgInterface.h"
#include "ScopedAssertRecorder.h"
#include "TextTableRows.h"
#include "UErose.h"
#include "UImgParamCalculator.h"
#include "ULine.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using meas_test::ScopedImgInterface;

namespace
{
// A shape whose interior is the spans the test gives.
class SpanShape : public UShape
{
public:
    // Takes the spans as a flat list of three values each. {0, 3, 1}, used further down, covers
    // the four pixels x 0 to 3 of row 1, both ends included.
    explicit SpanShape(std::vector<int16_t> spans) : m_vecSpans(std::move(spans)) {}
    void GetFillLine(int16_t*& lines, int& count) override
    {
        // Lends a pointer into m_vecSpans, so the shape must outlive any use of the lines. The
        // count is in int16_t values and not in spans: one span gives 3. An empty list gives null
        // and 0.
        lines = m_vecSpans.empty() ? nullptr : m_vecSpans.data();
        count = int(m_vecSpans.size());
    }
    // Nothing to convert, since the spans are complete from construction on.
    void ScanConvert() override {}

private:
    std::vector<int16_t> m_vecSpans;
};

std::vector<int> ImageCaseInts(const std::string& text) { return text_table::Numbers<int>(text); }

class ImgDataCalcTest : public ::testing::Test
{
protected:
    // Compares the whole list in order, so a test that names no expected report also proves that
    // none was made.
    void TearDown() override { EXPECT_EQ(m_asserts.Reported(), m_vecExpectedAsserts); }

    UGUID Image() const { return meas_test::FakeMeasImgInterface::MakeImg(2, 0).id; }

    // Declared before m_img, so it is constructed before the image interface is put in place and
    // destroyed after it is gone.
    ScopedAssertRecorder m_asserts;
    // Conditions of the failed asserts in the order they are expected. A test may fill this at any
    // point of its body, because it is read only in TearDown.
    std::vector<std::string> m_vecExpectedAsserts;
    ScopedImgInterface m_img;
};
} // namespace

// The first row of the table sets up the pixel matrix that all the "hist" rows share. Each of
// those rows then brings its own spans and reverse flag.
TEST_F(ImgDataCalcTest, HistogramsAndMeansMatchTheTable)
{
    const std::vector<text_table::Row> rows =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/image-cases.tsv", 5);
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0].vecFields[0], "matrix");
    const std::vector<int> size = ImageCaseInts(rows[0].vecFields[1]);
    const std::vector<int> codes = ImageCaseInts(rows[0].vecFields[2]);
    ASSERT_EQ(size.size(), 2U);
    // The codes are listed row by row: pixel (x, y) is entry y * width + x. A list of another
    // length would be read out of bounds below.
    ASSERT_EQ(codes.size(), size_t(size[0] * size[1]));
    m_img->MakeMatrix(uint16_t(size[0]), uint16_t(size[1]));
    // No code maps to itself here, 10 becoming 245 for example, so a histogram counted over the
    // raw codes would fill other bins than the expected ones.
    for (int i = 0; i < 256; ++i)
        m_img->vecGrayTable[size_t(i)] = uint8_t(255 - i);
    for (int y = 0; y < size[1]; ++y)
    {
        for (int x = 0; x < size[0]; ++x)
            m_img->SetPixel(x, y, uint8_t(codes[size_t(y * size[0] + x)]));
    }
    int n_cases = 0;
    for (const text_table::Row& row : rows)
    {
        if (row.vecFields[0] != "hist")
            continue;
        // Name and reverse flag, spans, the non-zero bins, the mean.
        const std::string& head = row.vecFields[1];
        const std::string& spans = row.vecFields[2];
        const std::string& bins = row.vecFields[3];
        const std::string& mean = row.vecFields[4];
        SCOPED_TRACE(head);
        ++n_cases;
        // The reverse flag is the last character of the field, glued to the name. It is set anew
        // for each row, so a row does not inherit it from the one before.
        m_img->bGrayReverse = head.back() == '1';
        std::vector<int16_t> lines;
        for (int v : ImageCaseInts(spans))
            lines.push_back(int16_t(v));
        SpanShape shape(lines);
        std::vector<int> expected(256, 0);
        // A dash stands for no counted pixel at all, which leaves the 256 expected bins at 0.
        if (bins != "-")
        {
            std::istringstream in(bins);
            std::string pair;
            while (in >> pair)
            {
                const size_t colon = pair.find(':');
                // An entry "200:3" expects 3 pixels in bin 200. Bins that are not listed must come
                // out as 0.
                expected[size_t(std::stoi(pair.substr(0, colon)))] = std::stoi(pair.substr(colon + 1));
            }
        }
        UImgParamCalculator calc(Image());
        // Starts at -1, a count that cannot occur, so a bin the calculation leaves unwritten shows
        // as a difference.
        std::vector<int> got(256, -1);
        calc.CalcHistData(Image(), &shape, got.data(), 256);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(calc.CalcMeanHist(Image(), &shape), std::stoi(mean));
    }
    // Pins the number of rows, or a table with missing or misnamed "hist" rows would pass without
    // checking anything.
    EXPECT_EQ(n_cases, 4);
}

TEST_F(ImgDataCalcTest, AHistogramNeedsPixelsATableAndAWholeBuffer)
{
    SpanShape shape({0, 3, 1});
    UImgParamCalculator calc(Image());
    // Non-zero to begin with, so the zeros expected next can only come from the call.
    std::vector<int> bins(256, 7);
    // No matrix: all zero.
    calc.CalcHistData(Image(), &shape, bins.data(), 256);
    EXPECT_EQ(bins, std::vector<int>(256, 0));
    EXPECT_EQ(calc.CalcMeanHist(Image(), &shape), 0);

    m_img->MakeMatrix(8, 8);
    m_img->SetPixel(1, 1, 200);
    calc.CalcHistData(Image(), &shape, bins.data(), 256);
    // The span covers four pixels, three with code 0 and one with 200. The mean is therefore 200 /
    // 4 = 50.
    EXPECT_EQ(bins[0], 3);
    EXPECT_EQ(bins[200], 1);
    EXPECT_EQ(calc.CalcMeanHist(Image(), &shape), 50);
    // Without a grey table nothing is counted.
    m_img->vecGrayTable.clear();
    calc.CalcHistData(Image(), &shape, bins.data(), 256);
    EXPECT_EQ(bins, std::vector<int>(256, 0));

    // A short buffer is reported, cleared and never counted past.
    m_img->MakeMatrix(8, 8);
    m_img->SetPixel(0, 1, 250);
    // The calculator is told of 16 entries while 300 exist. The other 284 act as a guard zone and
    // must keep their 9.
    std::vector<int> guarded(300, 9);
    calc.CalcHistData(Image(), &shape, guarded.data(), 16);
    EXPECT_EQ(std::vector<int>(guarded.begin(), guarded.begin() + 16), std::vector<int>(16, 0));
    EXPECT_EQ(std::vector<int>(guarded.begin() + 16, guarded.end()), std::vector<int>(284, 9));
    calc.CalcHistData(Image(), &shape, nullptr, 256);
    // Only the call with 16 entries reports. The null buffer comes with the right size and is
    // passed over silently.
    m_vecExpectedAsserts = {"256 == buffer_size"};
}

TEST_F(ImgDataCalcTest, ColourCodesDecodeAroundTheMiddleOfTheRange)
{
    m_img->MakeMatrix(4, 1);
    m_img->SetPixel(0, 0, 0, 0);
    m_img->SetPixel(1, 0, 0, 255);
    m_img->SetPixel(2, 0, 0, 128);
    m_img->SetPixel(3, 0, 0, 64);
    UImgParamCalculator calc(Image());
    const UFloatScope range(-64.0F, 64.0F);
    // The range of 128 is spread over 256 codes, a step of 0.5 with code 128 in the middle: (0 -
    // 128) x 0.5 = -64 and (255 - 128) x 0.5 = 63.5. The upper end of the range itself is thus not
    // reached.
    EXPECT_EQ(calc.CalcColorVel(UPoint(0, 0), range), -64.0F);
    EXPECT_EQ(calc.CalcColorVel(UPoint(1, 0), range), 63.5F);
    EXPECT_EQ(calc.CalcColorVel(UPoint(2, 0), range), 0.0F);
    EXPECT_EQ(calc.CalcColorVel(UPoint(3, 0), range), -32.0F);
    // A range off the middle: step 0.25, mid 40; code 0 lies 40 codes
    // below the middle, wrapped: (40 + 216 - 128) x 0.25.
    EXPECT_EQ(calc.CalcColorVel(UPoint(0, 0), UFloatScope(-22.0F, 42.0F)), 32.0F);
    // No range, and no pixel, decode as no colour.
    EXPECT_EQ(calc.CalcColorVel(UPoint(1, 0), UFloatScope(10.0F, 10.0F)), 0.0F);
    // A range with its ends swapped counts as no range; it is not turned round.
    EXPECT_EQ(calc.CalcColorVel(UPoint(1, 0), UFloatScope(10.0F, -10.0F)), 0.0F);
    // x = 9 lies outside the 4 pixel wide matrix. Unlike the profile of a line, this single query
    // makes no report, as TearDown confirms.
    EXPECT_EQ(calc.CalcColorVel(UPoint(9, 0), range), 0.0F);

    const UPoint points[] = {UPoint(0, 0), UPoint(1, 0), UPoint(2, 0)};
    float out[3] = {5.0F, 5.0F, 5.0F};
    calc.CalcColorVelArray(points, 3, out, range);
    EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{-64.0F, 63.5F, 0.0F}));
    // With a count of 0 the output must not be touched, not even cleared.
    float untouched[1] = {5.0F};
    calc.CalcColorVelArray(points, 0, untouched, range);
    EXPECT_EQ(untouched[0], 5.0F);
}

TEST_F(ImgDataCalcTest, ProfilesFollowTheLinesPointsAndKeepToTheBuffer)
{
    m_img->MakeMatrix(64, 48);
    // Each plane of row 5 encodes x in its own way: grey 3x, colour code 128 + x, and x modulo 16
    // for the deviation. A value read from the wrong plane or a shifted position is then
    // recognisable.
    for (int x = 0; x < 64; ++x)
        m_img->SetPixel(x, 5, uint8_t(x * 3), uint8_t(128 + x), uint8_t(x % 16));
    m_img->bGrayReverse = true;
    UImgParamCalculator calc(Image());
    ULine line(2, 5, 41, 5); // 40 points
    // A buffer of 5 and a line of 40 points: 5 written, nothing past.
    auto grey = std::make_unique<int[]>(5);
    // The first point has x = 2, so code 6, which the reverse flag turns into 255 - 6 = 249. The
    // returned count is the smaller of the line's points and the buffer size.
    EXPECT_EQ(calc.CalcProfData(Image(), &line, grey.get(), 5), 5);
    EXPECT_EQ(std::vector<int>(grey.get(), grey.get() + 5), (std::vector<int>{249, 246, 243, 240, 237}));
    auto sd = std::make_unique<float[]>(5);
    EXPECT_EQ(calc.CalcProfileSdData(&line, sd.get(), 5), 5);
    // The deviation is read as stored; the grey reverse flag has no effect on it.
    EXPECT_EQ(std::vector<float>(sd.get(), sd.get() + 5), (std::vector<float>{2, 3, 4, 5, 6}));
    auto velocity = std::make_unique<float[]>(5);
    // Code 130 at x = 2 decodes to (130 - 128) x 0.5 = 1.0, and each further pixel adds one step
    // of 0.5.
    EXPECT_EQ(calc.CalcProfileVelocityData(&line, velocity.get(), 5, UFloatScope(-64.0F, 64.0F)), 5);
    EXPECT_EQ(std::vector<float>(velocity.get(), velocity.get() + 5),
              (std::vector<float>{1.0F, 1.5F, 2.0F, 2.5F, 3.0F}));

    // A longer buffer: the rest is cleared and the count is the points'.
    std::vector<int> wide(50, -1);
    EXPECT_EQ(calc.CalcProfData(Image(), &line, wide.data(), 50), 40);
    // Index 39 is the last point of the line, at x = 41.
    EXPECT_EQ(wide[39], 255 - 41 * 3);
    EXPECT_EQ(std::vector<int>(wide.begin() + 40, wide.end()), std::vector<int>(10, 0));
    EXPECT_EQ(calc.CalcProfData(Image(), &line, nullptr, 50), 0);
    // Every reading that took the matrix gave it back.
    EXPECT_GT(m_img->nMatrixTaken, 0);
    // Each taken matrix has to be handed back on every path, so the two counters must agree after
    // all the readings above, the one with a null buffer included.
    EXPECT_EQ(m_img->nMatrixReleased, m_img->nMatrixTaken);

    // Without a matrix: zeros, and no report.
    m_img->vecMatrix.clear();
    std::vector<float> none(4, 3.0F);
    // The count still tells how many entries were filled, 4, although no pixel could be read.
    EXPECT_EQ(calc.CalcProfileVelocityData(&line, none.data(), 4, UFloatScope(-64.0F, 64.0F)), 4);
    EXPECT_EQ(none, std::vector<float>(4, 0.0F));
}

TEST_F(ImgDataCalcTest, APointOfTheLineOffTheImageIsReportedAndReadsZero)
{
    m_img->MakeMatrix(4, 4);
    m_img->SetPixel(3, 0, 90);
    UImgParamCalculator calc(Image());
    // The matrix is 4 wide, so x = 3 is its last column and x = 4 is one past it. One bad point
    // costs its own value only: the good one still reads 90 and the count stays 2.
    ULine line(3, 0, 4, 0);
    int grey[2] = {7, 7};
    EXPECT_EQ(calc.CalcProfData(Image(), &line, grey, 2), 2);
    EXPECT_EQ(grey[0], 90);
    EXPECT_EQ(grey[1], 0);
    m_vecExpectedAsserts = {"x_in_range && y_in_range"};
}

TEST_F(ImgDataCalcTest, RegionQueriesHandTheFillLinesToTheImageSide)
{
    UImgParamCalculator calc(Image());
    m_img->fRegionValue = 37.5F;
    m_img->bRegionAnswer = true;
    float percent = -1.0F;
    // A rectangle of zero height has no interior: no question asked.
    EXPECT_FALSE(calc.CalcColorPixelPercent(Image(), int16_t(10), int16_t(20), int16_t(40), int16_t(20), percent));
    // The output is set to 0 even though the call fails, so a caller does not see the -1 it passed
    // in.
    EXPECT_EQ(percent, 0.0F);
    EXPECT_TRUE(m_img->vecCalls.empty());

    EXPECT_TRUE(calc.CalcColorPixelPercent(Image(), int16_t(10), int16_t(20), int16_t(12), int16_t(23), percent));
    EXPECT_EQ(percent, 37.5F);
    ASSERT_EQ(m_img->vecCalls, std::vector<std::string>{"CalcColorPixelPercentByPoints"});
    ASSERT_FALSE(m_img->vecRegionLines.empty());
    // Fill lines are handed over in whole groups of three values.
    EXPECT_EQ(m_img->vecRegionLines.size() % 3, 0U);

    // The image side now says no, and that answer has to come back as the return value although
    // the question was asked.
    m_img->bRegionAnswer = false;
    UErose trace(16, 8);
    for (const UPoint& p : {UPoint(10, 10), UPoint(30, 10), UPoint(30, 30), UPoint(10, 30)})
        trace.PutPointWithoutFinishExport(nullptr, p.GetX(), p.GetY(), true);
    float mean = -1.0F;
    EXPECT_FALSE(calc.CalcMeanGrayInErose(Image(), &trace, mean));
    EXPECT_EQ(m_img->vecCalls.back(), "CalcKeenCalcMeanGray");

    // The cast names the overload that takes an outline; a plain nullptr carries no such type.
    EXPECT_FALSE(calc.CalcColorPixelPercent(Image(), static_cast<UErose*>(nullptr), percent));
    EXPECT_FALSE(calc.CalcMeanGrayInErose(Image(), nullptr, mean));
    m_vecExpectedAsserts = {"pErose", "pErose"};
}

// The rectangle comes from the image side and the pixels from the matrix, and the two need not
// agree in extent. The output always has the size of the rectangle, row by row.
TEST_F(ImgDataCalcTest, TheGreyCutOutKeepsToTheBoundingRectangle)
{
    m_img->MakeMatrix(6, 4);
    for (int y = 0; y < 4; ++y)
    {
        // Tens give the row and units the column: code 23 is the pixel at x = 3, y = 2.
        for (int x = 0; x < 6; ++x)
            m_img->SetPixel(x, y, uint8_t(10 * y + x));
    }
    m_img->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(2, 0));
    UImgParamCalculator calc(Image());
    struct
    {
        URect bound;
        std::vector<uint8_t> expected;
    } cases[] = {
        {URect(1, 1, 4, 3), {11, 12, 13, 21, 22, 23}},
        // Reaching past the matrix: those bytes stay 0, nothing written past.
        {URect(4, 2, 8, 5), {24, 25, 0, 0, 34, 35, 0, 0, 0, 0, 0, 0}},
        {URect(-1, -1, 1, 1), {0, 0, 0, 0}},
    };
    // Right and bottom are exclusive: (1, 1, 4, 3) gives 3 x 2 bytes. For (4, 2, 8, 5) the result
    // is 4 x 3, of which only columns 4 and 5 of rows 2 and 3 exist in the 6 x 4 matrix.
    for (const auto& c : cases)
    {
        m_img->boundRect = c.bound;
        int width = 0;
        int height = 0;
        // The caller owns the returned array and must free it with delete[], which this pointer
        // type does.
        std::unique_ptr<uint8_t[]> data(calc.GetGrayImageData(Image(), width, height));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(width, c.bound.Right() - c.bound.Left());
        EXPECT_EQ(height, c.bound.Bottom() - c.bound.Top());
        EXPECT_EQ(std::vector<uint8_t>(data.get(), data.get() + width * height), c.expected);
    }
    EXPECT_EQ(m_img->nMatrixReleased, 3);

    // A volume image: the matrix bytes as they are.
    m_img->vecImgs.back().nType = 4;
    int width = 0;
    int height = 0;
    std::unique_ptr<uint8_t[]> volume(calc.GetGrayImageData(Image(), width, height));
    ASSERT_NE(volume, nullptr);
    // The size is now that of the whole matrix; the bounding rectangle left over from the last
    // case plays no part.
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(volume[4], m_img->vecMatrix[4]);
    EXPECT_EQ(m_img->nMatrixReleased, 4);

    m_img->vecMatrix.clear();
    // Without a matrix there is nothing to own, and the width left at 6 by the call before is set
    // back to 0.
    EXPECT_EQ(calc.GetGrayImageData(Image(), width, height), nullptr);
    EXPECT_EQ(width, 0);
}
