/*
 * Checks which message UMeasItemStarter sends for a name, and what it tells the user when a name
 * cannot be started. The first two tests set up a ManagerRecorder under the manager's id, call
 * StartMeasItem and compare the recorded messages. The last one writes a settings file for each
 * case, lets StartFromButton fail and measures the text in the warning box with Qt's font metrics.
 * The definition manager is a single shared instance, so that test releases it before each case to
 * have the new settings take effect.
 */
#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "ResultTableSupport.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemStarter.h"
#include "UMessage.h"
#include "UViewConfirmDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kMeasManagerId = 2471;
constexpr int kMsgStartStudy = 26141;
constexpr int kMsgStartItemWithRuler = 26239;

// The manager's stand-in, which also reads the study list while it is alive.
class ManagerRecorder : public meas_test::MeasRecorder
{
public:
    ManagerRecorder() : meas_test::MeasRecorder(kMeasManagerId) {}

    std::vector<std::vector<int32_t>> vecStudyLists;

    void HandleSyncMessage(UMessage* msg) override
    {
        // For this message LParam carries the address of a vector. Its content is copied during
        // the call, so the test does not depend on how long the sender keeps the vector.
        if (msg->Message == kMsgStartStudy && msg->LParam != 0)
            vecStudyLists.push_back(*reinterpret_cast<const std::vector<int32_t>*>(msg->LParam));
        // The base class does the ordinary recording; without this call Of() and vecMessages would
        // have nothing to show.
        meas_test::MeasRecorder::HandleSyncMessage(msg);
    }
};

class MeasItemStarterTest : public meas_test::MeasDefFixture
{
};

TEST_F(MeasItemStarterTest, StudyNameStartsTheStudyWithAOneElementList)
{
    const int32_t n_study = Manager()->GetIdByUniqueName("ABD.B");
    ASSERT_EQ(n_study, 2001);
    ManagerRecorder manager;
    UMeasItemStarter::StartMeasItem("ABD.B", static_cast<RULER_TYPE>(7));
    ASSERT_EQ(manager.Of(kMsgStartStudy).size(), 1U);
    // The ruler type 7 given above must not turn up here: a study starts without one.
    EXPECT_EQ(manager.Of(kMsgStartStudy)[0].nWParam, 0);
    EXPECT_TRUE(manager.Of(kMsgStartItemWithRuler).empty());
    ASSERT_EQ(manager.vecStudyLists.size(), 1U);
    EXPECT_EQ(manager.vecStudyLists[0], std::vector<int32_t>{2001});
    EXPECT_EQ(manager.vecMessages.size(), 1U);
}

TEST_F(MeasItemStarterTest, ItemsAndUnknownNamesStartWithTheRulerType)
{
    struct StartCase
    {
        const char* szName;
        int nRuler;
    };
    Manager();
    for (const StartCase& c : {StartCase{"ABD.MOP.Liver", 7}, StartCase{"ABD.Liver.Len", 12},
                               StartCase{"NO.SUCH.NAME", 3}})
    {
        // The expected id comes from the same lookup, so for the unknown name the message must
        // carry whatever the lookup answers.
        const int32_t n_id = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(c.szName);
        // Made anew in each turn, so that the comparison below sees the messages of one case only.
        ManagerRecorder manager;
        UMeasItemStarter::StartMeasItem(c.szName, static_cast<RULER_TYPE>(c.nRuler));
        EXPECT_TRUE(manager.Of(kMsgStartStudy).empty()) << c.szName;
        // The second case, for example, expects message 26239 with 12 as the first parameter and
        // the id of "ABD.Liver.Len" as the second.
        const meas_test::RecordedMessage expected{kMsgStartItemWithRuler, static_cast<int16_t>(c.nRuler), n_id};
        EXPECT_EQ(manager.vecMessages, std::vector<meas_test::RecordedMessage>{expected}) << c.szName;
    }
}

