#include <gtest/gtest.h>

#include "FifoOpenWatch.h"
#include "FileTestSupport.h"
#include "QtWidgetTestApp.h"
#include "UViewButton.h"
#include "UViewConfirmDlg.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// The dialog's buttons by their texts.
std::map<QString, UViewButton*> ConfirmButtons(const QWidget& dialog)
{
    std::map<QString, UViewButton*> buttons;
    for (auto* button : dialog.findChildren<UViewButton*>())
        buttons[button->text()] = button;
    return buttons;
}

// Answers the next modal box from the event loop: clicks the button with the
// text, or presses Escape when the text is empty.
void ConfirmAnswerLater(const QString& buttonText)
{
    QTimer::singleShot(0, [buttonText] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        if (buttonText.isEmpty())
        {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        const auto buttons = ConfirmButtons(*box);
        const auto found = buttons.find(buttonText);
        if (found != buttons.end())
            QTest::mouseClick(found->second, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
}

// Where the widget lies in the dialog.
QRect InDialog(const QWidget& dialog, const QWidget* widget)
{
    return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
}

// Runs the check on the next modal box once it is shown, then presses
// Escape.
void CheckWhileOpen(std::function<void(QDialog&)> check)
{
    QTimer::singleShot(0, [check] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        check(*box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

// The label holds its whole text: as high as the text at its width, and
// as wide as its widest word.
bool HoldsItsText(const QLabel& label)
{
    return label.heightForWidth(label.width()) <= label.height() &&
           label.minimumSizeHint().width() <= label.width();
}

// The area shows all of its label without scrolling.
bool ShowsAll(const QScrollArea& area)
{
    const QSize shown = area.viewport()->size();
    return area.widget()->width() <= shown.width() && area.widget()->height() <= shown.height() &&
           !area.verticalScrollBar()->isVisible() && !area.horizontalScrollBar()->isVisible();
}

QString Lines(const QString& line, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << line.arg(i);
    return lines.join('\n');
}

QString ConfirmIconStyle(const char* icon)
{
    return "background-color:transparent;border:10px;border-image:url(" + QtWidgetTestApp::UiFolder() + icon +
           ") strech;color:#D2D2D2;";
}
} // namespace

// Button rows: one centred wide button, a pair around the centre, three in a row.
TEST(ViewConfirmDlg, PlacesTheButtonRows)
{
    struct Case
    {
        QString accept, reject, discard;
        std::vector<QRect> places;
    };
    const std::vector<Case> cases = {
        {"OK", "", "", {QRect(185, 270, 250, 40)}},
        {"Yes", "No", "", {QRect(140, 270, 160, 40), QRect(320, 270, 160, 40)}},
        {"Save", "Cancel", "Discard", {QRect(60, 270, 160, 40), QRect(230, 270, 160, 40), QRect(400, 270, 160, 40)}},
        {"", "", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.accept.toStdString());
        UViewConfirmDlg dialog(nullptr, UVIEW_DLG_INFO, "Information", "Text", c.accept, c.reject, c.discard);
        EXPECT_EQ(dialog.size(), QSize(620, 320));
        auto buttons = ConfirmButtons(dialog);
        ASSERT_EQ(buttons.size(), c.places.size());
        const QString texts[] = {c.accept, c.reject, c.discard};
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            EXPECT_EQ(buttons[texts[i]]->geometry(), c.places[i]) << texts[i].toStdString();
        }
        const QString border = c.places.empty() ? "border-bottom:20px;" : "border-bottom:80px;";
        EXPECT_TRUE(dialog.styleSheet().contains(border)) << dialog.styleSheet().toStdString();
    }
}

// The icon and message beside each other for every type but input; values
// outside the types show the confirmation icon.
TEST(ViewConfirmDlg, ShowsTheIconOfTheType)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "Dialog_Icon_Confirm.png"}, {1, "Dialog_Icon_Info.png"}, {2, "Dialog_Icon_Warning.png"},
        {3, "Dialog_Icon_Success.png"}, {5, "Dialog_Icon_Error.png"},  {9, "Dialog_Icon_Confirm.png"},
        {-1, "Dialog_Icon_Confirm.png"},
    };
    for (const auto& [type, icon] : cases)
    {
        SCOPED_TRACE(type);
        UViewConfirmDlg dialog(nullptr, static_cast<UVIEW_DLG_TYPE>(type), "T", "The message", "OK", "", "");
        // Laid out by the first resize, which showing delivers.
        dialog.show();
        const auto labels = dialog.findChildren<QLabel*>();
        const QLabel* iconLabel = nullptr;
        const QLabel* messageLabel = nullptr;
        for (const QLabel* label : labels)
        {
            if (label->styleSheet() == ConfirmIconStyle(icon))
                iconLabel = label;
            if (label->text() == "The message")
                messageLabel = label;
        }
        ASSERT_NE(iconLabel, nullptr);
        ASSERT_NE(messageLabel, nullptr);
        EXPECT_EQ(iconLabel->geometry(), QRect(77, 120, 80, 80));
        EXPECT_EQ(InDialog(dialog, messageLabel), QRect(167, 120, 453, 80));
        EXPECT_EQ(dialog.MessageArea()->geometry(), QRect(167, 120, 453, 80));
        EXPECT_TRUE(messageLabel->wordWrap());
        EXPECT_EQ(messageLabel->font().family(), QtWidgetTestApp::kStandardFont);
        EXPECT_EQ(messageLabel->font().pointSize(), 15);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(), nullptr);
    }
}

