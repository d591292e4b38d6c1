// The report tab's New and Edit in the outside report designer, run
// against the stand-in designer program (tests/support) copied into a
// folder whose name has a blank, with the exchange folder's name blank too:
// the parameter file element by element, the template read back, the
// folder kept or removed, power-off during the run, the wait for every
// designer process, and a designer that cannot be started.

#include "ReportPageFixture.h"

#include "FakeGuiCentre.h"
#include "RunProgram.h"
#include "UMeasOptionManager.h"
#include "RudevUrudev.h"
#include "UDesktopSession.h"
#include "UInterrupt.h"
#include "UWinMonitorProxy.h"
#include "XvfbServer.h"
#include "UMessage.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include <X11/Xlib.h>

// Runs the page's New and Edit against a real child process and judges them by what that process
// recorded, what the page lists and what lies on disk. SetUp prepares the program copy and its
// option file, OpenDesigner then starts the service and opens the page, and Press returns after
// the whole run is over. Whatever must happen during a run therefore comes from a LoopStepper or
// from the sleeper hook, both called from inside Press. Processes told to hold wait for a release
// file, and TearDown creates those files before it waits for the processes.
extern char** environ;

// Reaches the page's list to put a template there that the service never
// lists.
class UReportPresetPageTestAccess
{
public:
    // The page gets a heap copy, so the caller may pass a local object. The list is built again
    // afterwards, because the new entry needs a row before a test can select it.
    static void Append(UReportPresetPage* p_page, const UReportTemplate& tpl)
    {
        p_page->m_vecTemplates.push_back(new UReportTemplate(tpl));
        p_page->InitListView();
    }
    // The designer the page started, until it was reaped.
    static pid_t Designer(const UReportPresetPage* p_page) { return p_page->m_nDesigner; }
};

namespace
{
// Runs at the start of every pass of the framework's message loop (an
// interrupt due at once, each time), until its step says it is done.
class LoopStepper : public UInterrupt
{
public:
    // The step gets the number of the pass, starting at 1, and returns true when it is done. It
    // usually captures locals of the test by reference, so the stepper has to be declared after
    // them.
    explicit LoopStepper(std::function<bool(int)> step) : UInterrupt("report designer test"), m_Step(std::move(step)) {}
    // Takes the interrupt out even if the step never said it was done, so that a later message
    // loop does not call a step whose captured locals are gone.
    ~LoopStepper() override { Unregister(); }
    void Start() { Register(0, false); }
    void Response() override
    {
        // The count goes up before the step is called and stops once the step returns true. A step
        // that finishes on pass 3 leaves nPasses at 3, which the tests check to prove that it ran
        // to its end and was not called again.
        if (m_Step(++nPasses))
            Unregister();
    }
    int nPasses = 0;

private:
    std::function<bool(int)> m_Step;
};

// Notes the calls in order, so that a test can demand the pair true, false: ignored at the start
// and restored at the end. The region and the list belong to the fixture and are reached by
// pointer.
class ShutDownRecorder : public preset_page::PageInfoAccessor
{
public:
    ShutDownRecorder(int32_t* p_region, std::vector<bool>* p_calls) : PageInfoAccessor(p_region), m_pCalls(p_calls) {}
    void SetIgnoreShutDown(bool b_ignore) override { m_pCalls->push_back(b_ignore); }

private:
    std::vector<bool>* m_pCalls;
};

// Writes down the folder of each move request and moves nothing, so a test sees both how often it
// was asked for and with which path.
class MoveRecorder : public UMeasZuvavirAccessor
{
public:
    explicit MoveRecorder(std::vector<std::string>* p_moves) : m_pMoves(p_moves) {}
    void MoveTemplateForReportel(const std::string& str_folder) override { m_pMoves->push_back(str_folder); }

private:
    std::vector<std::string>* m_pMoves;
};

using Params = std::vector<std::pair<std::string, std::string>>;

// The order matters: Liver is row 0 and Kidney is row 1, so a template added by New is expected in
// row 2.
const std::vector<report_page::TemplateFile> kDesignerTemplates = {{"T1", "Liver", 9}, {"T2", "Kidney", 6}};

class ReportDesignerTest : public ReportPageTest
{
protected:
    void SetUp() override
    {
        ReportPageTest::SetUp();
        m_strRoot = m_Folder.Path();
        // The name is only put together here; SetUp creates the program's folder but not this one.
        m_strTemp = m_strRoot + "/report exchange";
        const std::string str_program_folder = m_strRoot + "/designer program";
        std::filesystem::create_directories(str_program_folder);
        // A name of this test process's own: a designer of another test
        // run on the machine is not taken for one of ours.
        m_strProgram = str_program_folder + "/Reportel-" + std::to_string(::getpid());
        std::filesystem::copy_file(REPORT_DESIGNER_STANDIN, m_strProgram);
        ::chmod(m_strProgram.c_str(), 0755);
        m_strRecord = m_strRoot + "/record.xml";
        m_strDesigned = m_strRoot + "/designed.xml";
        WriteDesigned("Designed");
        SetOptions({"record=" + m_strRecord, "template=" + m_strDesigned});
    }
    void TearDown() override
    {
        // Nothing the test started waits on.
        for (const std::string& str_release : m_vecReleases)
            std::ofstream(str_release).put('x');
        // A blocking wait, which is why the release files come first: a process still holding
        // would stop the test here. A test that has already reaped its process must clear
        // m_vecStarted.
        for (pid_t n_pid : m_vecStarted)
            ::waitpid(n_pid, nullptr, 0);
        // Made after the base class was set up, so it goes before the base class is torn down.
        m_pCentre.reset();
        ReportPageTest::TearDown();
    }

