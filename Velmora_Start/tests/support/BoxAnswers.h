#pragma once

// Answers the modal boxes a test opens, one after the other, from the event
// loop: each answer may type a text into the box's input line (an input
// box), choose a folder (a file dialog), and run a check while the box is
// open, then ends the box with its result. The texts of every box's labels
// are kept. Unused answers go with the object.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

class BoxAnswers
{
public:
    struct Answer
    {
        Answer(int result, QString typed = QString(), QString folder = QString(),
               std::function<void()> whileOpen = nullptr)
            : result(result), typed(std::move(typed)), folder(std::move(folder)), whileOpen(std::move(whileOpen))
        {
        }
        int result;
        QString typed;
        QString folder;
        std::function<void()> whileOpen;
    };

    BoxAnswers(std::initializer_list<Answer> answers) : m_Answers(answers)
    {
        m_Timer.setInterval(0);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { Tick(); });
        if (!m_Answers.empty())
            m_Timer.start();
    }
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    int Boxes() const { return m_nBoxes; }
    const QStringList& Texts() const { return m_Texts; }

private:
    void Tick()
    {
        QWidget* box = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(box);
        // The progress dialog is no question: it ends by itself.
        if (dialog == nullptr || dialog == m_pLast || dialog->inherits("UViewLoadingDlg"))
            return;
        m_pLast = dialog;
        const Answer answer = m_Answers[static_cast<size_t>(m_nBoxes)];
        ++m_nBoxes;
        if (m_nBoxes == static_cast<int>(m_Answers.size()))
            m_Timer.stop();
        for (const QLabel* label : box->findChildren<QLabel*>())
            m_Texts << label->text();
        if (!answer.typed.isEmpty())
            if (auto* line = box->findChild<QLineEdit*>())
                line->setText(answer.typed);
        if (answer.whileOpen)
            answer.whileOpen();
        if (auto* files = qobject_cast<QFileDialog*>(dialog); files != nullptr && answer.result == 1)
        {
            files->setDirectory(answer.folder);
            files->selectFile(answer.folder);
            QMetaObject::invokeMethod(files, "accept");
            return;
        }
        dialog->done(answer.result);
    }

    std::vector<Answer> m_Answers;
    int m_nBoxes = 0;
    QStringList m_Texts;
    QPointer<QDialog> m_pLast;
    QTimer m_Timer;
};
