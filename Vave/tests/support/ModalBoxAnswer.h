#pragma once

// Answering the modal boxes a test opens, from the event loop.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

// Answers the next modal box from the event loop with the result, and
// keeps the texts of its labels (its title and message among them). The
// answer may outlive the test's object: a box that never came finds none.
class ModalBoxAnswer
{
public:
    explicit ModalBoxAnswer(int result) : m_pSeen(std::make_shared<Seen>())
    {
        QTimer::singleShot(0, [seen = m_pSeen, result] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr)
                return;
            ++seen->boxes;
            for (const QLabel* label : box->findChildren<QLabel*>())
                seen->texts << label->text();
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(result);
        });
    }
    int Boxes() const { return m_pSeen->boxes; }
    const QStringList& Texts() const { return m_pSeen->texts; }

private:
    struct Seen
    {
        int boxes = 0;
        QStringList texts;
    };
    std::shared_ptr<Seen> m_pSeen;
};