// The input type: the message above an input line that reports every change.
TEST(ViewConfirmDlg, InputLineReportsEachKeystroke)
{
    UViewConfirmDlg dialog(nullptr, UVIEW_DLG_INPUT, "Rename", "New name", "OK", "Cancel", "");
    dialog.show();
    auto* line = dialog.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->geometry(), QRect(77, 170, 400, 40));
    EXPECT_EQ(line->font().pixelSize(), 18);
    QLabel* title = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
    {
        if (label->text() == "New name")
            title = label;
        EXPECT_FALSE(label->styleSheet().contains("Dialog_Icon_")) << label->styleSheet().toStdString();
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(InDialog(dialog, title), QRect(77, 80, 543, 80));
    EXPECT_TRUE(title->font().bold());

    QSignalSpy typed(&dialog, SIGNAL(signalInputContext(const QString&)));
    QTest::keyClicks(line, "ab");
    ASSERT_EQ(typed.count(), 2);
    EXPECT_EQ(typed.at(0).at(0).toString(), "a");
    EXPECT_EQ(typed.at(1).at(0).toString(), "ab");
}

// The box's results: 1 for accept, 0 for reject and Escape, 3 for discard.
TEST(ViewConfirmBox, ReturnsTheButtonsResult)
{
    struct Case
    {
        QString accept, reject, discard, answer;
        int result;
    };
    const std::vector<Case> cases = {
        {"OK", "", "", "OK", 1},          {"OK", "", "", "", 0},
        {"Yes", "No", "", "No", 0},       {"Yes", "No", "", "Yes", 1},
        {"Save", "Cancel", "Discard", "Discard", 3}, {"", "", "", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.accept + "/" + c.answer).toStdString());
        ConfirmAnswerLater(c.answer);
        EXPECT_EQ(UViewConfirmBox(nullptr, UVIEW_DLG_INFO, "Information", "Message", c.accept, c.reject, c.discard),
                  c.result);
    }
}

// Texts from outside (file names, patients) in the title, the message and
// the details are shown as their characters: never bold, never an image
// whose file would be opened.
TEST(ViewConfirmBox, ShowsTextThatLooksLikeRichTextAsItsCharacters)
{
    ScopedTempDir folder;
    FifoOpenWatch fifo(folder.Path() + "/fifo");
    ASSERT_TRUE(fifo.Made());
    const QString image = QString("<img src=\"%1\">").arg(QString::fromStdString(fifo.Path()));
    struct Case
    {
        int type;
        QString title, message, details;
    };
    const std::vector<Case> cases = {
        {UVIEW_DLG_INFO, "<b>x</b>", image, ""},
        {UVIEW_DLG_WARNING, image, "<b>x</b>", "<i>a</i>\n" + image},
        {UVIEW_DLG_INPUT, "T", image, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message.toStdString());
        int seen = 0;
        CheckWhileOpen([&](QDialog& box) {
            // Painting it is what would load an image's file.
            EXPECT_FALSE(box.grab().isNull());
            for (const QString& text : {c.title, c.message, c.details})
            {
                if (text.isEmpty())
                    continue;
                const QLabel* shown = nullptr;
                for (const QLabel* label : box.findChildren<QLabel*>())
                    if (label->text() == text)
                        shown = label;
                ASSERT_NE(shown, nullptr) << text.toStdString();
                EXPECT_EQ(shown->textFormat(), Qt::PlainText) << text.toStdString();
                ++seen;
            }
        });
        UViewConfirmBox(nullptr, static_cast<UVIEW_DLG_TYPE>(c.type), c.title, c.message, "OK", "", "", c.details);
        EXPECT_EQ(seen, c.details.isEmpty() ? 2 : 3);
    }
    EXPECT_FALSE(fifo.Opened());
}

