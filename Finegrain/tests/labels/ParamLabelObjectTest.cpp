/*
 * Checks the text that parameter labels form from an exam's records, first one label at a time and
 * then as the table the back end builds. The fixture hands the back end the addresses of its own
 * pack and VM info, so a value a test sets there shows up in the next label update. The layout
 * comes from an XML file named by an ini file, and it must be bound before a group loads its mode.
 * The label style is a process-wide object, so the fixture puts it back after each test.
 */
#include "BackEndTestSupport.h"
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UEnvironmentConfig.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"
#include "UParamLabelController.h"
#include "UParamLabelGroup.h"
#include "UParamLabelObject.h"
#include "UParamLabelObjectFactory.h"
#include "UParamLabelStyle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {
using Strings = std::vector<std::string>;

// A loaded exam's records behind the back end, the separator set, and a
// label configuration bound through the environment configuration.
struct Labels : BackEndTest {
    ScopedTempDir dir;
    UFinegrainVelmoraParamPack pack;
    UFinegrainVMInfo vm;
    // Copied while the fixture is constructed, before SetUp changes the shared style, so TearDown
    // can restore what was there.
    UParamLabelStyle savedStyle = UParamLabelStyle::Instance();

    void SetUp() override
    {
        // The base comes first because the next line already uses backEnd.
        BackEndTest::SetUp();
        backEnd->SetParamSource(&pack, &vm);
        UParamLabelStyle::Instance().title_param_separator = " ";
        UParamLabelStyle::Instance().loaded = true;
        Configure(R"(<ParamLabelGroup><Mode name="FinegrainHarmonic" title="SR VAVE">
            <Param key="ParaMode" row="0" col="0"/><Param key="Opacity" row="1" col="0"/>
            <Param key="Contrast" row="2" col="0"/></Mode>
            <Mode name="FinegrainTissue" title="Tissue"><Param key="Gain" row="0" col="0"/>
            <Param key="Depth" row="1" col="0"/><Param key="Vantix" row="2" col="0"/></Mode></ParamLabelGroup>)");
    }
    void TearDown() override
    {
        // Drops the binding to an ini file that lies in this test's temporary folder.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UParamLabelStyle::Instance() = savedStyle;
        BackEndTest::TearDown();
    }
    void Configure(const std::string& xml)
    {
        WriteWholeFile(dir / "labels.xml", xml);
        // The stream is a temporary and closes at the end of this statement, so the ini file is
        // complete on disk before it is bound below.
        std::ofstream(dir / "envconfig.ini") << "[CONFIG]\nParamGroupConfigFile=" << (dir / "labels.xml") << "\n";
        // Tests call Configure more than once on the same path; the reset drops the earlier
        // binding so the new content is read.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((dir / "envconfig.ini").c_str());
    }
    // The text a label of `key` forms, or "(not shown)".
    std::string Text(const char* key)
    {
        // Declared before the label, so the label, which is given the group's address, is
        // destroyed first.
        UParamLabelGroup group(UGUID(0));
        std::unique_ptr<UParamLabelObject> label(
            CreateParamLabelObject(UParamLabelObjectFactory::Instance(), &group, UGUID(0), key, nullptr));
        if (label == nullptr)
            return "(no kind)";
        // Replaces the layout from SetUp with a mode holding this key alone, so entry 0 of the
        // text list can only be this label's text.
        Configure(std::string("<ParamLabelGroup><Mode name=\"M\" title=\"t\"><Param key=\"") + key +
                  "\" row=\"0\" col=\"0\"/></Mode></ParamLabelGroup>");
        group.LoadConfig("M");
        // A false result means the label hides itself. That differs from a label that is shown
        // with an empty text, which returns "" below.
        if (!label->Update())
            return "(not shown)";
        return group.GetTextList().at(0);
    }
};

