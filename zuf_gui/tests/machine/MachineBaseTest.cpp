// The machine model: the orders in which the five layers are started,
// reset and ended, the start-up events in the standard log, missing layers,
// and what the machine deletes.

#include "UBaseZuvavirApplication.h"
#include "UBaseZuvavirArchitecture.h"
#include "UBaseZuvavirImage.h"
#include "UBaseZuvavirPeripheral.h"
#include "UBaseZuvavirPlatform.h"
#include "UMachineBase.h"
#include "UStdLog.h"
#include "ZufInit.h"

#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "ScopedBaseConfigRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The trait asks from a context unrelated to the class, so a constructor open only to derived
// classes counts as absent. TestMachine still passes the same two arguments from its initialiser
// list.
static_assert(!std::is_constructible_v<UMachineBase, UObject*, int>, "only a derived machine is made");

namespace
{
// Written to events.xml by SetUp. The logger name must stay the one StartUpEvents asks the capture
// for, and the id shows up in the expected texts as "[4711]", so a change here has to be made in
// kSixEvents too.
const char* const kEvents = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<log>\n"
                            "  <event id=\"4711\" GUID=\"029098BD-C58F-41FB-AEBC-E9973185755B\" level=\"info\" "
                            "logger=\"zuvavir.application\" msg=\"%s\"/>\n"
                            "</log>\n";

// Where the events go; the layers write the number of events so far into
// the shared log, so the test sees each event follow its step.
class EventCounter
{
public:
    virtual ~EventCounter() = default;
    // Asked in the middle of a step, before the machine has written that step's own event. A
    // recorded "@1" therefore means that one earlier step has already been logged.
    virtual size_t Events() = 0;
};

// A layer of the given base class that notes each hook: "<name> <hook>".
template <typename Base>
class RecordingLayer : public Base
{
public:
    // The arguments after the counter go unchanged to the base class, because the layers'
    // constructors differ: an architecture takes a parent alone, a platform takes a parent and an
    // id.
    template <typename... Args>
    RecordingLayer(std::string name, Names* log, EventCounter* events, Args... args)
        : Base(args...), m_Name(std::move(name)), m_pLog(log), m_pEvents(events)
    {
    }
    // Notes the deletion without asking the counter. The log is reached through the layer's own
    // pointer, so it has to outlive the layer, also when a machine or another owner deletes the
    // layer.
    ~RecordingLayer() override { m_pLog->push_back("~" + m_Name); }

    void Init() override { Note("init"); }
    // The flag becomes part of the text, so a test sees that the machine passed on the value it
    // was given.
    void ResetSystemForPresetExit(bool flag) override { Note(flag ? "preset-exit 1" : "preset-exit 0"); }
    void ResetSystemForAutoTest() override { Note("auto-test"); }
    void Exit() override { Note("exit"); }

private:
    void Note(const std::string& hook)
    {
        std::string line = m_Name + " " + hook;
        // Without a counter the line has no "@" part, for tests that compare the order alone.
        if (m_pEvents)
            line += " @" + std::to_string(m_pEvents->Events());
        m_pLog->push_back(line);
    }

    std::string m_Name;
    Names* m_pLog;
    EventCounter* m_pEvents;
};

// One bit per layer, so that a set of layers fits in one number: kAllLayers & ~kPlatform is 31 - 2
// = 29 and leaves the other four.
enum Layer : unsigned
{
    kArchitecture = 1,
    kPlatform = 2,
    kPeripheral = 4,
    kImage = 8,
    kApplication = 16,
    kAllLayers = 31,
};

// A machine with recording layers as its children (those in `layers`);
// its framework steps are noted instead of run, unless `realZufSteps`.
class TestMachine : public UMachineBase
{
public:
    // The layers get this machine as their parent, so the object tree deletes them along with it.
    // A layer whose bit is missing is simply not made.
    TestMachine(Names* log, EventCounter* events, unsigned layers = kAllLayers, bool realZufSteps = false)
        : UMachineBase(nullptr, 0), m_pLog(log), m_pEvents(events), m_bRealZufSteps(realZufSteps)
    {
        if (layers & kArchitecture)
            m_pUDopArchitecture = new RecordingLayer<UBaseZuvavirArchitecture>("architecture", log, events, this);
        if (layers & kPlatform)
            m_pUDopPlatform = new RecordingLayer<UBaseZuvavirPlatform>("platform", log, events, this, 0);
        if (layers & kPeripheral)
            m_pUDopPeripheral = new RecordingLayer<UBaseZuvavirPeripheral>("peripheral", log, events, this, 0);
        if (layers & kImage)
            m_pUDopImage = new RecordingLayer<UBaseZuvavirImage>("image", log, events, this);
        if (layers & kApplication)
            m_pUDopApplication = new RecordingLayer<UBaseZuvavirApplication>("application", log, events, this);
    }