    // Replaces the file the designer hands back, so a test may call it again at any time before
    // the press. The name goes into the XML as it is and must not contain a quote, an ampersand or
    // an angle bracket.
    void WriteDesigned(const std::string& str_name)
    {
        WriteText(m_strDesigned, "<MeasReportPreset><ReportTemplate Id=\"@ID@\" Caption=\"" + str_name +
                                     "\" AppRegion=\"6\" PatInfoHead=\"6\" USImgNum=\"3\"/></MeasReportPreset>");
    }
    // Writes one option per line to a file beside the program, since the page passes the designer
    // nothing but the parameter file. A call replaces the whole earlier set: giving only "record="
    // also drops the "template=" from SetUp, and the designer then leaves no template.
    void SetOptions(const std::vector<std::string>& vec_options)
    {
        std::string str_text;
        for (const std::string& str : vec_options)
            str_text += str + "\n";
        WriteText(m_strProgram + ".args", str_text);
    }
    // Only names the file and remembers it; the file appears when somebody writes to it, and that
    // lets the holding process go. Being remembered here is what allows TearDown and the sleeper
    // to free a process after a failed test.
    std::string Release(const std::string& str_name)
    {
        m_vecReleases.push_back(m_strRoot + "/" + str_name);
        return m_vecReleases.back();
    }
    // The exchange locations beside what the service's configuration holds.
    void Configure(const std::string& str_program)
    {
        // Read before the other file is bound, because the new one holds just these three entries
        // and the database location must be carried over into it. A null answer becomes an empty
        // entry.
        const char* sz_db = UEnvironmentConfig::GetInstance()->GetLocation("MeasDefinitionDB", true);
        const std::string str_ini = m_strRoot + "/envconfig.ini";
        WriteText(str_ini, "[CONFIG]\nMeasDefinitionDB=" + std::string(sz_db != nullptr ? sz_db : "") +
                               "\nTEMP_REPORT_PATH=" + m_strTemp + "\nREPORTEL_PATH=" + str_program + "\n");
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }
    void OpenDesigner(const std::vector<report_page::TemplateFile>& vec_templates, const std::string& str_extra = "",
                      const std::string& str_program = "")
    {
        // The service comes first because Configure takes the database location from its
        // configuration. The accessors, the exchange paths, the templates and the GUI centre are
        // then all in place before the page opens.
        StartService(str_extra);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new ShutDownRecorder(&m_nRegion, &m_vecShutDown));
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new MoveRecorder(&m_vecMoves));
        Configure(str_program.empty() ? m_strProgram : str_program);
        WriteTemplates(vec_templates);
        m_pCentre = std::make_unique<meas_test::FakeGuiCentre>();
        OpenPage();
        // Takes the place of the page's real sleep and returns at once, so a poll meant to run
        // once a second spins without delay. The hook is looked up at each call, which lets a test
        // set m_OnSleep after the page is open. It gets the number of the call, starting at 1.
        Tab()->SetSleeper([this](unsigned n_ms) {
            m_vecSleeps.push_back(n_ms);
            if (m_OnSleep)
                m_OnSleep(static_cast<int>(m_vecSleeps.size()));
            // A broken wait must not hang the test.
            if (m_vecSleeps.size() > 50)
                for (const std::string& str_release : m_vecReleases)
                    std::ofstream(str_release).put('x');
        });
    }
    // Another designer process of the same program, started by the test.
    pid_t StartHeldDesigner(const std::string& str_release)
    {
        // The hold is given on the command line and not in the option file, because the page's own
        // designer is the same program and would read it there too.
        const std::string str_hold = "hold=" + str_release;
        const std::string str_param = m_strRoot + "/none.xml";
        // The parameter file named here is not created by the fixture; it fills the place where
        // the page puts its own path. The strings are named locals because argv points into them
        // until the spawn has returned.
        char* argv[] = {m_strProgram.data(), const_cast<char*>(str_param.c_str()), const_cast<char*>(str_hold.c_str()),
                        nullptr};
        pid_t n_pid = -1;
        EXPECT_EQ(::posix_spawn(&n_pid, m_strProgram.c_str(), nullptr, nullptr, argv, environ), 0);
        m_vecStarted.push_back(n_pid);
        return n_pid;
    }
    // Reaps the process when it has ended, so it says true once: a later call gets -1 from waitpid
    // and says false. While the process runs, waitpid gives 0.
    static bool HasEnded(pid_t n_pid)
    {
        int n_status = 0;
        return ::waitpid(n_pid, &n_status, WNOHANG) == n_pid;
    }
    // The other designer may still be on its way out when the scan of the
    // running programs no longer sees it (an exiting process shows neither
    // its program nor its command line): it ends within the bound.
    static bool EndsSoon(pid_t n_pid)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HasEnded(n_pid))
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The parameter file the designer got, as (name, value) in order; the
    // file is valid XML to xmllint.
    Params RecordedParams()
    {
        std::string str_lint;
        EXPECT_EQ(RunProgram({"xmllint", "--noout", m_strRecord}, str_lint), 0) << str_lint;
        const std::string str_xml = ReadText(m_strRecord);
        EXPECT_NE(str_xml.find("<ZuvavirPara>"), std::string::npos) << str_xml;
        Params out;
        // A line such as <para Id="T2"/> becomes the pair ("Id", "T2"). Order and repeated names
        // are kept, so NamesOf can be compared with a whole column, and escaped characters in a
        // value stay escaped.
        const std::regex para("<para ([A-Za-z]+)=\"([^\"]*)\"\\s*/>");
        for (auto it = std::sregex_iterator(str_xml.begin(), str_xml.end(), para); it != std::sregex_iterator(); ++it)
            out.emplace_back((*it)[1].str(), (*it)[2].str());
        return out;
    }
    // The record has one argument per line, so a path with a blank shows up as one entry if it
    // arrived whole and as two if it was split. A missing record gives an empty list.
    std::vector<std::string> RecordedArgs()
    {
        std::vector<std::string> vec_args;
        std::ifstream in(m_strRecord + ".argv");
        for (std::string str_line; std::getline(in, str_line);)
            vec_args.push_back(str_line);
        return vec_args;
    }
    static std::string ValueOf(const Params& params, const std::string& str_name)
    {
        for (const auto& [str_key, str_value] : params)
            if (str_key == str_name)
                return str_value;
        // Keeps a parameter that is absent apart from one that is present but empty, as Logo and
        // HospitalName are expected to be.
        return "<missing>";
    }
    static std::vector<std::string> NamesOf(const Params& params)
    {
        std::vector<std::string> vec_names;
        for (const auto& entry : params)
            vec_names.push_back(entry.first);
        return vec_names;
    }
    // The region lists the option manager gives.
    static std::string UsableRegions()
    {
        // Builds the expected text from the manager itself, each usable region followed by a
        // semicolon, so regions 9 and 6 would read "9;6;". The test thus does not depend on which
        // regions are enabled.
        std::string str_out;
        UMeasOptionManager::AppRegionIterator it;
        while (it.Next())
            if (UMeasOptionManager::GetInstance()->IsAppRegionUsable(it.Current().nRegion))
                str_out += std::to_string(it.Current().nRegion) + ";";
        return str_out;
    }
    // The copy exchanged with the designer, not the stored template: it is there while an Edit
    // runs and is gone after a completed run. UMeasXmlReportMng::TemplateFile names the stored
    // one.
    std::string NlsFile(const std::string& str_id)
    {
        return ReportFolder() + str_id + "/MeasReport/MeasReport_nls.xml";
    }

    TempFolder m_Folder;
    std::string m_strRoot;
    std::string m_strTemp;
    std::string m_strProgram;
    std::string m_strRecord;
    std::string m_strDesigned;
    std::vector<std::string> m_vecReleases;
    // Processes still to be reaped by TearDown, which are those the test started itself; the page
    // reaps its own designer.
    std::vector<pid_t> m_vecStarted;
    std::vector<bool> m_vecShutDown;
    std::vector<std::string> m_vecMoves;
    // The length of each sleep the page asked for, in milliseconds. Empty means that the poll
    // after the loop found no designer left.
    std::vector<unsigned> m_vecSleeps;
    std::function<void(int)> m_OnSleep;
    std::unique_ptr<meas_test::FakeGuiCentre> m_pCentre;
};

