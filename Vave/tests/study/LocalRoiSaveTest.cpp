/*
 * Saves local regions of interest into a data tree plus a raw file, loads them back and compares
 * outlines, curves and parameters. Small values go into the tree while curves and vertices are
 * added through an open raw file, so Load needs both, and the raw file must be open for Save and
 * Load alike. Trees come either from Save itself or from a hand-written builder that can
 * contradict itself on purpose, for example by declaring more vertices than it stores. A region
 * must have finished its calculation before its results are worth saving, hence the pairs of
 * StartCalc and WaitForCalc. The last test feeds the saved bytes, whole and then altered, to the
 * fuzz target's loader.
 */
#include "StudyTestSupport.h"

#include "FuzzReplay.h"
#include "UDataTree.h"
#include "VaveStudyLoadFuzz.h"
#include "UFile.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "ZuzudadoDOParamImgType.h"

#include <cstring>
#include <limits>


namespace
{
// Some tests load through a handle opened with this mode before they close it, so it has to permit
// reading as well as writing.
constexpr unsigned short kLocalSaveRawWrite = 0x302;
constexpr unsigned short kLocalSaveRawRead = 0;

// The calculated loop with a global rectangle over the contrast image.
class LocalSavedStudyTest : public vave_study_test::CalculatedLoopTest
{
protected:
    void SetUp() override
    {
        // The base has to come first, because the next lines use the exam and the folder. The
        // global rectangle matters to each test that looks at pixels: a local region keeps just
        // the pixels inside it, so moving it can change pixel counts and curves.
        CalculatedLoopTest::SetUp();
        Exam()->CreateGlobalStudy(0, QRect(2, 2, 36, 34), 0, 1);
        m_strRaw = Folder() + "/local.bin";
    }

    // Path of the raw file that goes with the tree under test. A test may open it several times,
    // closing it between a write and the next open.
    std::string m_strRaw;
};

bool SameFloats(const float* a, const float* b, int32_t n)
{
    // The comparison is of bits, so a NaN equals the same NaN and 0.0 differs from -0.0, unlike
    // with ==. The test for zero comes first because an empty curve may have no buffer, and memcmp
    // must not get a null pointer even for no bytes. Both buffers must hold n floats, and n must
    // not be negative.
    return n == 0 || std::memcmp(a, b, size_t(n) * 4) == 0;
}

// A saved local rectangle written by hand with the damage of a case.
struct LocalTreeSpec
{
    // The defaults describe a rectangle that loads, so a case sets just the fields it is about.
    // Type 2 is a trace.
    int32_t type = 0;
    int32_t arraySize = 32;
    // The count the tree declares and the number of entries really written are separate, so that a
    // case can make them disagree.
    int32_t paramSize = 3, paramEntries = 3;
    // The declared number of vertices. Zero writes no vertices at all; any other value still
    // stores exactly three.
    int32_t traceCount = 0;
    int16_t farX = 16; // the second vertex's x
    int16_t lastY = 16; // the third vertex's y
    float width = 6.0F;
    bool calc = true, shell = true;
    float area = -1.0F; // a stored AREA when not negative
};

// Builds the tree and appends its arrays to raw, which must be open for writing. The caller owns
// the tree and must keep the raw file beside it, since Load takes the two together.
std::unique_ptr<UDataTree> WriteLocalTree(const LocalTreeSpec& s, UFile& raw)
{
    auto tree = std::make_unique<UDataTree>("LocalROI0", nullptr);
    UDataTree& t = *tree;
    t.AddElement("LocalRoiIndex", 4);
    t.AddElement("ROIShapeType", s.type);
    t.AddElement("BoundingRectX", 10.0F);
    t.AddElement("BoundingRectY", 11.0F);
    t.AddElement("BoundingRectWidth", s.width);
    t.AddElement("BoundingRectHeight", 5.0F);
    if (s.shell)
    {
        // One pixel larger than the region on each side: x runs from 9 to 17 around 10 to 16, and
        // y from 10 to 17 around 11 to 16.
        t.AddElement("BoundingRectXShell", 9.0F);
        t.AddElement("BoundingRectYShell", 10.0F);
        t.AddElement("BoundingRectWidthShell", 8.0F);
        t.AddElement("BoundingRectHeightShell", 7.0F);
    }
    if (s.traceCount != 0)
    {
        t.AddElement("TraceROIPointNum", s.traceCount);
        // With the defaults this is the triangle (10, 11), (16, 11), (13, 16). Six int16 values
        // make the 12 bytes stored below, whatever traceCount declares.
        const std::vector<int16_t> xy = {10, 11, s.farX, 11, 13, s.lastY};
        t.AddLargeRawDataElement("TraceROIPointArray", xy.data(), 12, &raw);
    }
    t.AddElement("ShellLevel", 2);
    t.AddElement("ArraySize", s.arraySize);
    std::vector<float> curve(32, 1.5F);
    // The declared length may be nonsense, so the bytes written are clamped to what curve holds:
    // 20 gives 80 bytes, 33 gives 128 and -1 gives none. Without the clamp, 33 would read past the
    // end of the vector.
    t.AddLargeRawDataElement("ArrayForTIC", curve.data(), int64_t(std::clamp(s.arraySize, 0, 32)) * 4, &raw);
    t.AddLargeRawDataElement("ArrayForTICFitted", curve.data(), int64_t(std::clamp(s.arraySize, 0, 32)) * 4, &raw);
    UDataTree* params = t.AddSubTree("ParamValuesInfo");
    // A stored area is one more entry, so a default spec with an area declares 4.
    params->AddElement("ParamValuesMapSize", s.paramSize + (s.area >= 0.0F ? 1 : 0));
    for (int32_t i = 0; i < s.paramEntries; ++i)
    {
        UDataTree* e = params->AddSubTree(("ParamValuesMap" + std::to_string(i)).c_str());
        // Types count from 1 and values go up by a quarter, so type 3 holds 0.75, which the test
        // of damaged trees looks up.
        e->AddElement("Type", i + 1);
        e->AddElement("Value", 0.25F * float(i + 1));
    }
    if (s.area >= 0.0F)
    {
        // The area takes the next number after the ordinary entries, ParamValuesMap3 by default,
        // which keeps the names consecutive.
        UDataTree* e = params->AddSubTree(("ParamValuesMap" + std::to_string(s.paramEntries)).c_str());
        e->AddElement("Type", int32_t(PARAM_IMG_AREA));
        e->AddElement("Value", s.area);
    }
    // When false the element is left out altogether, which Load refuses; it is not the same as a
    // stored false.
    if (s.calc)
        t.AddElement("Calc", true);
    return tree;
}
} // namespace

