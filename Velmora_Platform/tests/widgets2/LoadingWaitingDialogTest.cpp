#include <gtest/gtest.h>

#include "PlainTextLabels.h"
#include "ProgressBar.h"
#include "UResultNameDialog.h"
#include "QtWidgetTestApp.h"
#include "UViewLoadingDlg.h"
#include "UWaitingDialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>
#include <QStringList>

namespace
{
// The label that is not the frame's title.
QLabel* LoadingPercentLabel(const QWidget& dialog, const QString& title)
{
    for (QLabel* label : dialog.findChildren<QLabel*>())
    {
        if (label->y() != 26 || label->text() != title)
            return label;
    }
    return nullptr;
}
} // namespace

TEST(ViewLoadingDlg, PlacesTheTextAboveTheBar)
{
    UViewLoadingDlg dialog(nullptr);
    EXPECT_EQ(dialog.size(), QSize(620, 320));
    // Placed by the first resize, which showing delivers.
    dialog.show();
    QLabel* percent = LoadingPercentLabel(dialog, "Loading");
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->text(), "Loading");
    QFont font(QtWidgetTestApp::kStandardFont);
    font.setPointSize(21);
    font.setWeight(75);
    EXPECT_EQ(percent->geometry(), QRect(0, 128, 620, QFontMetrics(font).height()));
    auto* bar = dialog.findChild<ProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(31, 192, 558, 11));
    EXPECT_TRUE(dialog.styleSheet().contains("border-bottom:20px;"));
}

// 100 exactly announces the end; the dialog stays open either way.
TEST(ViewLoadingDlg, AnnouncesTheEndAtAHundred)
{
    UViewLoadingDlg dialog(nullptr);
    dialog.show();
    QSignalSpy done(&dialog, SIGNAL(signalDone()));
    QLabel* percent = LoadingPercentLabel(dialog, "Loading");
    ASSERT_NE(percent, nullptr);
    const std::vector<std::pair<int, int>> steps = {{40, 0}, {99, 0}, {100, 1}, {101, 1}};
    for (const auto& [value, announced] : steps)
    {
        dialog.setProgress(value);
        EXPECT_EQ(percent->text(), QString("%1%").arg(value));
        EXPECT_EQ(done.count(), announced) << value;
        EXPECT_TRUE(dialog.isVisible());
    }
}

// The programs' save notice: 350 x 180 with the message at (93, 50).
TEST(WaitingDialog, PlacesTitleAndMessage)
{
    UWaitingDialog dialog(nullptr, "Save", "Please wait...", 350, 180);
    EXPECT_EQ(dialog.size(), QSize(350, 180));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QLabel* title = nullptr;
    QLabel* message = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
    {
        (label->text() == "Save" ? title : message) = label;
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(title->geometry(), QRect(42, 26, 350, 40));
    EXPECT_EQ(message->geometry(), QRect(93, 50, 257, 80));
    EXPECT_EQ(message->text(), "Please wait...");
    EXPECT_TRUE(message->wordWrap());
    EXPECT_TRUE(dialog.styleSheet().contains("border-bottom:0px;"));
    EXPECT_TRUE(dialog.styleSheet().contains(QtWidgetTestApp::UiFolder() + "Dialog_Background.png"));

    // The rounded outline: corners cut, edges kept.
    const QRegion mask = dialog.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(349, 179)));
    EXPECT_TRUE(mask.contains(QPoint(10, 0)));
    EXPECT_TRUE(mask.contains(QPoint(175, 90)));
}

// A title or message that looks like rich text is shown as its characters.
TEST(WaitingDialog, ShowsItsTextsAsPlainText)
{
    UWaitingDialog dialog(nullptr, "<b>Save</b>", "<i>IM0001</i>", 350, 180);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
    {
        texts << label->text();
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"<b>Save</b>", "<i>IM0001</i>"}));
}

// The kit's other dialogs leave no label to guess, and the result name is
// typed as plain text: what is pasted in is taken as its characters.
TEST(KitDialogs, ShowNoTextAsRichText)
{
    UViewLoadingDlg loading(nullptr);
    EXPECT_EQ(LabelsLeftToGuess(loading), std::vector<std::string>{});
    UResultNameDialog naming(nullptr);
    EXPECT_EQ(LabelsLeftToGuess(naming), std::vector<std::string>{});
    auto* name = naming.findChild<QTextEdit*>();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->acceptRichText());
}