// The order is part of the check. New differs from Edit by CurAppRegion, which stands just before
// TempDir.
const std::vector<std::string> kNewColumn = {
    "DefaultMeasDef", "CustomMeasDef", "ReportConfig", "ReportTemplate", "Id", "ReportTemplateName", "Logo",
    "HospitalName", "TemplateNameList", "AvailableAppRegionList", "AllAppRegionList", "Language", "CurAppRegion",
    "TempDir"};
const std::vector<std::string> kEditColumn = {
    "DefaultMeasDef", "CustomMeasDef", "ReportConfig", "ReportTemplate", "Id", "ReportTemplateName", "Logo",
    "HospitalName", "TemplateNameList", "AvailableAppRegionList", "AllAppRegionList", "Language", "TempDir"};

TEST_F(ReportDesignerTest, NewHandsTheDesignerItsParametersAndTakesTheDesignedTemplate)
{
    Translate({{"ABD", "Abdomen"}, {"CARD", "Cardiac"}});
    // The page reads this through the pointer held by ShutDownRecorder, and it comes back as "5"
    // in CurAppRegion.
    m_nRegion = 5;
    OpenDesigner(kDesignerTemplates);
    Press(Page::CTRL_REPORTEL_NEW);
    EXPECT_TRUE(Boxes().empty());
    // Both paths reach the designer whole.
    EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{m_strProgram, m_strTemp + "/ZuvavirPara.xml"}));
    const Params params = RecordedParams();
    EXPECT_EQ(NamesOf(params), kNewColumn);
    const std::string str_id = ValueOf(params, "Id");
    ASSERT_FALSE(str_id.empty());
    EXPECT_EQ(ValueOf(params, "DefaultMeasDef"), m_strTemp + "/MeasRptDef.xml");
    EXPECT_TRUE(std::filesystem::exists(m_strTemp + "/MeasRptDef.xml"));
    const std::string str_custom = ValueOf(params, "CustomMeasDef");
    // The custom definitions are optional, but a path that is given must lead to an existing file.
    EXPECT_TRUE(str_custom.empty() || (str_custom == m_strTemp + "/CustomMeasRptDef.xml" &&
                                       std::filesystem::exists(str_custom)))
        << str_custom;
    EXPECT_EQ(ValueOf(params, "ReportConfig"), m_strTemp + "/MeasReport/reportconfig.xml");
    EXPECT_TRUE(std::filesystem::exists(m_strTemp + "/MeasReport/reportconfig.xml"));
    EXPECT_EQ(ValueOf(params, "ReportTemplate"), ReportFolder() + str_id);
    EXPECT_EQ(ValueOf(params, "ReportTemplateName"), "");
    // No system preset service: no logo, no hospital, language 0.
    EXPECT_EQ(ValueOf(params, "Logo"), "");
    EXPECT_EQ(ValueOf(params, "HospitalName"), "");
    EXPECT_EQ(ValueOf(params, "Language"), "0");
    EXPECT_EQ(ValueOf(params, "TemplateNameList"), "Liver;Kidney;");
    EXPECT_EQ(ValueOf(params, "AvailableAppRegionList"), UsableRegions());
    // Regions with a translation show the translated name, so ABD gives "9@Abdomen" and CARD gives
    // "2@Cardiac". The others keep their own text, such as "5@GYN".
    EXPECT_EQ(ValueOf(params, "AllAppRegionList"),
              "1@General;9@Abdomen;10@Dog_OB;11@Cat_OB;12@Equine_OB;13@Bovine_OB;14@Ovine_OB;15@VET_OTHER;5@GYN;"
              "2@Cardiac;3@SMP;6@URO;8@VAS;4@PED;17@Nerve;");
    EXPECT_EQ(ValueOf(params, "CurAppRegion"), "5");
    EXPECT_EQ(ValueOf(params, "TempDir"), m_strTemp);

    // The designed template is the last row, selected, and saved at once.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Liver", "Kidney", "Designed"}));
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_STREQ(Tab()->GetTemplates().back()->GetId(), str_id.c_str());
    // The 3 comes from USImgNum in the designed file, which shows that the content was read back
    // and not just the name.
    EXPECT_EQ(Tab()->GetTemplates().back()->GetImageNumPerRow(), 3);
    EXPECT_FALSE(Tab()->IsDataChanged());
    // The exchange copy is removed once it has been read, while the stored file checked next
    // stays.
    EXPECT_FALSE(std::filesystem::exists(NlsFile(str_id)));
    EXPECT_TRUE(std::filesystem::exists(UMeasXmlReportMng::TemplateFile(ReportFolder(), str_id)));
    EXPECT_EQ(ServiceIds(), (std::vector<std::string>{"T1", "T2", str_id}));
    // Shut-down ignored while it ran, the page's functions masked.
    EXPECT_EQ(m_vecShutDown, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_pCentre->vecRequests, (std::vector<std::string>{"mask-enable", "unmask"}));
    EXPECT_EQ(m_pCentre->pMaskRequester, Tab());
    EXPECT_TRUE(m_vecSleeps.empty());
}