    // A start-up object that was not run, as if InitZuf had made it; or
    // one made outside the machine's tree.
    ZufInit* GiveStartUpObject(bool asChild = true)
    {
        // Without a parent the object can be reached through m_pZUF alone, which lets a test tell
        // deletion through the member from deletion through the tree. Meant for one call per
        // machine, since the member is just overwritten.
        m_pZUF = new ZufInit(asChild ? this : nullptr);
        return m_pZUF;
    }
    ZufInit* StartUpObject() const { return m_pZUF; }
    // The qualified call goes past the override below, so the base step runs without a line in the
    // log.
    void CallBaseExitZuf() { UMachineBase::ExitZuf(); }

    // Layers made elsewhere, which the machine must not delete.
    void UseLayers(UBaseZuvavirArchitecture* a, UBaseZuvavirPlatform* pl, UBaseZuvavirPeripheral* pe,
                   UBaseZuvavirImage* i, UBaseZuvavirApplication* ap)
    {
        // Goes with a layer mask of 0, so that no recording layers are in the members before. The
        // parent of the given layers stays their owner.
        m_pUDopArchitecture = a;
        m_pUDopPlatform = pl;
        m_pUDopPeripheral = pe;
        m_pUDopImage = i;
        m_pUDopApplication = ap;
    }

protected:
    void InitZuf() override
    {
        // Noted before the real step runs, so the count in the line leaves out whatever the step
        // itself writes.
        Note("zuf init");
        if (m_bRealZufSteps)
            UMachineBase::InitZuf();
    }
    void ExitZuf() override
    {
        Note("zuf exit");
        if (m_bRealZufSteps)
            UMachineBase::ExitZuf();
    }

private:
    void Note(const std::string& line)
    {
        // The same "@" form as in RecordingLayer, so framework steps and layer hooks can be
        // compared in one list.
        m_pLog->push_back(m_pEvents ? line + " @" + std::to_string(m_pEvents->Events()) : line);
    }

    Names* m_pLog;
    EventCounter* m_pEvents;
    bool m_bRealZufSteps;
};

// The fixture is itself the event counter, so a test passes "this" to its machine to have the
// steps numbered, or null to leave the numbers out.
class MachineBaseTest : public MainTaskTest, public EventCounter
{
protected:
    void SetUp() override
    {
        // The configuration and its events.xml are in place before the log is reset, so a log
        // started afterwards finds the definition. The capture comes last and holds what the test
        // itself causes.
        MainTaskTest::SetUp();
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>("[CONFIG]\nSTANDARD_LOG_DEFINE_PATH=%ZufBaseDataDir%/events.xml\n");
        m_pRoot->WriteData("events.xml", kEvents);
        UStdLog::ResetForTesting();
        m_pCapture = std::make_unique<ScopedCaptureLog>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the log is reset while its configuration root still exists, and
        // the base fixture ends last.
        m_pCapture.reset();
        UStdLog::ResetForTesting();
        m_pRoot.reset();
        MainTaskTest::TearDown();
    }

    // The start-up events, "[id]text" each.
    Names StartUpEvents()
    {
        // The level goes in front of the text, which gives "Info [4711]Successfully initialized
        // Zuf", the form used in kSixEvents.
        Names out;
        for (const CapturedLine& l : m_pCapture->LinesOf("zuvavir.application"))
            out.push_back(l.level + " " + l.text);
        return out;
    }
    size_t Events() override { return StartUpEvents().size(); }

    // Forgets what was captured so far.
    void ResetCapture()
    {
        // The old capture has to end before the next begins. Assigning the new one directly would
        // construct it while the old one is still active.
        m_pCapture.reset();
        m_pCapture = std::make_unique<ScopedCaptureLog>();
    }

    // Reduces each exception report to its failed condition: "\nCondition:" is 11 characters long,
    // and the text from there to the next line break is kept, for example "m_pZUF". A report
    // without that mark is returned whole, and a condition on the last line runs to the end of the
    // text.
    Names Reports()
    {
        Names out;
        for (const CapturedLine& l : m_pCapture->LinesOf("zuvavir.exception"))
        {
            const size_t at = l.text.find("\nCondition:");
            const size_t end = l.text.find('\n', at + 1);
            out.push_back(at == std::string::npos ? l.text : l.text.substr(at + 11, end - at - 11));
        }
        return out;
    }

