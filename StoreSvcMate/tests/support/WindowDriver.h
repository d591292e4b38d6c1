#pragma once

// Drives the test window as a user would: clicks a button and answers the
// modal windows the click opens (information boxes, Qt's own file dialog),
// recording what each showed. Every modal window is answered, also one no
// test expected, so a wrong click records a failure instead of blocking.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mate_test
{
// The window's button of that object name.
inline QAbstractButton* Button(QWidget& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// What one modal window showed.
struct ModalSeen
{
    std::string kind; // "box", "files" or the class name of anything else
    std::string title;
    std::string text;
    bool informationOkOnly = false; // an information box offering only OK
};

// Answers one modal window; gets the window.
using ModalAnswer = std::function<void(QWidget*)>;

// Closes an information box with its OK button.
inline void PressOk(QWidget* window)
{
    if (auto* box = qobject_cast<QMessageBox*>(window))
    {
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        {
            ok->click();
            return;
        }
    }
    qobject_cast<QDialog*>(window)->reject();
}

// Picks files in Qt's own file dialog as a user types them: the folder, then
// the quoted names in the file name field, then Open.
inline ModalAnswer PickFiles(const std::string& folder, const std::vector<std::string>& names)
{
    return [folder, names](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (dialog == nullptr)
        {
            qobject_cast<QDialog*>(window)->reject();
            return;
        }
        dialog->setDirectory(QString::fromStdString(folder));
        QString typed;
        for (const std::string& name : names)
            typed += QLatin1Char('"') + QString::fromStdString(name) + QLatin1String("\" ");
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(typed.trimmed());
        // Open, as the button does (the dialog's own accept checks the files).
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Closes a file dialog without choosing.
inline void CancelDialog(QWidget* window) { qobject_cast<QDialog*>(window)->reject(); }

// Clicks the button; the modal windows that open are answered in turn by
// `answers`, and any beyond them are closed. Returns what each showed.
inline std::vector<ModalSeen> Click(QAbstractButton* button, std::vector<ModalAnswer> answers = {})
{
    std::vector<ModalSeen> seen;
    QPointer<QWidget> last;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last || !modal->isVisible())
            return;
        last = modal;
        ModalSeen record;
        record.title = modal->windowTitle().toStdString();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
        {
            record.kind = "box";
            record.text = box->text().toStdString();
            record.informationOkOnly =
                box->icon() == QMessageBox::Information && box->standardButtons() == QMessageBox::Ok;
        }
        else if (qobject_cast<QFileDialog*>(modal) != nullptr)
        {
            record.kind = "files";
            auto* dialog = static_cast<QFileDialog*>(modal);
            record.text = dialog->nameFilters().join(QLatin1Char('|')).toStdString();
        }
        else
        {
            record.kind = modal->metaObject()->className();
        }
        const size_t index = seen.size();
        seen.push_back(record);
        if (index < answers.size())
            answers[index](modal);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watcher.start();
    QTest::mouseClick(button, Qt::LeftButton);
    watcher.stop();
    return seen;
}
} // namespace mate_test