TEST_F(ReportDesignerTest, NewWithoutADesignedTemplateKeepsTheFolderOnly)
{
    // Without "template=" the designer ends and hands nothing back. That differs from a template
    // with an empty name, where the folder is removed as well.
    SetOptions({"record=" + m_strRecord});
    OpenDesigner(kDesignerTemplates);
    Press(Page::CTRL_REPORTEL_NEW);
    const std::string str_id = ValueOf(RecordedParams(), "Id");
    EXPECT_TRUE(std::filesystem::is_directory(ReportFolder() + str_id));
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(ServiceIds(), (std::vector<std::string>{"T1", "T2"}));
}

TEST_F(ReportDesignerTest, NewWithAnEmptyDisplayNameRemovesTheFolder)
{
    WriteDesigned("");
    OpenDesigner(kDesignerTemplates);
    Press(Page::CTRL_REPORTEL_NEW);
    const std::string str_id = ValueOf(RecordedParams(), "Id");
    ASSERT_FALSE(str_id.empty());
    EXPECT_FALSE(std::filesystem::exists(ReportFolder() + str_id));
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2"}));
}

TEST_F(ReportDesignerTest, PowerOffDuringNewThrowsTheDesignedTemplateAway)
{
    const std::string str_release = Release("release-new");
    SetOptions({"hold=" + str_release, "record=" + m_strRecord, "template=" + m_strDesigned});
    OpenDesigner(kDesignerTemplates);
    // The power-off arrives while the designer runs; then it ends.
    LoopStepper stepper([&](int n_pass) {
        if (n_pass < 3)
            return false;
        // Published before the release file is written, so the designer is still held when the
        // message goes out and the power-off falls inside the run.
        UObject(nullptr, 0).PublishMessage(Page::kMsgPowerOff, 0, 0);
        std::ofstream(str_release).put('x');
        return true;
    });
    stepper.Start();
    Press(Page::CTRL_REPORTEL_NEW);
    EXPECT_EQ(stepper.nPasses, 3);
    EXPECT_TRUE(Tab()->IsPowerOffReceived());
    const std::string str_id = ValueOf(RecordedParams(), "Id");
    ASSERT_FALSE(str_id.empty());
    EXPECT_FALSE(std::filesystem::exists(ReportFolder() + str_id));
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(m_vecShutDown, (std::vector<bool>{true, false}));
}

