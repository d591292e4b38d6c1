// Each row of the main pass's kind table, alone on an image of types 0
// (B), 2 (Zuvavir, with its overlay) and 4, and further on a colour B, an
// M, a tissue image and a Zuvavir image with automatic VTI, so that every
// row shows somewhere: the handler's journal is the one the tests' own
// copy of the row gives on the same world.

#include "ImgChangeOracle.h"
#include "ImgChangeWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace imgchange_test;

namespace
{
struct ImageKind
{
    const char* szName;
    int nType;
    int nColourMode;
    bool bKeenVTI;
};
const ImageKind kImageKinds[] = {{"B", 0, 0, false},      {"Zuvavir", 2, 0, false}, {"type 4", 4, 0, false},
                                 {"colour B", 0, 1, false}, {"M", 1, 0, false},       {"tissue", 5, 0, false},
                                 {"Zuvavir with automatic VTI", 2, 0, true}};

class ImgChangeKindTableTest : public ImgChangeWorld, public ::testing::WithParamInterface<size_t>
{
protected:
    // Image 1 of the type, with every answer that lets a row go its whole
    // way, and a B image 2 related to it.
    void World(const ImageKind& kind)
    {
        Destroy();
        Build();
        const int n_type = kind.nType;
        meas_test::FakeImg& img = AddImg(1, n_type, URect(0, 0, 200, 150));
        img.bAutoCalc = n_type == 2 && !kind.bKeenVTI;
        img.nColourMode = kind.nColourMode;
        Img().bKeenVTI = kind.bKeenVTI;
        img.bHRev = true;
        img.nHOffset = 3;
        img.nVOffset = -2;
        img.nTraceArea = 1;
        AddImg(2, 0, URect(200, 0, 400, 150));
        JournalImgInterface& side = Img();
        side.relatedImgs[Id(1)] = {Id(2), Id(1)};
        side.bElastoOn = true;
        side.elastoImgs = {Id(1)};
        side.bSWEIDual = true;
        side.sweiTypes[Id(1)] = 2;
        side.flcImgs = {Id(1)};
        side.bHasPF = true;
        side.keenPFRestFrame[Id(1)] = 2;
        side.keenPFRestState = {Id(1)};
        side.keenPFValsState = {Id(1)};
        side.bFrozen = true;
        side.bAutoFHR = true;
        side.fBDepth = 80.0F;
        side.fBDistanceScale = 0.2F;
        side.fDTimeScale = 4.0F;
        side.fDVelocityScale = 2.0F;
        side.nDBaseLine = 70;
        side.nDCalibrateAngle = 30;
        side.fMDistanceScale = 0.3F;
        side.fMTimeScale = 5.0F;
        side.fMStartDepth = 1.5F;
        side.fTVITimeScale = 6.0F;
        side.fTVIVelocityScale = 1.5F;
        side.nTVIBaseLine = 40;
        side.fCLowSpeed = -0.5F;
        side.fCHighSpeed = 0.5F;
        Recorder(2471).answers[26120] = 1;
        Open(true);
    }
    Journal Reference(int n_kind, const Oracle::Row& row)
    {
        const UGUID img = Id(1);
        return Record([&] {
            const Oracle oracle(m_pLayer.get(), m_pImg);
            if (n_kind == 33 || n_kind == 117)
                Oracle::Send(2469, 26162);
            row(oracle, img);
            oracle.Layer([](UMeasLayer* p) { p->OnAnyImageChanged(); });
            Oracle::Publish(16777275);
        });
    }
    Journal Handled(int n_kind)
    {
        AppImgChangeBatch batch;
        batch[Id(1)].insert(static_cast<AppInterestedImgChange>(n_kind));
        return Run(batch);
    }
    Journal Untouched()
    {
        AppImgChangeBatch batch;
        batch[Id(1)];
        return Run(batch);
    }
};

std::string RowName(const ::testing::TestParamInfo<size_t>& info)
{
    std::string str_name = "Row";
    for (int n_kind : Oracle::KindTable()[info.param].vecKinds)
        str_name += "_" + std::to_string(n_kind);
    return str_name;
}
} // namespace

TEST_P(ImgChangeKindTableTest, TheRowsJournalOnEveryKindOfImage)
{
    const Oracle::KindRow& row = Oracle::KindTable()[GetParam()];
    const bool b_empty_row = row.vecKinds == std::vector<int>{66, 67};
    int n_observable = 0;
    for (int n_kind : row.vecKinds)
    {
        for (const ImageKind& kind : kImageKinds)
        {
            SCOPED_TRACE("kind " + std::to_string(n_kind) + " on the " + kind.szName + " image");
            World(kind);
            const Journal expected = Reference(n_kind, row.action);
            World(kind);
            const Journal handled = Handled(n_kind);
            EXPECT_EQ(handled, expected);
            World(kind);
            const Journal untouched = Untouched();
            if (b_empty_row)
            {
                EXPECT_EQ(handled, untouched);
            }
            n_observable += handled != untouched ? 1 : 0;
        }
    }
    // The row leaves a trace somewhere, so the comparison above can tell a
    // missing step (the empty row must leave none).
    if (!b_empty_row)
    {
        EXPECT_GT(n_observable, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(KindTable, ImgChangeKindTableTest, ::testing::Range(size_t(0), Oracle::KindTable().size()),
                         RowName);

// The handler's table covers the kinds of the oracle's, and no others:
// every other value of a set does nothing in the main pass.
TEST(ImgChangeKindTableCoverage, EveryKindOfTheTableHasARowAndNoOtherDoes)
{
    std::set<int> kinds;
    for (const Oracle::KindRow& row : Oracle::KindTable())
        kinds.insert(row.vecKinds.begin(), row.vecKinds.end());
    EXPECT_EQ(kinds.size(), 90U);
    const UMeasImgParamChangeHandler handler;
    for (int n_kind = -2; n_kind <= 300; ++n_kind)
    {
        // A kind with a row is recognised; it is not run here (no world):
        // only the kinds without a row are asked, which must do nothing.
        if (kinds.count(n_kind) != 0)
            continue;
        UMeasImgParamChangeHandler::BatchState state;
        EXPECT_FALSE(handler.HandleKind(Id(1), static_cast<AppInterestedImgChange>(n_kind), state)) << n_kind;
    }
}
