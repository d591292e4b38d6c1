// The control specs read from layout elements: position limits, "Param"
// children, the kinds' type texts and copies, and the control factory
// manager.

#include "UAbstractTouchPadControlFactory.h"
#include "UAbstractTouchPadControlFactoryCreator.h"
#include "UCmdTouchPadButtonSpec.h"
#include "UParamTouchPadButtonSpec.h"
#include "UTouchPadControlFactoryManager.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include "ScopedAssertRecorder.h"
#include "ScopedScreenSizes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The touch panel's size is the upper limit for the position attributes, with the limit itself
// still allowed.
constexpr int kTouchW = 1024;
constexpr int kTouchH = 768;

// Reads one element and keeps the document alive with it.
class Element
{
public:
    // The parse result is kept, so that Root can answer null for bad XML instead of asking a
    // failed parser for its document.
    explicit Element(const std::string& xml) { m_bParsed = m_Parser.ParseString(xml.c_str()); }
    // The node belongs to the parser's document and is valid as long as this Element lives.
    UXmlNode* Root() { return m_bParsed ? m_Parser.GetDocument()->GetRootNode() : nullptr; }

private:
    UXMLParser m_Parser;
    bool m_bParsed = false;
};

class CtrlSpecsTest : public ::testing::Test
{
protected:
    // The first pair of sizes is larger than the touch panel's. An x of 1025 fits in 1280 but not
    // in 1024, so the cases show which size is the limit.
    ScopedScreenSizes sizes{1280, 1024, kTouchW, kTouchH};
};
} // namespace