TEST_F(ReportDesignerTest, TheRunEndsOnlyWhenEveryDesignerProcessHasEnded)
{
    OpenDesigner(kDesignerTemplates);
    const std::string str_release = Release("release-other");
    const pid_t n_other = StartHeldDesigner(str_release);
    // The page's own designer ends at once; the other one is let go a few
    // passes of the loop after the page's has ended.
    int n_after_own = 0;
    LoopStepper stepper([&](int) {
        // The test for the page's own designer comes first and cuts the count short, so
        // n_after_own counts just the passes after that process was reaped. Passes 1 and 2 go by,
        // and the third lets the other process go.
        if (UReportPresetPageTestAccess::Designer(Tab()) > 0 || ++n_after_own < 3)
            return false;
        EXPECT_FALSE(HasEnded(n_other));
        std::ofstream(str_release).put('x');
        return true;
    });
    stepper.Start();
    Press(Page::CTRL_REPORTEL_NEW);
    EXPECT_EQ(n_after_own, 3);
    EXPECT_TRUE(EndsSoon(n_other));
    // EndsSoon has reaped the process, so TearDown must not wait for that number again.
    m_vecStarted.clear();
    // The loop itself waited: the poll afterwards found nothing running.
    EXPECT_TRUE(m_vecSleeps.empty());
    EXPECT_EQ(Names().back(), "Designed");
}