// Calculated regions of each shape, with and without a shell, saved and
// loaded back bit for bit.
TEST_F(LocalSavedStudyTest, RoundTripOfEachShape)
{
    // The fractions are deliberate. A vertex keeps the pixel it lies on and returns as that
    // pixel's middle: (16.7, 14.2) lies on (16, 14) and comes back as (16.5, 14.5). The shell's
    // vertex (14.7, 12.2) likewise becomes (14.5, 12.5).
    const QPolygonF trace(QVector<QPointF>{{16.7, 14.2}, {26, 16}, {24, 25.9}, {15, 23}});
    UVaveLocalROIStudy* studies[] = {
        Exam()->AddLocalStudy(QRectF(14, 13, 12, 12), QRectF(17, 16, 6, 6), 0, 2, 1),
        Exam()->AddLocalStudy(trace, trace.translated(-2, -2), 3, 2),
        Exam()->AddLocalStudy(QRectF(15, 14, 10, 10), 1, 4),
    };
    UFile raw;
    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawWrite));
    UDataTree tree("LocalROIStudy", nullptr);
    for (UVaveLocalROIStudy* study : studies)
    {
        ASSERT_NE(study, nullptr);
        ASSERT_TRUE(study->StartCalc());
        // The calculation is started and then waited for, so Save must not come before this
        // returns.
        study->WaitForCalc();
        // The index in the name is how the loading loop finds the subtree again.
        UDataTree* sub = tree.AddSubTree(("LocalROI" + std::to_string(study->GetIndex())).c_str());
        ASSERT_TRUE(study->Save(sub, &raw));
    }
    raw.Close();
    // Going through bytes makes the loaded regions depend on what was serialised, not on objects
    // still in memory.
    const std::string bytes = tree.ToBytes();
    const std::unique_ptr<UDataTree> reread = UDataTree::LoadFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(reread, nullptr);
    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawRead));
    for (UVaveLocalROIStudy* study : studies)
    {
        SCOPED_TRACE(testing::Message() << "region " << study->GetIndex());
        UVaveLocalROIStudy loaded(Exam());
        ASSERT_TRUE(loaded.Load(reread->GetSubTree(("LocalROI" + std::to_string(study->GetIndex())).c_str()), &raw));
        EXPECT_EQ(loaded.GetIndex(), study->GetIndex());
        EXPECT_EQ(loaded.GetColor(), study->GetColor());
        EXPECT_EQ(loaded.GetShapeType(), study->GetShapeType());
        EXPECT_TRUE(loaded.IsCalculated());
        EXPECT_EQ(loaded.GetShellLevel(), study->GetShellLevel());
        QRectF r1, s1, r2, s2;
        QPolygonF p1, sp1, p2, sp2;
        int32_t t1 = 0, t2 = 0, l1 = 0, l2 = 0;
        // The getters answer only for their own kind of shape, so asking a rectangle for a trace
        // would return false and stop the test.
        if (study->GetShapeType() == 2)
        {
            ASSERT_TRUE(study->GetTraceRoi(r1, s1, p1, sp1, l1));
            ASSERT_TRUE(loaded.GetTraceRoi(r2, s2, p2, sp2, l2));
            // Vertices are saved as the pixels they lie on and reopen through
            // those pixels' middles: the outline its pixels (and those of
            // its ring) were taken from.
            EXPECT_EQ(p2, QPolygonF(QVector<QPointF>{{16.5, 14.5}, {26.5, 16.5}, {24.5, 25.5}, {15.5, 23.5}}));
            EXPECT_EQ(sp2, QPolygonF(QVector<QPointF>{{14.5, 12.5}, {24.5, 14.5}, {22.5, 23.5}, {13.5, 21.5}}));
            EXPECT_FALSE(loaded.GetRoiPoints().empty());
            EXPECT_EQ(loaded.GetRoiPoints(), study->GetRoiPoints());
        }
        else
        {
            ASSERT_TRUE(study->GetRectRoi(r1, s1, t1, l1));
            ASSERT_TRUE(loaded.GetRectRoi(r2, s2, t2, l2));
            EXPECT_EQ(r2, r1);
            EXPECT_EQ(s2, s1);
            EXPECT_EQ(t2, t1);
            EXPECT_EQ(study->GetRoiPoints().size(), loaded.GetRoiPoints().size());
        }
        int32_t n1 = 0, n2 = 0;
        const float* tic1 = study->GetTIC(n1);
        const float* tic2 = loaded.GetTIC(n2);
        ASSERT_EQ(n1, 32);
        // Both lengths must be settled before the comparison, which reads n1 floats from each
        // buffer.
        ASSERT_EQ(n2, n1);
        EXPECT_TRUE(SameFloats(tic1, tic2, n1));
        EXPECT_TRUE(SameFloats(study->GetFittedTIC(n1), loaded.GetFittedTIC(n2), n1));
        // Equal sizes, together with each calculated type being found by at() below, prove that
        // the loaded set has no extra type. A missing type would make at() throw.
        ASSERT_EQ(loaded.GetParamValues().size(), study->GetParamValues().size());
        for (const auto& [type, value] : study->GetParamValues())
        {
            EXPECT_EQ(std::memcmp(&value, &loaded.GetParamValues().at(type), 4), 0) << type;
        }
    }
    raw.Close();
}