    // Lives in the fixture and so outlasts a machine that is local to a test body, whose layers
    // still write to it when they are destroyed.
    Names log;

private:
    std::unique_ptr<ScopedBaseConfigRoot> m_pRoot;
    std::unique_ptr<ScopedCaptureLog> m_pCapture;
};

// In start-up order, framework first. The test of the missing layers takes one entry out and
// expects the rest in this same order.
const Names kSixEvents = {
    "Info [4711]Successfully initialized Zuf",          "Info [4711]Successfully initialized Architecture",
    "Info [4711]Successfully initialized Platform",     "Info [4711]Successfully initialized Peripheral",
    "Info [4711]Successfully initialized Image",        "Info [4711]Successfully initialized Application",
};
} // namespace

TEST_F(MachineBaseTest, StartUpRunsTheFrameworkThenTheLayersEachFollowedByItsEvent)
{
    TestMachine machine(&log, this);
    machine.InitInstance();
    EXPECT_EQ(log, (Names{"zuf init @0", "architecture init @1", "platform init @2", "peripheral init @3",
                          "image init @4", "application init @5"}));
    EXPECT_EQ(StartUpEvents(), kSixEvents);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MachineBaseTest, ShutDownIsTheReverseOfStartUpAndWritesNothing)
{
    TestMachine machine(&log, this);
    // Needed for a quiet shut-down: ending a machine without a start-up object reports m_pZUF.
    machine.GiveStartUpObject();
    machine.ExitInstance();
    EXPECT_EQ(log, (Names{"application exit @0", "image exit @0", "peripheral exit @0", "platform exit @0",
                          "architecture exit @0", "zuf exit @0"}));
    EXPECT_TRUE(StartUpEvents().empty());
    EXPECT_TRUE(Reports().empty());
}