// The box takes its text whole: a short message keeps the 620 x 320 box;
// a long one makes it higher, a word longer than the line (a path) wider;
// what the screen cannot hold scrolls, and long details scroll below the
// message. The buttons stay in their row at the bottom.
TEST(ViewConfirmBox, TakesItsTextWhole)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A file name without a place to break, as wide as the message font
    // shows it: wider than the 620 box's line, and wider than the screen.
    QFont font(QtWidgetTestApp::kStandardFont);
    font.setPointSize(15);
    font.setWeight(75);
    const auto nameWiderThan = [&font](int pixels) {
        QString name = "IM";
        while (QFontMetrics(font).horizontalAdvance(name + ".DCM") <= pixels)
            name += "x";
        return name + ".DCM";
    };
    struct Case
    {
        const char* name;
        QString message, details;
        bool grown;        // larger than 620 x 320
        bool messageWhole; // the message shows without scrolling
    };
    const std::vector<Case> cases = {
        {"short", "Export data successed.", "", false, true},
        {"long", Lines("Line %1 of a message that wraps to more lines than the box had room for.", 3), "", true,
         true},
        {"name", "The file " + nameWiderThan(480) + " cannot be read.", "", true, true},
        {"details", "Imported: 0. Refused: 200.", Lines("IM%1: it cannot be read as a DICOM file.", 200), true, true},
        {"huge", Lines("Line %1 of a message longer than the screen.", 300), "", true, false},
        {"wider than the screen", "The file " + nameWiderThan(screen.width()) + " cannot be read.", "", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool checked = false;
        CheckWhileOpen([&](QDialog& box) {
            checked = true;
            auto& dialog = static_cast<UViewConfirmDlg&>(box);
            EXPECT_EQ(box.size() != QSize(620, 320), c.grown) << box.width() << "x" << box.height();
            EXPECT_GE(box.width(), 620);
            EXPECT_GE(box.height(), 320);
            EXPECT_LE(box.width(), screen.width());
            EXPECT_LE(box.height(), screen.height());
            QScrollArea* message = dialog.MessageArea();
            ASSERT_NE(message, nullptr);
            auto* label = qobject_cast<QLabel*>(message->widget());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), c.message);
            EXPECT_TRUE(HoldsItsText(*label));
            EXPECT_EQ(ShowsAll(*message), c.messageWhole)
                << "area " << message->width() << "x" << message->height() << " viewport "
                << message->viewport()->width() << "x" << message->viewport()->height() << " label " << label->width()
                << "x" << label->height() << " bars " << message->verticalScrollBar()->isVisible()
                << message->horizontalScrollBar()->isVisible() << " box " << box.width() << "x" << box.height();
            // What does not show is there to scroll to.
            const QScrollBar* down = message->verticalScrollBar();
            const QScrollBar* across = message->horizontalScrollBar();
            if (down->isVisible())
            {
                EXPECT_EQ(down->maximum(), label->height() - message->viewport()->height());
            }
            if (across->isVisible())
            {
                EXPECT_EQ(across->maximum(), label->width() - message->viewport()->width());
            }
            // The text lies between the title and the button row.
            EXPECT_GE(message->y(), 66);
            const int buttonsTop = box.height() - 50;
            QScrollArea* details = dialog.DetailsArea();
            EXPECT_EQ(details != nullptr, !c.details.isEmpty());
            if (details != nullptr)
            {
                auto* listed = qobject_cast<QLabel*>(details->widget());
                ASSERT_NE(listed, nullptr);
                EXPECT_EQ(listed->text(), c.details);
                EXPECT_TRUE(HoldsItsText(*listed));
                EXPECT_GE(details->y(), message->geometry().bottom());
                EXPECT_LE(details->geometry().bottom(), buttonsTop);
                // All 200 lines are there to scroll to.
                EXPECT_TRUE(details->verticalScrollBar()->isVisible());
                EXPECT_EQ(details->verticalScrollBar()->maximum(), listed->height() - details->viewport()->height());
            }
            else
            {
                EXPECT_LE(message->geometry().bottom(), buttonsTop);
            }
            const auto buttons = ConfirmButtons(box);
            ASSERT_EQ(buttons.size(), 1U);
            EXPECT_EQ(buttons.begin()->second->geometry(), QRect((box.width() - 250) / 2, buttonsTop, 250, 40));
        });
        EXPECT_EQ(UViewConfirmBox(nullptr, UVIEW_DLG_INFO, "Information", c.message, "OK", "", "", c.details), 0);
        EXPECT_TRUE(checked);
    }
}