TEST_F(ReportDesignerTest, EditHandsTheDesignerTheTemplateAndKeepsItsAnatomyImages)
{
    // The image is in the database and not in the designed file, so after the edit it can only
    // have been carried over from the old template.
    OpenDesigner(kDesignerTemplates, "INSERT INTO RptTemplate2AnatomyImage VALUES('T2', 'kidney.png');");
    SelectRow(1);
    ASSERT_EQ(Tab()->GetTemplates()[1]->GetAnatomyImageList(), std::vector<std::string>{"kidney.png"});
    // Noted before the press, because reading the designed file gives the template another study
    // and removes this one.
    const int32_t n_old_study = Tab()->GetTemplates()[1]->GetRptStudyId();
    WriteDesigned("Kidney 2");
    Press(Page::CTRL_REPORTEL_EDIT);
    const Params params = RecordedParams();
    EXPECT_EQ(NamesOf(params), kEditColumn);
    EXPECT_EQ(ValueOf(params, "Id"), "T2");
    EXPECT_EQ(ValueOf(params, "ReportTemplate"), ReportFolder() + "T2");
    EXPECT_EQ(ValueOf(params, "ReportTemplateName"), "Kidney");
    EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{m_strProgram, m_strTemp + "/ZuvavirPara.xml"}));
    EXPECT_EQ(m_vecMoves, std::vector<std::string>{ReportFolder() + "T2"});

    // Fetched again after the press and not kept from before, since the edit may put another
    // object in this row.
    const UReportTemplate* p_t2 = Tab()->GetTemplates()[1];
    EXPECT_STREQ(p_t2->GetId(), "T2");
    EXPECT_STREQ(p_t2->GetStoredName(), "Kidney 2");
    EXPECT_EQ(p_t2->GetImageNumPerRow(), 3);
    EXPECT_EQ(p_t2->GetAnatomyImageList(), std::vector<std::string>{"kidney.png"});
    // The old report study went; the one read with the file is the template's.
    EXPECT_NE(p_t2->GetRptStudyId(), n_old_study);
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_old_study), nullptr);
    EXPECT_NE(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(p_t2->GetRptStudyId()), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Liver", "Kidney 2"}));
    EXPECT_FALSE(std::filesystem::exists(NlsFile("T2")));
    EXPECT_FALSE(Tab()->IsDataChanged());
    EXPECT_NE(ReadText(UMeasXmlReportMng::TemplateFile(ReportFolder(), "T2")).find("Kidney 2"), std::string::npos);
}

TEST_F(ReportDesignerTest, OnlyTheIMTTemplateIsToldItsRegionIsFixed)
{
    OpenDesigner(kDesignerTemplates);
    UReportTemplate imt;
    imt.SetId("IMTReportTemplate");
    imt.SetName("IMT Report");
    // Borrows the study of the first template, so the two entries share one id.
    imt.SetRptStudyId(Tab()->GetTemplates()[0]->GetRptStudyId());
    UReportPresetPageTestAccess::Append(Tab(), imt);
    // No template comes back from this run. A template read back would replace the study, and this
    // one is shared with the first row.
    SetOptions({"record=" + m_strRecord});
    SelectRow(2);
    Press(Page::CTRL_REPORTEL_EDIT);
    Params params = RecordedParams();
    std::vector<std::string> vec_imt = kEditColumn;
    // Position 9 lies between TemplateNameList at 8 and AvailableAppRegionList, so the extra
    // parameter is expected exactly there.
    vec_imt.insert(vec_imt.begin() + 9, "IsAppRegionEditable");
    EXPECT_EQ(NamesOf(params), vec_imt);
    EXPECT_EQ(ValueOf(params, "IsAppRegionEditable"), "false");
    EXPECT_EQ(ValueOf(params, "TemplateNameList"), "Liver;Kidney;IMT Report;");
    // An ordinary template is edited after the IMT one to show that the extra parameter does not
    // stick to later runs.
    SelectRow(0);
    Press(Page::CTRL_REPORTEL_EDIT);
    EXPECT_EQ(NamesOf(RecordedParams()), kEditColumn);
}