TEST_F(CtrlSpecsTest, PositionAttributesWithinTheTouchPanel)
{
    struct Case
    {
        const char* attributes;
        int x, y, width, height;
    };
    // A value outside 0 to the panel's size, a missing or empty attribute and a number too large
    // in either direction all give -1. Otherwise the leading number counts: " +12px" gives 12,
    // "7.9" gives 7, and "abc", with no digits, gives 0.
    const Case cases[] = {
        {R"(x="10" y="20" width="30" height="40")", 10, 20, 30, 40},
        {R"(x="-5" y="0" width="0" height="0")", -1, 0, 0, 0},
        {R"(x="1024" y="768" width="1024" height="768")", 1024, 768, 1024, 768},
        {R"(x="1025" y="769" width="1025" height="769")", -1, -1, -1, -1},
        {R"(y="5")", -1, 5, -1, -1},
        {R"(x=" +12px" y="abc" width="" height="7.9")", 12, 0, -1, 7},
        {R"(x="99999999999" y="-99999999999")", -1, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        Element element(std::string("<Button ") + c.attributes + "/>");
        ASSERT_NE(element.Root(), nullptr) << c.attributes;
        // Built with 100 everywhere, so a -1 below was written by the reading and is not a
        // leftover; an absent attribute therefore overwrites what the constructor was given.
        UTouchPadButtonSpec spec(3, 100, 100, 100, 100);
        spec.InitSpecByXmlNode(element.Root());
        EXPECT_EQ(spec.GetX(), c.x) << c.attributes;
        EXPECT_EQ(spec.GetY(), c.y) << c.attributes;
        EXPECT_EQ(spec.GetWidth(), c.width) << c.attributes;
        EXPECT_EQ(spec.GetHeight(), c.height) << c.attributes;
        // The control id is not read from the element and stays as constructed.
        EXPECT_EQ(spec.GetCtrlId(), 3);
    }
}

TEST_F(CtrlSpecsTest, ParamChildrenByExactNameLaterKeyWins)
{
    ScopedAssertRecorder asserts;
    Element element(R"(<Button x="1">
        <Param Key="a" Value=""/>
        <Param Key="a" Value="b"/>
        <Param Key="flag"/>
        <param Key="lower" Value="x"/>
        <PARAM Key="upper" Value="x"/>
        <Other><Param Key="nested" Value="x"/></Other>
        <Param Key="ICOFileName" Value="icon.png"/>
    </Button>)");
    UCmdTouchPadButtonSpec spec(1, 0, 0, 0, 0);
    // An entry set before the reading has to survive it: the children are added to the map and do
    // not replace it.
    spec.SetParmMap({{"kept", "1"}});
    spec.InitSpecByXmlNode(element.Root());
    // The second "a" overrides the empty first one, and "flag", which has no Value, becomes "yes".
    // The names "param" and "PARAM" do not match, and the Param inside Other is not a direct
    // child, so none of these is taken.
    const UTouchPadCtrlAbstractSpec::ParamMap expected = {
        {"a", "b"}, {"flag", "yes"}, {"ICOFileName", "icon.png"}, {"kept", "1"}};
    EXPECT_EQ(spec.GetParamMap(), expected);
    EXPECT_EQ(spec.GetX(), 1);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(CtrlSpecsTest, EmptyKeyIsReportedAndKept)
{
    ScopedAssertRecorder asserts;
    Element element(R"(<Button><Param Value="v"/></Button>)");
    UCmdTouchPadButtonSpec spec(1, 0, 0, 0, 0);
    spec.InitSpecByXmlNode(element.Root());
    // Stops the test here if nothing was reported, as the next line reads the first entry.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "\"\"!=key");
    // A missing Key reads as an empty one. It is reported once, but the entry is still stored
    // under the empty key.
    EXPECT_EQ(spec.GetParamMap(), (UTouchPadCtrlAbstractSpec::ParamMap{{"", "v"}}));
}

TEST_F(CtrlSpecsTest, PlainButtonKindsReadNoParamsAndNullNodeChangesNothing)
{
    Element element(R"(<Button x="4"><Param Key="a" Value="b"/></Button>)");
    // This kind takes the position from the element and leaves its Param child alone, unlike the
    // command kind above.
    UParamTouchPadButtonSpec spec(1, 0, 0, 0, 0);
    spec.InitSpecByXmlNode(element.Root());
    EXPECT_EQ(spec.GetX(), 4);
    EXPECT_TRUE(spec.GetParamMap().empty());

    UCmdTouchPadButtonSpec cmd(1, 0, 0, 0, 0);
    // False means that there was no node to read; with a real node the same call returns true.
    EXPECT_FALSE(cmd.InitParamMapByXmlNode(nullptr));
    cmd.SetParmMap({{"k", "v"}});
    EXPECT_TRUE(cmd.InitParamMapByXmlNode(element.Root()));
}

TEST_F(CtrlSpecsTest, PlainControlSpecReportsAndReadsNothing)
{
    ScopedAssertRecorder asserts;
    Element element(R"(<Ctrl x="4"/>)");
    // Starts at 9, so the x="4" of the element would be noticed if it were read.
    UTouchPadCtrlSpec spec(1, 9, 9, 9, 9);
    spec.InitSpecByXmlNode(element.Root());
    EXPECT_EQ(spec.GetX(), 9);
    EXPECT_EQ(spec.CreateCtrl(nullptr), nullptr);
    UParamTouchPadButtonSpec param(1, 0, 0, 0, 0);
    param.InitFuncDestByXmlNode(element.Root());
    // Comparing the whole list checks the number of reports and their texts at once.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0", "0"}));
}

TEST_F(CtrlSpecsTest, SpecTypesAndClones)
{
    UParamTouchPadButtonSpec param(5, 1, 2, 3, 4);
    param.SetFuncID(77);
    param.SetPageIndex(2);
    param.SetParmMap({{"k", "v"}});
    // Clone hands a new object to the caller, who has to free it; hence the unique_ptr.
    std::unique_ptr<UTouchPadCtrlSpec> paramClone(param.Clone());
    EXPECT_EQ(param.GetSpecType(), "UParamTouchPadButtonSpec");
    // The type text is the same for the copy although its class is not, so code must not conclude
    // from the text that a cast to the param kind will work.
    EXPECT_EQ(paramClone->GetSpecType(), "UParamTouchPadButtonSpec");
    EXPECT_EQ(dynamic_cast<UFuncTouchPadButtonSpec*>(paramClone.get()), nullptr)
        << "the param kind's copy is a plain button spec";
    EXPECT_NE(dynamic_cast<UTouchPadButtonSpec*>(paramClone.get()), nullptr);
    EXPECT_EQ(paramClone->GetPageIndex(), 2);
    EXPECT_EQ(paramClone->GetParamMap(), param.GetParamMap());
    // The id and the size come from the constructor's arguments, while the page index and the
    // parameters were set later; the copy carries both sorts.
    EXPECT_EQ(paramClone->GetCtrlId(), 5);
    EXPECT_EQ(paramClone->GetHeight(), 4);

    UCmdTouchPadButtonSpec cmd(6, 1, 2, 3, 4);
    cmd.SetFuncID(88);
    cmd.SetSubFuncID(89);
    cmd.SetAppUiStyle("AdvaceFeature");
    std::unique_ptr<UTouchPadCtrlSpec> cmdClone(cmd.Clone());
    // The command kind's copy keeps its own class, so the fields that this class adds can be read
    // back from it.
    auto* cmdCopy = dynamic_cast<UCmdTouchPadButtonSpec*>(cmdClone.get());
    ASSERT_NE(cmdCopy, nullptr);
    EXPECT_EQ(cmdCopy->GetFuncID(), 88);
    EXPECT_EQ(cmdCopy->GetSubFuncID(), 89);
    EXPECT_EQ(cmdCopy->GetAppUiStyle(), "AdvaceFeature");
    EXPECT_EQ(cmdCopy->GetSpecType(), "UCmdTouchPadButtonSpec");

    // The pairs hold unique_ptrs and cannot be copied, which is why the loop takes them by
    // reference.
    const std::pair<std::unique_ptr<UTouchPadCtrlSpec>, const char*> types[] = {
        {std::make_unique<UTouchPadCtrlSpec>(0, 0, 0, 0, 0), "UTouchPadCtrlSpec"},
        {std::make_unique<UTouchPadButtonSpec>(0, 0, 0, 0, 0), "UTouchPadButtonSpec"},
        {std::make_unique<UFuncTouchPadButtonSpec>(0, 0, 0, 0, 0), "UFuncTouchPadButtonSpec"},
    };
    for (const auto& t : types)
    {
        EXPECT_EQ(t.first->GetSpecType(), t.second);
        // A spec whose page was never set has index -1.
        EXPECT_EQ(t.first->GetPageIndex(), -1);
    }
}

namespace
{
// Kept apart from the creator, so that its destruction can still be read after the manager has
// deleted it.
struct ControlFactoryLog
{
    int destroyed = 0;
    UTouchPadPresetGroupInfo* zone = nullptr;
};

class NullControlFactoryCreator : public UAbstractTouchPadControlFactoryCreator
{
public:
    explicit NullControlFactoryCreator(ControlFactoryLog* log) : m_pLog(log) {}
    ~NullControlFactoryCreator() override { ++m_pLog->destroyed; }
    // Notes the zone it was asked for and makes no factory, so a caller has to cope with null.
    UAbstractTouchPadControlFactory* CreateFactory(UTouchPadPresetGroupInfo* zone) override
    {
        m_pLog->zone = zone;
        return nullptr;
    }

private:
    // Not owned; the destructor writes to it, so the log must outlive the creator.
    ControlFactoryLog* m_pLog;
};
} // namespace

TEST_F(CtrlSpecsTest, ControlFactoryManagerOwnsItsCreator)
{
    UTouchPadControlFactoryManager* manager = UTouchPadControlFactoryManager::Instance();
    EXPECT_EQ(manager, UTouchPadControlFactoryManager::mInstance);
    // The manager is shared by the whole process, so this holds as long as earlier tests leave it
    // empty.
    EXPECT_EQ(manager->GetFactoryCreator(), nullptr);
    ControlFactoryLog first;
    ControlFactoryLog second;
    manager->SetFactoryCreator(new NullControlFactoryCreator(&first));
    EXPECT_EQ(manager->GetFactoryCreator()->CreateFactory(nullptr), nullptr);
    // The old creator is deleted during this call, while the new one stays alive.
    manager->SetFactoryCreator(new NullControlFactoryCreator(&second));
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(second.destroyed, 0);
    // Has to run before the test ends: the creator's destructor writes to a log on this stack. It
    // also leaves the manager empty for later tests.
    manager->SetFactoryCreator(nullptr);
    EXPECT_EQ(second.destroyed, 1);
    EXPECT_EQ(manager->GetFactoryCreator(), nullptr);
}