// The visible warning box of the starter, or null.
UViewConfirmDlg* ShownBox()
{
    // Visibility is checked because a closed box can remain among the top-level widgets until it
    // is deleted.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<UViewConfirmDlg*>(widget); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

// A name that cannot be started is told in a warning box whose text shows
// whole in the box's message line, however long the path of the file at
// fault (the logged text names that): for a name the definitions lack, for
// a factory file that is missing or damaged, for a damaged copy (with the
// reset that makes it anew) and for settings without the file's key.
TEST_F(MeasItemStarterTest, TheWarningBoxShowsItsWholeText)
{
    // A folder of a long name, as a user's may be.
    const std::string deep = m_folder.File(std::string(120, 'd'));
    std::filesystem::create_directories(deep);
    const std::string foreign = deep + "/foreign.db";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // case uses the file.
    std::ofstream(foreign) << "a letter, not the pages of a database\n";
    const std::string tables = deep + "/tables.db";
    // A valid database whose one table has no rows: it can be opened but holds no definitions.
    const CliResult made = RunSqliteCli(tables, "CREATE TABLE MeasDAG(Id INTEGER, ParentId INTEGER);");
    ASSERT_EQ(made.status, 0) << made.output;
    struct Case
    {
        const char* szWhat;
        std::vector<std::pair<std::string, std::string>> keys;
        const char* szName;
        std::string strBox;
    };
    const std::string user = deep + "/user";
    const std::string copy = user + "/Setting/Meas/MeasDefinition.db";
    // The order matters: the copy without definitions is written into the folder that the damaged
    // copy's case leaves behind.
    const std::vector<Case> cases = {
        {"a name the file lacks", {{"MeasDefinitionDB", m_strDb}}, "NO.SUCH.NAME",
         "The measurement \"NO.SUCH.NAME\" is not among the measurement definitions."},
        {"a missing file", {{"MeasDefinitionDB", deep + "/missing.db"}}, "ABD.MOP.Liver",
         "The measurement definitions file of the setting \"MeasDefinitionDB\" is missing."},
        {"a file of another kind", {{"MeasDefinitionDB", foreign}}, "ABD.MOP.Liver",
         "The measurement definitions file of the setting \"MeasDefinitionDB\" cannot be read."},
        {"a damaged copy", {{"MeasDefinitionDB", m_strDb}, {"UserDataPath", user}}, "ABD.MOP.Liver",
         "The copy of the measurement definitions cannot be read: the factory definitions restore it."},
        {"a copy without definitions", {{"MeasDefinitionDB", m_strDb}, {"UserDataPath", user}}, "ABD.MOP.Liver",
         "The copy of the measurement definitions holds no definitions: the factory definitions restore it."},
        {"no key", {{"UserDataPath", user}}, "ABD.MOP.Liver",
         "The setting \"MeasDefinitionDB\" that names the measurement definitions file is missing."},
    };
    QWidget parent;
    parent.resize(1280, 1024);
    parent.show();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        UMeasDefManagerEx::ReleaseInstance();
        const std::string ini = m_folder.File("box.ini");
        {
            // The inner scope closes the stream, so the settings are written out before the file
            // is bound below.
            std::ofstream out(ini);
            out << "[CONFIG]\nSTANDARD_FONT=DejaVu Sans\n";
            for (const auto& [key, value] : c.keys)
                out << key << "=" << value << "\n";
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        if (std::string(c.szWhat) == "a damaged copy")
        {
            // Started once so that the copy and its folders exist, since a stream creates no
            // folders, then released so that the next start reads the damaged file.
            UMeasDefManagerEx::GetInstance();
            UMeasDefManagerEx::ReleaseInstance();
            std::ofstream(copy, std::ios::trunc) << "cut";
        }
        else if (std::string(c.szWhat) == "a copy without definitions")
        {
            std::filesystem::copy_file(tables, copy, std::filesystem::copy_options::overwrite_existing);
        }

        // The call returns while the box is still open, which lets the test look for it
        // afterwards.
        EXPECT_FALSE(UMeasItemStarter::StartFromButton(&parent, c.szName, static_cast<RULER_TYPE>(7)));
        UViewConfirmDlg* box = ShownBox();
        ASSERT_NE(box, nullptr);
        QLabel* line = nullptr;
        // The message line is recognised by its word wrap; if several labels wrapped, the last one
        // would be taken.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->wordWrap())
                line = label;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().toStdString(), c.strBox);
        // All of it within the line: no word wider than the line, and the
        // lines it takes no higher than it.
        const QRect needed = QFontMetrics(line->font())
                                 .boundingRect(QRect(0, 0, line->width(), INT_MAX / 2), Qt::TextWordWrap,
                                               line->text());
        // Wrapping breaks only between words, so a single long word, such as a path, would push
        // the needed width past the line's.
        EXPECT_LE(needed.width(), line->width());
        EXPECT_LE(needed.height(), line->height());
        // Asks the label itself as well, whose own layout may need more room than the bare font
        // metrics say.
        EXPECT_LE(line->heightForWidth(line->width()), line->height());
        // A box left open could be found by ShownBox in the next case and be taken for the new
        // one.
        box->close();
        QApplication::processEvents();
    }
}
} // namespace