// A trace saved before its area was the area its outline encloses: its
// stored AREA (0.3 cm², which the drawn fill's 29 pixels of 0.1 cm listed)
// reads as stored, the saved result's own, until the region is
// calculated again; then it lists its outline's 0.15 (a triangle of 6 by 5
// pixels) over the pixels whose centres lie inside it.
TEST_F(LocalSavedStudyTest, AnOlderTracesStoredAreaReadsAsStoredUntilItIsCalculatedAgain)
{
    LocalTreeSpec spec;
    spec.type = 2;
    spec.traceCount = 3;
    spec.shell = false;
    spec.area = 0.3F;
    UFile raw;
    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawWrite));
    const std::unique_ptr<UDataTree> tree = WriteLocalTree(spec, raw);
    raw.Close();
    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawRead));
    UVaveLocalROIStudy loaded(Exam());
    ASSERT_TRUE(loaded.Load(tree.get(), &raw));
    raw.Close();
    ASSERT_TRUE(loaded.IsCalculated());
    EXPECT_EQ(loaded.GetParamValue(PARAM_IMG_AREA), 0.3F);
    // The float 0.1 widened to double, so the expected area carries the same rounding as the pixel
    // size: 15 pixels of p by p, about 0.15.
    const double p = 0.1F;
    EXPECT_FLOAT_EQ(loaded.ComputeArea(), float(15 * p * p));
    // Its pixels are already those inside its outline: as many as it holds.
    EXPECT_NEAR(double(loaded.GetRoiPoints().size()), 15.0, 2.0);

    QRectF rect, shellRect;
    QPolygonF polygon, shellPolygon;
    int32_t level = 0;
    ASSERT_TRUE(loaded.GetTraceRoi(rect, shellRect, polygon, shellPolygon, level));
    EXPECT_EQ(polygon, QPolygonF(QVector<QPointF>{{10.5, 11.5}, {16.5, 11.5}, {13.5, 16.5}}));
    // StartCalc leaves a region that is already calculated as it is. Setting the outline again,
    // though it is the same polygon, makes the region calculate anew; without this the stored 0.3
    // would stay.
    ASSERT_TRUE(loaded.SetTracePolygon(polygon));
    ASSERT_TRUE(loaded.StartCalc());
    loaded.WaitForCalc();
    ASSERT_TRUE(loaded.IsCalculated());
    EXPECT_FLOAT_EQ(loaded.GetParamValue(PARAM_IMG_AREA), float(15 * p * p));
}