// The resets do not follow the start-up order, in which the image comes before the application.
// Both kinds of reset must keep this difference.
TEST_F(MachineBaseTest, BothResetsPutTheApplicationBeforeTheImage)
{
    struct Case
    {
        const char* name;
        int reset; // 0 auto test, 1 preset exit with false, 2 preset exit with true
        std::string hook;
    };
    const Case cases[] = {{"auto test", 0, "auto-test"}, {"preset exit false", 1, "preset-exit 0"},
                          {"preset exit true", 2, "preset-exit 1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the machine, so it still exists when the layers' destructors write to it
        // at the end of the round.
        Names calls;
        TestMachine machine(&calls, nullptr);
        if (c.reset == 0)
            machine.ResetSystemForAutoTest();
        else
            machine.ResetSystemForPresetExit(c.reset == 2);
        calls.resize(5); // leave out the layers' destruction
        EXPECT_EQ(calls, (Names{"architecture " + c.hook, "platform " + c.hook, "peripheral " + c.hook,
                                "application " + c.hook, "image " + c.hook}));
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MachineBaseTest, PlainBaseLayersRunTheWholeStartUp)
{
    TestMachine machine(&log, nullptr, 0);
    // Declared after the machine, so it is destroyed first and takes the layers with it. The
    // machine's destructor must therefore leave its layer members alone.
    UObject owner(nullptr, 0);
    auto* architecture = new UBaseZuvavirArchitecture(&owner);
    auto* platform = new UBaseZuvavirPlatform(&owner, 0x2000E01);
    auto* peripheral = new UBaseZuvavirPeripheral(&owner, 0x2000E02);
    auto* image = new UBaseZuvavirImage(&owner);
    auto* application = new UBaseZuvavirApplication(&owner);
    EXPECT_EQ(architecture->GetId(), 0);
    EXPECT_EQ(platform->GetId(), 0x2000E01);
    EXPECT_EQ(UObject::GetDestObj(0x2000E02), peripheral);
    EXPECT_EQ(image->GetId(), 0);
    EXPECT_EQ(application->GetId(), 0);
    machine.UseLayers(architecture, platform, peripheral, image, application);
    machine.InitInstance();
    machine.ResetSystemForAutoTest();
    machine.ResetSystemForPresetExit(true);
    image->Reset();
    platform->OnInitFinished();
    machine.GiveStartUpObject();
    machine.ExitInstance();
    // Plain layers note nothing, so the log holds just the machine's two framework steps, without
    // counts because no counter was given.
    EXPECT_EQ(log, (Names{"zuf init", "zuf exit"}));
    EXPECT_EQ(StartUpEvents(), kSixEvents);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MachineBaseTest, AMissingLayerIsReportedAndTheOtherStepsStillRun)
{
    struct Case
    {
        unsigned missing;
        const char* member;
        const char* event; // the start-up event that is left out
    };
    const Case cases[] = {
        {kArchitecture, "m_pUDopArchitecture", "Info [4711]Successfully initialized Architecture"},
        {kPlatform, "m_pUDopPlatform", "Info [4711]Successfully initialized Platform"},
        {kPeripheral, "m_pUDopPeripheral", "Info [4711]Successfully initialized Peripheral"},
        {kImage, "m_pUDopImage", "Info [4711]Successfully initialized Image"},
        {kApplication, "m_pUDopApplication", "Info [4711]Successfully initialized Application"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member);
        // Each case compares whole lists, so reports and events of the case before must be gone.
        ResetCapture();
        // Outside the inner block, so that the destructors' lines are already in it when the calls
        // are counted.
        Names calls;
        {
            TestMachine machine(&calls, nullptr, kAllLayers & ~c.missing);
            machine.GiveStartUpObject();
            machine.InitInstance();
            machine.ResetSystemForAutoTest();
            machine.ResetSystemForPresetExit(false);
            machine.ExitInstance();
        }
        // Once per sequence, and nothing else.
        EXPECT_EQ(Reports(), (Names(4, c.member)));
        // Every present layer got all four hooks.
        EXPECT_EQ(calls.size(), 2 + 4 * 4 + 4u);
        Names events = kSixEvents;
        events.erase(std::find(events.begin(), events.end(), c.event));
        EXPECT_EQ(StartUpEvents(), events);
    }
}

TEST_F(MachineBaseTest, ShuttingDownWithoutAStartUpObjectIsReported)
{
    // With the real framework steps and no start-up before, m_pZUF is still null when the
    // shut-down reaches it.
    TestMachine machine(&log, nullptr, kAllLayers, true);
    machine.ExitInstance();
    EXPECT_EQ(Reports(), (Names{"m_pZUF"}));
    // The layers still ended, and the framework step found nothing to do.
    EXPECT_EQ(log, (Names{"application exit", "image exit", "peripheral exit", "platform exit",
                          "architecture exit", "zuf exit"}));
    EXPECT_EQ(machine.StartUpObject(), nullptr);
    // Running the base step again on a null member adds no report, so the single report comes from
    // ExitInstance and not from ExitZuf.
    machine.CallBaseExitZuf();
    EXPECT_EQ(machine.StartUpObject(), nullptr);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(MachineBaseTest, DestroyingTheMachineDeletesItsStartUpObjectButNoLayerThroughItsMembers)
{
    // Must be declared before the owner: at the end of the test the owner deletes the layers, and
    // their destructors still write here.
    Names gone;
    UObject owner(nullptr, 0);
    // Layers owned elsewhere survive the machine.
    auto* architecture = new RecordingLayer<UBaseZuvavirArchitecture>("architecture", &gone, nullptr, &owner);
    auto* platform = new RecordingLayer<UBaseZuvavirPlatform>("platform", &gone, nullptr, &owner, 0);
    auto* peripheral = new RecordingLayer<UBaseZuvavirPeripheral>("peripheral", &gone, nullptr, &owner, 0);
    auto* image = new RecordingLayer<UBaseZuvavirImage>("image", &gone, nullptr, &owner);
    auto* application = new RecordingLayer<UBaseZuvavirApplication>("application", &gone, nullptr, &owner);
    {
        TestMachine machine(&log, nullptr, 0);
        machine.UseLayers(architecture, platform, peripheral, image, application);
        ZufInit* startUp = machine.GiveStartUpObject();
        EXPECT_EQ(startUp->Parent(), &machine);
        // The start-up object does not write to the log itself, so a child of it serves as
        // witness: its line appears when the object is deleted with its children.
        new NamedObject(startUp, 0, "start-up child", &gone);
    }
    // No layer line may be here, although the machine held pointers to all five.
    EXPECT_EQ(gone, (Names{"~start-up child"}));
    gone.clear();

    // The start-up object goes through the member even outside the tree.
    {
        TestMachine machine(&log, nullptr, 0);
        new NamedObject(machine.GiveStartUpObject(false), 0, "start-up child", &gone);
    }
    EXPECT_EQ(gone, (Names{"~start-up child"}));
    gone.clear();

    // Layers that are the machine's children go once, with the tree.
    {
        TestMachine machine(&gone, nullptr);
    }
    // Sorted because the order in which the tree deletes its children is not part of the check. A
    // layer deleted twice or left alive would still change the list.
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (Names{"~application", "~architecture", "~image", "~peripheral", "~platform"}));
}
