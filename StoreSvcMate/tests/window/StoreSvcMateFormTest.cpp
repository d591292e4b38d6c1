// The test window without a running service: its form, the translation of
// its texts, what every button says while the service is stopped, and a
// library that cannot be loaded or offers none of the functions.

#include "ServiceFolder.h"
#include "StoreSvcMate.h"
#include "WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
using mate_test::Button;
using mate_test::Click;
using mate_test::ModalSeen;

const char* const kNoLibrary = "/nonexistent/folder/libStoreSvc.so";

struct FormControl
{
    const char* name;
    const char* className;
    QRect geometry;
    const char* text; // null for line edits, which start empty
};

const FormControl kForm[] = {
    {"starthButton", "QPushButton", {10, 20, 131, 51}, "Start Dicom Server"},
    {"restarthButton", "QPushButton", {10, 90, 131, 51}, "Restart Dicom Server"},
    {"importButton", "QPushButton", {10, 160, 131, 51}, "Import Dcm File"},
    {"importButton_2", "QPushButton", {10, 220, 131, 51}, "Query Dcm File info"},
    {"importButton_3", "QPushButton", {160, 220, 161, 51}, "Modify Dcm File info"},
    {"label", "QLabel", {210, 20, 41, 16}, "病人Id"},
    {"patientId", "QLineEdit", {260, 20, 171, 20}, nullptr},
    {"label_2", "QLabel", {210, 50, 41, 16}, "病人名"},
    {"patientName", "QLineEdit", {260, 50, 171, 20}, nullptr},
    {"pushButton", "QPushButton", {260, 80, 81, 31}, "创建病人"},
    {"pushButton_2", "QPushButton", {350, 80, 81, 31}, "创建新检查"},
    {"label_4", "QLabel", {210, 140, 41, 16}, "病人Id"},
    {"patientIdForDel", "QLineEdit", {260, 140, 171, 20}, nullptr},
    {"label_3", "QLabel", {210, 170, 41, 16}, "检查Id"},
    {"seriesIdForDel", "QLineEdit", {260, 170, 171, 20}, nullptr},
    {"pushButton_4", "QPushButton", {350, 200, 81, 31}, "删除检查"},
};

QString TextOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return QStringLiteral("<no text>");
}

TEST(StoreSvcMateForm, ControlsHaveTheirNamesPlacesAndTexts)
{
    StoreSvcMate window(QString::fromLatin1(kNoLibrary));
    EXPECT_EQ(window.objectName(), QStringLiteral("StoreSvcMateClass"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("StoreSvcMate"));
    EXPECT_EQ(window.size(), QSize(448, 283));

    std::set<QString> named;
    for (const FormControl& control : kForm)
    {
        SCOPED_TRACE(control.name);
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &window);
        EXPECT_STREQ(widget->metaObject()->className(), control.className);
        EXPECT_EQ(widget->geometry(), control.geometry);
        EXPECT_EQ(TextOf(widget), control.text ? QString::fromUtf8(control.text) : QString());
        named.insert(widget->objectName());
    }
    // Nothing else is on the form.
    int controls = 0;
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        controls += named.count(child->objectName()) ? 1 : 0;
    EXPECT_EQ(controls, int(std::size(kForm)));
    EXPECT_EQ(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), int(std::size(kForm)));
}

// Records every text the window has translated and hands back a marked copy,
// so a test sees both the context asked for and that the marked text is
// what shows.
class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        asked.insert({context ? context : "", source ? source : ""});
        return QStringLiteral("~") + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }

    mutable std::set<std::pair<std::string, std::string>> asked;
};

class ScopedTranslator
{
public:
    ScopedTranslator() { QCoreApplication::installTranslator(&translator); }
    ~ScopedTranslator() { QCoreApplication::removeTranslator(&translator); }
    RecordingTranslator translator;
};