// Every value a study lists for the catalogue's types, NA or not.
std::vector<float> ListedValues(const UVaveLocalROIStudy& study)
{
    // Asks by type first, which also covers types the region has no entry for, and then adds the
    // entries it does hold. A type may appear twice. The result is never empty, so a loop over it
    // always checks something.
    std::vector<float> values;
    for (const int32_t type : {PARAM_IMG_AREA, PARAM_IMG_MTIC, PARAM_IMG_GOF, PARAM_IMG_PKI, PARAM_IMG_TTP,
                               PARAM_IMG_AT, PARAM_IMG_AUC, PARAM_IMG_HALF_FALL})
        values.push_back(study.GetParamValue(type));
    for (const auto& [type, value] : study.GetParamValues())
        values.push_back(value);
    return values;
}

// A region with no pixels measures nothing: a trace of one row (an earlier
// build took and saved such strokes with zeros for their values, and the
// curve of no pixels) loads with no curve and every value NA, and is saved
// so again; one calculated, and a rectangle whose pixels all lie outside
// the global region, get no curve and no value either. Its neighbour, the
// trace of three corners, keeps what it saved.
TEST_F(LocalSavedStudyTest, ARegionOfNoPixelsListsNoValueAndSavesNone)
{
    const auto noValues = [](const UVaveLocalROIStudy& study, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(study.GetRoiPoints().empty());
        // Starts at -1 so that a length left unwritten cannot pass for 0.
        int32_t length = -1;
        study.GetTIC(length);
        EXPECT_EQ(length, 0) << "a curve of no pixels";
        // The check uses ==, so it relies on kNoValue being a value equal to itself, which a NaN
        // is not.
        for (const float v : ListedValues(study))
            EXPECT_EQ(v, UVaveLocalROIStudy::kNoValue);
    };
    LocalTreeSpec stroke;
    stroke.type = 2;
    stroke.traceCount = 3;
    // Puts the third vertex on the row of the other two: (10, 11), (16, 11), (13, 11) enclose
    // nothing.
    stroke.lastY = 11;
    // Zero is not negative, so an AREA entry is written. The tree thus carries values and a curve
    // of 32 points that loading has to drop.
    stroke.area = 0.0F;
    UFile raw;
    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawWrite));
    const std::unique_ptr<UDataTree> tree = WriteLocalTree(stroke, raw);
    UVaveLocalROIStudy loaded(Exam());
    EXPECT_TRUE(loaded.Load(tree.get(), &raw));
    raw.Close();
    ASSERT_NO_FATAL_FAILURE(noValues(loaded, "loaded"));
    EXPECT_TRUE(loaded.IsCalculated());

    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawWrite));
    UDataTree again("LocalROI4", nullptr);
    ASSERT_TRUE(loaded.Save(&again, &raw));
    // The saved length is read straight from the tree, to show that the empty curve was saved as
    // empty and not merely emptied again by the next Load.
    int32_t size = -1;
    EXPECT_TRUE(again.GetElement("ArraySize", size));
    EXPECT_EQ(size, 0);
    UVaveLocalROIStudy reloaded(Exam());
    EXPECT_TRUE(reloaded.Load(&again, &raw));
    raw.Close();
    ASSERT_NO_FATAL_FAILURE(noValues(reloaded, "saved again"));

    UVaveLocalROIStudy* traced =
        Exam()->AddLocalStudy(QPolygonF(QVector<QPointF>{{10.5, 11.5}, {20.5, 11.5}, {30.5, 11.5}}), 5);
    // Covers pixels near (0, 0), while the global rectangle starts at (2, 2), so clipping leaves
    // none.
    UVaveLocalROIStudy* outside = Exam()->AddLocalStudy(QRectF(0, 0, 1, 1), 0, 6);
    UVaveLocalROIStudy* neighbour = Exam()->AddLocalStudy(QPolygonF(QVector<QPointF>{{10.5, 11.5}, {16.5, 11.5}, {13.5, 16.5}}), 7);
    for (UVaveLocalROIStudy* study : {traced, outside, neighbour})
    {
        ASSERT_NE(study, nullptr);
        ASSERT_TRUE(study->StartCalc());
        study->WaitForCalc();
        // Having no pixels is no failure: the calculation still ends with the region marked as
        // calculated.
        ASSERT_TRUE(study->IsCalculated());
    }
    ASSERT_NO_FATAL_FAILURE(noValues(*traced, "a stroke calculated"));
    ASSERT_NO_FATAL_FAILURE(noValues(*outside, "a rectangle outside the global region calculated"));
    EXPECT_FALSE(neighbour->GetRoiPoints().empty());
    int32_t length = 0;
    neighbour->GetTIC(length);
    EXPECT_EQ(length, 32);
    EXPECT_GT(neighbour->GetParamValue(PARAM_IMG_AREA), 0.0F);
    EXPECT_GE(neighbour->GetParamValue(PARAM_IMG_MTIC), 0.0F);
}