TEST_F(ReportDesignerTest, PowerOffDuringEditDeletesTheTemplateFileAndKeepsTheTemplate)
{
    const std::string str_release = Release("release-edit");
    SetOptions({"hold=" + str_release, "record=" + m_strRecord, "template=" + m_strDesigned});
    OpenDesigner(kDesignerTemplates);
    SelectRow(0);
    LoopStepper stepper([&](int n_pass) {
        if (n_pass < 2)
            return false;
        // The page wrote the template for the designer before it started.
        EXPECT_NE(ReadText(NlsFile("T1")).find("Liver"), std::string::npos);
        // The designer is held until the next line, so the page gets the power-off with the
        // exchange file already written. Afterwards that file must be gone and the old name
        // "Liver" must still stand.
        UObject(nullptr, 0).PublishMessage(Page::kMsgPowerOff, 0, 0);
        std::ofstream(str_release).put('x');
        return true;
    });
    stepper.Start();
    Press(Page::CTRL_REPORTEL_EDIT);
    EXPECT_EQ(stepper.nPasses, 2);
    EXPECT_FALSE(std::filesystem::exists(NlsFile("T1")));
    EXPECT_STREQ(Tab()->GetTemplates()[0]->GetStoredName(), "Liver");
    EXPECT_FALSE(Tab()->IsDataChanged());
}

TEST_F(ReportDesignerTest, ClicksWhileTheDesignerRunsAreIgnored)
{
    const std::string str_release = Release("release-clicks");
    SetOptions({"hold=" + str_release, "record=" + m_strRecord, "template=" + m_strDesigned});
    OpenDesigner(kDesignerTemplates);
    SelectRow(0);
    WriteDesigned("Liver 2");
    // The presses come from inside the loop that the outer Press is running, while the designer is
    // still held. The release follows them, so the run cannot have ended before the clicks are
    // made.
    LoopStepper stepper([&](int n_pass) {
        if (n_pass < 2)
            return false;
        // Deleting the template being edited, or starting a second run.
        Press(Page::CTRL_DELETE);
        Press(Page::CTRL_REPORTEL_NEW);
        Press(Page::CTRL_REPORTEL_EDIT);
        std::ofstream(str_release).put('x');
        return true;
    });
    stepper.Start();
    Press(Page::CTRL_REPORTEL_EDIT);
    EXPECT_EQ(stepper.nPasses, 2);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_STREQ(Tab()->GetTemplates()[0]->GetStoredName(), "Liver 2");
    EXPECT_TRUE(Tab()->GetDeletedTemplateIds().empty());
}

TEST_F(ReportDesignerTest, ANewThatMakesFiftyTemplatesWarnsAfterTheAddition)
{
    std::vector<report_page::TemplateFile> vec_templates;
    // One short of the limit, so New is still enabled and its one addition fills the list. The
    // warning must not cost the new template its place, and New is disabled afterwards.
    for (int i = 0; i < Page::kMaxTemplates - 1; ++i)
        vec_templates.push_back({"T" + std::to_string(i), "Report " + std::to_string(i)});
    OpenDesigner(vec_templates);
    Press(Page::CTRL_REPORTEL_NEW);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"message|Maximum templates system can provide!|Warning"});
    EXPECT_EQ(List()->GetCount(), Page::kMaxTemplates);
    EXPECT_EQ(Names().back(), "Designed");
    EXPECT_FALSE(Enabled(Page::CTRL_REPORTEL_NEW));
}

TEST_F(ReportDesignerTest, TheDesignersFileCannotRenameTheTemplatesFolder)
{
    // The Id is appended to the report folder to form a path, so this one would lead two folders
    // up. The page has to keep the id it chose itself, both for a new template and for an edited
    // one.
    WriteText(m_strDesigned, "<MeasReportPreset><ReportTemplate Id=\"../../outside\" Caption=\"Designed\" "
                             "AppRegion=\"6\"/></MeasReportPreset>");
    OpenDesigner(kDesignerTemplates);
    Press(Page::CTRL_REPORTEL_NEW);
    const std::string str_id = ValueOf(RecordedParams(), "Id");
    ASSERT_EQ(PageIds().size(), 3u);
    EXPECT_EQ(PageIds().back(), str_id);
    SelectRow(1);
    Press(Page::CTRL_REPORTEL_EDIT);
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2", str_id}));
    EXPECT_FALSE(std::filesystem::exists(ReportFolder() + "../../outside"));
}