TEST(StoreSvcMateForm, TextsAreTranslatedInTheirContexts)
{
    ScopedTranslator scoped;
    StoreSvcMate window(QString::fromLatin1(kNoLibrary));

    // The form's texts in the form's context; what the window shows is the
    // translation.
    for (const FormControl& control : kForm)
    {
        if (control.text == nullptr)
            continue;
        SCOPED_TRACE(control.name);
        EXPECT_EQ(scoped.translator.asked.count({"StoreSvcMateClass", control.text}), 1u);
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(TextOf(widget), QStringLiteral("~") + QString::fromUtf8(control.text));
    }
    EXPECT_EQ(scoped.translator.asked.count({"StoreSvcMateClass", "StoreSvcMate"}), 1u);

    // A box's title and text in the window's own context.
    const std::vector<ModalSeen> seen = Click(Button(window, "pushButton_2"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "~Create Exam");
    EXPECT_EQ(seen[0].text, "~Please start Dicom server first");
    EXPECT_EQ(scoped.translator.asked.count({"StoreSvcMate", "Create Exam"}), 1u);
}

// What each button says while the service is stopped.
struct StoppedCase
{
    const char* button;
    const char* title;
    const char* text;
};

const StoppedCase kStopped[] = {
    {"importButton", "Import File", "Please start Dicom server first, and then import dcm file"},
    {"importButton_2", "Import File", "Please start Dicom server first, and then import dcm file"},
    {"importButton_3", "Modify File", "Please start Dicom server first, and then import dcm file"},
    {"pushButton", "Create Patient", "Please start Dicom server first"},
    {"pushButton_2", "Create Exam", "Please start Dicom server first"},
    {"pushButton_4", "Delete Exam", "Please start Dicom server first"},
};

// Clicks every button but start on a window whose service does not run: the
// six action buttons each show their box (and no file dialog), the restart
// button shows nothing.
void ExpectStoppedAnswers(StoreSvcMate& window)
{
    for (const StoppedCase& expected : kStopped)
    {
        SCOPED_TRACE(expected.button);
        const std::vector<ModalSeen> seen = Click(Button(window, expected.button), {mate_test::PressOk});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].kind, "box");
        EXPECT_TRUE(seen[0].informationOkOnly);
        EXPECT_EQ(seen[0].title, expected.title);
        EXPECT_EQ(seen[0].text, expected.text);
    }
    EXPECT_TRUE(Click(Button(window, "restarthButton")).empty());
}

TEST(StoreSvcMateStopped, EveryButtonAsksForTheServiceFirst)
{
    mate_test::ServiceFolder folder;
    mate_test::ServiceHandle service(folder.LibraryFile());
    {
        StoreSvcMate window(QString::fromStdString(folder.LibraryFile()));
        window.findChild<QLineEdit*>(QStringLiteral("patientId"))->setText(QStringLiteral("P1"));
        ExpectStoppedAnswers(window);
        EXPECT_FALSE(service.Running());
        // Nothing reached the archive.
        EXPECT_FALSE(std::filesystem::exists(folder.DbFile()));
    }
    EXPECT_FALSE(service.Running());
}

// Paths the window cannot take functions from: nothing, not a library, a
// folder, and a library that loads but offers none of the functions.
TEST(StoreSvcMateStopped, LibraryWithoutTheFunctionsCallsNothing)
{
    mate_test::ServiceFolder folder;
    const std::string notLibrary = folder.Sources() + "/libStoreSvc.so";
    mate_test::WriteText(notLibrary, "not a library\n");
    const std::string paths[] = {kNoLibrary, notLibrary, folder.Sources(), "libz.so.1"};
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        StoreSvcMate window(QString::fromStdString(path));
        ExpectStoppedAnswers(window);
        // The start button has nothing to call and shows nothing.
        EXPECT_TRUE(Click(Button(window, "starthButton")).empty());
        ExpectStoppedAnswers(window);
    }
}
} // namespace