struct LocalDamageCase
{
    const char* name;
    LocalTreeSpec spec;
    // What Load returns. The fields after it tell what the region holds afterwards, which matters
    // for a refused tree too, because Load keeps the parts it could read.
    bool loads;
    int32_t length;
    size_t params;
    bool calc;
    bool outlines = true; // the outlines kept and painted
};

TEST_F(LocalSavedStudyTest, LoadOfDamagedTrees)
{
    // Applies one change to a default spec and returns it, so each case below shows nothing but
    // its own departure from a tree that loads.
    auto spec = [](auto change) {
        LocalTreeSpec s;
        change(s);
        return s;
    };
    const LocalDamageCase cases[] = {
        {"whole", spec([](LocalTreeSpec&) {}), true, 32, 3, true},
        {"shorter curves", spec([](LocalTreeSpec& s) { s.arraySize = 20; }), true, 20, 3, true},
        {"longer than the loop", spec([](LocalTreeSpec& s) { s.arraySize = 33; }), false, 32, 3, true},
        {"negative length", spec([](LocalTreeSpec& s) { s.arraySize = -1; }), false, 32, 3, true},
        {"parameter count beyond its entries", spec([](LocalTreeSpec& s) { s.paramSize = 1 << 30; }), false, 32, 3,
         true},
        {"no calculated flag", spec([](LocalTreeSpec& s) { s.calc = false; }), false, 32, 3, false},
        {"no shell", spec([](LocalTreeSpec& s) { s.shell = false; }), true, 32, 3, true},
        {"trace", spec([](LocalTreeSpec& s) {
             s.type = 2;
             s.traceCount = 3;
         }),
         true, 32, 3, true},
        {"trace of more vertices than the file", spec([](LocalTreeSpec& s) {
             // At 4 bytes a vertex this declares 2^31 bytes, one more than an int32_t can hold,
             // against the 12 bytes stored.
             s.type = 2;
             s.traceCount = 1 << 29;
         }),
         false, 32, 3, true},
        // Outlines the contrast image cannot hold would be painted huge.
        {"trace wider than the image", spec([](LocalTreeSpec& s) {
             s.type = 2;
             s.traceCount = 3;
             // Fits the int16_t a vertex is stored in, so the value survives saving and must be
             // refused for its size against the image.
             s.farX = 30000;
         }),
         false, 32, 3, true, false},
        {"rectangle wider than the image", spec([](LocalTreeSpec& s) { s.width = 1e9F; }), false, 32, 3, true, false},
        {"rectangle of no number", spec([](LocalTreeSpec& s) { s.width = std::numeric_limits<float>::infinity(); }),
         false, 32, 3, true, false},
    };
    for (const LocalDamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UFile raw;
        ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawWrite));
        const std::unique_ptr<UDataTree> tree = WriteLocalTree(c.spec, raw);
        UVaveLocalROIStudy loaded(Exam());
        // The result and the contents are checked separately. A parameter count of 1 << 30 makes
        // this false, yet the three entries that exist are expected in the region below.
        EXPECT_EQ(loaded.Load(tree.get(), &raw), c.loads);
        // From here on the checks use what the region holds in memory, with the raw file closed.
        raw.Close();
        int32_t length = 0;
        const float* tic = loaded.GetTIC(length);
        EXPECT_EQ(length, c.length);
        if (length > 0)
        {
            // The file's curves are 1.5 throughout. With a length of 20 the first value is
            // therefore 1.5, while 33 or -1 leaves the new region's own 32 zeros.
            EXPECT_EQ(tic[0], c.spec.arraySize >= 0 && c.spec.arraySize <= 32 ? 1.5F : 0.0F) << "a refused length keeps the curves";
        }
        EXPECT_EQ(loaded.GetParamValues().size(), c.params);
        EXPECT_EQ(loaded.GetParamValue(3), 0.75F);
        EXPECT_EQ(loaded.IsCalculated(), c.calc);
        EXPECT_EQ(loaded.GetIndex(), 4);
        // The hand-written tree stores no colour; this one follows from the index 4.
        EXPECT_EQ(loaded.GetColor(), QColor("#78AFFF"));
        QRectF rect, shell;
        QPolygonF polygon, shellPolygon;
        int32_t type = -1, level = -1;
        if (!c.outlines)
        {
            EXPECT_TRUE(loaded.GetRoiPoints().empty());
            EXPECT_EQ(loaded.ComputeArea(), 0.0F);
        }
        else if (c.spec.type == 2)
        {
            ASSERT_TRUE(loaded.GetTraceRoi(rect, shell, polygon, shellPolygon, level));
            // A refused trace is still of the trace kind, so the getter succeeds but hands back an
            // empty polygon.
            EXPECT_EQ(polygon.size(), c.loads ? 3 : 0);
        }
        else
        {
            ASSERT_TRUE(loaded.GetRectRoi(rect, shell, type, level));
            EXPECT_EQ(rect, QRectF(10, 11, 6, 5));
            // Without shell elements the shell is an empty rectangle, yet the stored level of 2 is
            // kept.
            EXPECT_EQ(shell, c.spec.shell ? QRectF(9, 10, 8, 7) : QRectF());
            EXPECT_EQ(level, 2);
            EXPECT_FALSE(loaded.GetRoiPoints().empty());
        }
    }
}