TEST_F(ReportDesignerTest, AMissingDesignerIsReportedAndTheFlowWaitsForOtherDesigners)
{
    // The configured program is missing; a program of the same file name
    // from another folder runs already.
    const std::string str_missing =
        m_strRoot + "/missing folder/" + std::filesystem::path(m_strProgram).filename().string();
    OpenDesigner(kDesignerTemplates, "", str_missing);
    const std::string str_release = Release("release-missing");
    const pid_t n_other = StartHeldDesigner(str_release);
    // Set after the page is open, which works because the sleeper looks the hook up at each call.
    // The second call lets the other designer go; more calls may follow until that process has
    // left, so the count is checked as at least 2.
    m_OnSleep = [&](int n_call) {
        EXPECT_FALSE(HasEnded(n_other));
        if (n_call == 2)
            std::ofstream(str_release).put('x');
    };
    Press(Page::CTRL_REPORTEL_NEW);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"message|Create Process failed.\n|Warning"});
    // Restored all the same; nothing was masked, as nothing ran.
    EXPECT_EQ(m_vecShutDown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(m_pCentre->vecRequests.empty());
    // The poll waited for the other designer, once a second.
    EXPECT_GE(m_vecSleeps.size(), 2u);
    EXPECT_EQ(m_vecSleeps.front(), 1000u);
    EXPECT_TRUE(EndsSoon(n_other));
    m_vecStarted.clear();
    // Then the template file was looked for: there is none, so the new
    // folder stays and nothing is added.
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2"}));
    // Three folders are expected: T1, T2 and the one made for the new template.
    size_t n_folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ReportFolder()))
        n_folders += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(n_folders, 3u);
}
TEST_F(ReportDesignerTest, TheMainWindowHearsTheMonitorStopAndStartAroundTheRun)
{
    XvfbServer server;
    if (server.Missing())
        GTEST_SKIP() << server.Error();
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    ScopedEnvironmentVariable display("DISPLAY", server.Display().c_str());
    Display* p_display = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(p_display, nullptr);
    const Window main = XCreateSimpleWindow(p_display, DefaultRootWindow(p_display), 0, 0, 200, 100, 0, 0, 0);
    // Makes sure the server has created the window before the page, on a connection of its own,
    // sends anything to it.
    XSync(p_display, False);
    void* p_saved_main = RudevUrudev::GetMainWindowHWND();
    RudevUrudev::SetMainWindowHWND(reinterpret_cast<void*>(static_cast<std::uintptr_t>(main)));
    // Drops what earlier tests left in the proxy, so that it starts afresh with this display and
    // this window. It is reset again below, before the window and the connection go.
    UWinMonitorProxy::ResetForTesting();

    OpenDesigner(kDesignerTemplates);
    Press(Page::CTRL_REPORTEL_NEW);
    EXPECT_EQ(Names().back(), "Designed");

    // Brings the events already sent into the local queue. The loop below does not block, so it
    // would miss messages that had not arrived yet.
    XSync(p_display, False);
    const Atom type = XInternAtom(p_display, UDesktopSession::kMessageType, False);
    std::vector<std::vector<long>> vec_messages;
    XEvent event;
    while (XCheckTypedWindowEvent(p_display, main, ClientMessage, &event))
        if (event.xclient.message_type == type)
            vec_messages.push_back({event.xclient.data.l[0], event.xclient.data.l[1], event.xclient.data.l[2]});
    // Exactly two messages in this order, which differ in the middle value, 1 and then 0. A
    // repeated or missing one fails the comparison.
    EXPECT_EQ(vec_messages, (std::vector<std::vector<long>>{{1285, 1, 1}, {1285, 0, 1}}));

    UWinMonitorProxy::ResetForTesting();
    // The handle is global to the process, so the earlier one is put back before the window it now
    // names is destroyed.
    RudevUrudev::SetMainWindowHWND(p_saved_main);
    XDestroyWindow(p_display, main);
    XCloseDisplay(p_display);
}
} // namespace