TEST_F(Labels, EachKindsText)
{
    struct Case {
        const char* key;
        std::function<void(UFinegrainVelmoraParamPack&, UFinegrainVMInfo&)> set;
        std::string text;
    };
    // Adapts a setter that needs only the 2D area to the two-argument form of Case::set. The inner
    // lambda copies f, since it is called long after area has returned.
    const auto area = [](auto f) {
        return [f](UFinegrainVelmoraParamPack& p, UFinegrainVMInfo&) { f(p.m2DParamArea); };
    };
    // Rows sit on the edges of each rule. Depth is held in tenths: 84.5 goes up to 8.5 while 84.49
    // gives 8.4. A frame rate of 0.2 shows as 1, not 0. Opacity is cut, not rounded: 0.555 gives
    // 55%. A nonzero mnNewVantix wins over mnVantix and adds the plus sign. Echo Boost that is on
    // without an algorithm, and a dynamic range level outside the count, are shown with an empty
    // text instead of being hidden.
    const Case cases[] = {
        {"Depth", area([](auto& a) { a.mfBDepth = 85.0f; }), "D 8.5"},
        {"Depth", area([](auto& a) { a.mfBDepth = 84.5f; }), "D 8.5"},
        {"Depth", area([](auto& a) { a.mfBDepth = 84.49f; }), "D 8.4"},
        {"Gain", area([](auto& a) { a.mnBGain = 52; }), "G 52"},
        {"FrameRate", area([](auto& a) { a.mfFrameRateDisplay = 0.2f; }), "FR 1"},
        {"FrameRate", area([](auto& a) { a.mfFrameRateDisplay = 29.5f; }), "FR 30"},
        {"Zoom", area([](auto& a) { a.mfUserZoomScale = 1.0005f; }), "(not shown)"},
        {"Zoom", area([](auto& a) { a.mfUserZoomScale = 1.25f; }), "Z 1.25"},
        {"Vantix", area([](auto& a) { a.mnNewVantix = 2; a.mnVantix = 3; }), "Vantix+ 2"},
        {"Vantix", area([](auto& a) { a.mnVantix = 3; }), "Vantix 3"},
        {"Vantix", area([](auto&) {}), "(not shown)"},
        {"Raybend", area([](auto& a) { a.mnRaybend = 4; }), "Raybend 4"},
        {"Raybend", area([](auto&) {}), "(not shown)"},
        {"Tactyl", area([](auto& a) { a.mbBTactylOn = true; }), "Tactyl"},
        {"Tactyl", area([](auto&) {}), "(not shown)"},
        {"EchoBoost", area([](auto& a) { a.mbIsEchoBoostOn = true; a.mnEchoBoostAlgrithmSelected = 2; }), "Echo Boost 2"},
        {"EchoBoost", area([](auto& a) { a.mbIsEchoBoostOn = true; }), ""},
        {"EchoBoost", area([](auto& a) { a.mnEchoBoostAlgrithmSelected = 2; }), "(not shown)"},
        {"Lithotrity", area([](auto&) {}), "(not shown)"},
        {"SSI", area([](auto& a) { a.mnTSI = 3; }), "SSI 3"},
        {"SSC", area([](auto& a) { a.mbFeTSIAutoAdujst = true; }), "SSC"},
        {"SSC", area([](auto&) {}), "(not shown)"},
        {"FuseRatio", area([](auto&) {}), "(not shown)"},
        {"RespModelingQF", area([](auto&) {}), "(not shown)"},
        {"DynamicRange", area([](auto& a) { a.mnDynamicRangeCount = 3; a.mnCurDynamicLevel = 2; a.mDynamicRange[2] = 66; }), "DR 66"},
        {"DynamicRange", area([](auto& a) { a.mDynamicRange[0] = 66; }), ""},
        {"DynamicRange", area([](auto& a) { a.mnDynamicRangeCount = 3; a.mnCurDynamicLevel = 255; }), ""},
        {"Freq", area([](auto& a) { a.msBProbeFrqName = "H5.0"; }), "F H5.0"},
        {"ParaMode", [](auto& p, auto&) { p.ParaModeName = "Flow-Velocity"; }, " Flow Velocity"},
        {"ParaMode", [](auto& p, auto&) { p.ParaModeName = "Vas-Density"; }, " Vas Density"},
        {"ParaMode", [](auto& p, auto&) { p.ParaModeName = "VD-Direction"; }, " VD Direction"},
        {"Opacity", [](auto&, auto& v) { v.Opacity = 0.555f; }, "O 55%"},
        {"Contrast", [](auto&, auto& v) { v.Contrast = 0.25f; }, "C 25%"},
        {"Nothing", [](auto&, auto&) {}, "(no kind)"},
    };
    ScopedAssertRecorder asserts;
    for (const Case& c : cases) {
        // Assigning new values clears what the previous row set and keeps the addresses the back
        // end was given in SetUp.
        pack = UFinegrainVelmoraParamPack();
        vm = UFinegrainVMInfo();
        c.set(pack, vm);
        EXPECT_EQ(Text(c.key), c.text) << c.key;
    }
    // The one assertion comes from the unknown key "Nothing", for which no label object exists.
    EXPECT_EQ(asserts.Reported(), (Strings{"0 != p_obj"}));
    pack.ParaModeName = "Other-Mode";
    EXPECT_EQ(Text("ParaMode"), " Other-Mode");
    // An unlisted mode name keeps its hyphen and raises a second assertion; the recorder
    // accumulates, so the first is still in the list.
    EXPECT_EQ(asserts.Reported(), (Strings{"0 != p_obj", "0"}));
    // The table above uses 18 different known keys, one for each registered kind. A new kind needs
    // a row there and a higher number here.
    EXPECT_EQ(UParamLabelObjectFactory::Instance().Size(), 18u);
}