// A rectangle saves no vertices; its saved length is its curve's.
TEST_F(LocalSavedStudyTest, RectangleSavesNoVertices)
{
    // Never calculated, so this also shows what Save writes for such a region: a curve of full
    // length and an explicit false for Calc.
    UVaveLocalROIStudy study(Exam(), QRectF(12, 12, 6, 6), 0, 5);
    UFile raw;
    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawWrite));
    UDataTree tree("LocalROI5", nullptr);
    ASSERT_TRUE(study.Save(&tree, &raw));
    raw.Close();
    const std::vector<std::string> names = tree.GetChildNames();
    for (const char* name : {"TraceROIPointNum", "TraceROIPointArray", "TraceROIShellPointNum", "TraceROIShellPointArray"})
    {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    }
    int32_t size = -1;
    EXPECT_TRUE(tree.GetElement("ArraySize", size));
    EXPECT_EQ(size, 32);
    // Starts as true, so the false checked below must have come from the tree.
    bool calc = true;
    EXPECT_TRUE(tree.GetElement("Calc", calc));
    EXPECT_FALSE(calc);
}

// Saved studies of every kind, then the same bytes damaged (cut short,
// bytes changed), through the study-loading fuzz target's code: whole they
// all load, damaged nothing faults; then its seed corpus.
TEST_F(LocalSavedStudyTest, StudyLoadingOfDamagedBytes)
{
    UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy();
    ASSERT_TRUE(global->StartCalc());
    global->WaitForCalc();
    const QPolygonF trace(QVector<QPointF>{{16, 14}, {26, 16}, {24, 25}, {15, 23}});
    UVaveLocalROIStudy* locals[] = {
        Exam()->AddLocalStudy(QRectF(14, 13, 12, 12), QRectF(17, 16, 6, 6), 0, 2, 1),
        Exam()->AddLocalStudy(trace, trace.translated(-2, -2), 3, 2),
        Exam()->AddLocalStudy(QRectF(15, 14, 10, 10), 1, 4),
    };
    UFile raw;
    ASSERT_TRUE(raw.Open(m_strRaw.c_str(), kLocalSaveRawWrite));
    UDataTree tree("VaveAnalyzeResult", nullptr);
    // The whole-loop and global studies write into the root, while each local region gets a
    // subtree of its own. Together they are the five studies counted below.
    ASSERT_TRUE(Exam()->GetWholeTicStudy()->Save(&tree, &raw));
    ASSERT_TRUE(global->Save(&tree, &raw));
    for (UVaveLocalROIStudy* local : locals)
    {
        ASSERT_TRUE(local->StartCalc());
        local->WaitForCalc();
        ASSERT_TRUE(local->Save(tree.AddSubTree(("LocalROI" + std::to_string(local->GetIndex())).c_str()), &raw));
    }
    // Closed before the file is read back, so that everything written is in it.
    raw.Close();
    const std::string treeBytes = tree.ToBytes();
    const std::string rawBytes = ReadWholeFile(m_strRaw);
    // The offsets used below take the input as four leading bytes, then the tree's bytes, then the
    // raw file's.
    const std::string input = vave_study_fuzz::Input(treeBytes, rawBytes);
    const std::string scratch = m_strRaw + ".fuzz";
    // Returns how many studies loaded. The scratch path differs from the raw file's, which keeps
    // the two apart.
    auto run = [&scratch](const std::string& bytes) {
        return vave_study_fuzz::RunOne(scratch, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    };
    // The whole-loop study, the global one and three local regions.
    EXPECT_EQ(run(input), 5);

    // The cuts fall before and inside the four leading bytes, right after them, halfway through
    // the tree, at its end with no raw bytes, a third into the raw bytes, and one byte short of
    // the end. Even that last byte must cost a study.
    for (size_t cut : {size_t(0), size_t(3), size_t(4), treeBytes.size() / 2, treeBytes.size() + 4,
                       treeBytes.size() + 4 + rawBytes.size() / 3, input.size() - 1})
        EXPECT_LT(run(input.substr(0, cut)), 5) << "cut at " << cut;
    // The fixed seed repeats the same damage on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(5);
    for (int round = 0; round < 60; ++round)
    {
        std::string damaged = input;
        // Both bounds are inclusive and stay within the tree: for 100 bytes of tree, 4 to 103. The
        // leading bytes and the raw data are left whole, so the loader gets as far as reading the
        // altered tree.
        std::uniform_int_distribution<size_t> at(4, 4 + treeBytes.size() - 1);
        // Up to three bytes change: two draws may hit the same place, or a draw may write the
        // value already there.
        for (int k = 0; k < 3; ++k)
            damaged[at(random)] = char(random());
        // The count is not checked, since an altered byte may or may not cost a study. The round
        // passes when the call returns normally.
        run(damaged);
    }

    const std::vector<std::string> seeds =
        fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("VaveStudyLoadFuzz"), fuzz_replay::DataFolder("study_load")});
    ASSERT_GE(seeds.size(), 4u);
    int loaded = 0;
    for (const std::string& seed : seeds)
    {
        SCOPED_TRACE(seed);
        loaded += run(fuzz_replay::Bytes(seed));
    }
    // A sum over the whole corpus, as a single seed may load few studies or none.
    EXPECT_GE(loaded, 5);
}
