/*
 * Extends the back-end fixture so that drawing code has images, parameters and a screen to work
 * on. SetUp fills the pack field by field, hands the back end a pointer to it, then adds the two
 * images and keeps their GUIDs for the tests. The two counters read the process-wide analysis
 * manager, not the fixture.
 */
#pragma once

// A back end with two displayed images over a parameter pack held in
// memory, a small pattern screen for the finders' bit patterns and the
// layout values of the finder, all put back afterwards.

#include "BackEndTestSupport.h"
#include "CaptureLogOutput.h"
#include "PatternTestSupport.h"
#include "ScopedLayoutKeys.h"
#include "UBackEndImgParam.h"
#include "UFinegrainVelmoraParamPack.h"
#include "USRCAnalysisManager.h"

#include <memory>

struct GraphLayerTest : BackEndTest {
    static constexpr unsigned kActive = 0xFF00FF00u;
    static constexpr unsigned kInactive = 0xFFFFFF00u;

    void SetUp() override
    {
        // Must come first: it makes the back end used below.
        BackEndTest::SetUp();
        screen = std::make_unique<PatternScreen>(1000, 700, 0xFF000000u);
        // The colour is stored as signed decimal text, so 0xFF00FF00 becomes "-16711936".
        layout.Set("VIEW_FINDER_ACTIVE_COLOR", std::to_string(int(kActive)).c_str());
        layout.Set("VIEW_FINDER_INACTIVE_COLOR", std::to_string(int(kInactive)).c_str());
        layout.Set("MARK_LINE_WIDTH", "1");
        UFinegrainCoordiConvertParam& c = pack.mCoordiConvertParam;
        c.mnBImgShape = 2;
        c.mfBImageWidth = 40.0f;
        c.mfBTrapeziumAngle = 0.6f;
        c.mfBTotalDispLine = 200.0f;
        c.mfSampPointGap = 0.1f;
        c.mfBDispPointRange0 = 600.0f;
        c.mfBDispPointRange1 = 0.0f;
        c.mfCenterZoomScale = 1.0f;
        c.mfScanZoomScale = 1.0f;
        c.mGeomTrans.mfModeZoomScale = 1.0f;
        c.mGeomTrans.mfClipZoomScale = 1.0f;
        pack.SRCtsDispLineRange0 = -10.0f;
        pack.SRCtsDispLineRange1 = 12.0f;
        pack.SRCtsDispPointRange0 = 5.0f;
        pack.SRCtsDispPointRange1 = 40.0f;
        pack.m2DParamArea.mfBDepth = 60.0f;
        // The back end gets the address of the fixture's own pack, not a file's.
        backEnd->SetParamSource(&pack, nullptr);
        backEnd->AddImageParam(0, 20, 30, 420, 430);
        backEnd->AddImageParam(1, 500, 30, 900, 430);
        first = UBackEndImgParam::GuidOfIndex(0);
        second = UBackEndImgParam::GuidOfIndex(1);
    }
    void TearDown() override
    {
        // Has to run before the base TearDown, which destroys the back end this call goes through.
        backEnd->SetParamSource(nullptr, nullptr);
        screen.reset();
        BackEndTest::TearDown();
    }

    // Counts the lists, not the shapes in them: two lists of three shapes give 2.
    static std::size_t RegionListCount()
    {
        std::vector<std::vector<UShape*>> shapes;
        std::vector<int> values;
        int kind = 0;
        USRCAnalysisManager::GetInstance()->GetRegionShapes(shapes, values, kind);
        return shapes.size();
    }
    static std::size_t DepthMarkListCount() { return USRCAnalysisManager::GetInstance()->GetDepthMarks().size(); }

    ScopedLayoutKeys layout;
    std::unique_ptr<PatternScreen> screen;
    UFinegrainVelmoraParamPack pack;
    // Placeholders until SetUp has added the images.
    UGUID first = UGUID(0), second = UGUID(0);
};