TEST_F(Labels, TheLabelTableAfterTheExamIsLoaded)
{
    backEnd->AddImageParam(0, 0, 0, 400, 300);
    pack.ParaModeName = "Flow-Direction";
    pack.m2DParamArea.mfBDepth = 120;
    pack.m2DParamArea.mnBGain = 40;
    vm.Opacity = 0.5f;
    vm.Contrast = 0.75f;
    // This message builds the table from the records as they stand now, so the values have to be
    // set before it is sent.
    EXPECT_EQ(Send(3772, 0, 0), 1);
    const auto& table = backEnd->GetLabelControllerData();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("SR VAVE"), (Strings{" Flow Direction", "O 50%", "C 75%"}));
    // The tissue group adds its labels in its own order (Depth before Gain);
    // Vantix with both levels 0 is not shown; Freq is not configured.
    EXPECT_EQ(table.at("Tissue"), (Strings{"D 12.0", "G 40"}));

    // Both modes titled alike: one entry, the harmonic texts.
    Configure(R"(<ParamLabelGroup><Mode name="FinegrainHarmonic" title="X"><Param key="Opacity" row="0" col="0"/></Mode>
        <Mode name="FinegrainTissue" title="X"><Param key="Gain" row="0" col="0"/></Mode></ParamLabelGroup>)");
    EXPECT_EQ(Send(3772, 0, 0), 1);
    // The whole map is compared, so "SR VAVE" and "Tissue" from the first message must be gone:
    // the table is rebuilt, not extended.
    EXPECT_EQ(backEnd->GetLabelControllerData(), (std::map<std::string, Strings>{{"X", {"O 50%"}}}));
    // This message empties the table.
    EXPECT_EQ(Send(3773, 0, 0), 1);
    EXPECT_TRUE(backEnd->GetLabelControllerData().empty());
}

TEST_F(Labels, AKeysFirstTextStays)
{
    Configure(R"(<ParamLabelGroup><Mode name="M" title="t"><Param key="Gain" row="0" col="0"/></Mode></ParamLabelGroup>)");
    UParamLabelGroup group(UGUID(0));
    group.LoadConfig("M");
    EXPECT_EQ(group.GetTitle(), "t");
    EXPECT_TRUE(group.SetLabelText("Gain", "first"));
    // The false result tells the caller that the key already has a text; the list below still
    // holds "first".
    EXPECT_FALSE(group.SetLabelText("Gain", "second"));
    EXPECT_FALSE(group.SetLabelText("Depth", "not configured"));
    EXPECT_EQ(group.GetTextList(), (Strings{"first"}));
    group.AddLabel("Gain");
    group.AddLabel("Gain");
    // Adding the same key twice counts twice, and the configured key that already has a text does
    // not count as a label.
    EXPECT_EQ(group.GetLabelCount(), 2u);
    group.ClearLabels();
    EXPECT_EQ(group.GetLabelCount(), 0u);
}
} // namespace
