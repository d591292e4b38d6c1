#pragma once

// A launcher for a program's windows in a test: a local server under the
// platform's server name in a temporary folder of its own that records every
// text it reads, and answers to the modal boxes a window opens, one after the
// other, from the event loop. A program adds the answers to its own dialogs.

#include "FileTestSupport.h"
#include "ScopedRuntimeFolder.h"
#include "ULocalMessage.h"
#include "ULocalMessageReader.h"
#include "UViewLoadingDlg.h"
#include "UWaitingDialog.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace program_launcher_test
{
// Runs Qt's events until the condition holds, false once the bound has
// passed; the default is a bound only a broken window reaches. Between
// events the thread waits for the next one (a 20 ms tick at the latest):
// the timed form of processEvents never waits, and a spinning test takes a
// core from the test programs beside it.
inline bool PumpUntil(const std::function<bool()>& condition, int n_bound_ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(20);
    while (!condition())
    {
        if (clock.elapsed() > n_bound_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The launcher's end: listens under the platform's server name with a
// temporary and a runtime folder of its own (where the socket lives) and
// keeps every text it reads, in order.
class TestLauncher
{
public:
    TestLauncher() : m_Tmp("TMPDIR", m_Dir.Path().c_str())
    {
        QLocalServer::removeServer(ULocalMessage::ServerName());
        m_Server.listen(ULocalMessage::ServerName());
        QObject::connect(&m_Server, &QLocalServer::newConnection, [this] {
            m_pSocket = m_Server.nextPendingConnection();
            m_Reader = ULocalMessageReader();
            QObject::connect(m_pSocket, &QLocalSocket::readyRead, [this] {
                for (const QString& text : m_Reader.Feed(m_pSocket->readAll()))
                    m_strReceived += text;
            });
        });
    }
    bool IsListening() const { return m_Server.isListening(); }
    // Everything read so far, the texts one after the other (their ends
    // left out).
    const QString& Received() const { return m_strReceived; }
    bool WaitFor(const QString& all)
    {
        return PumpUntil([&] { return m_strReceived.size() >= all.size(); }) && m_strReceived == all;
    }
    void Send(const QString& text)
    {
        m_pSocket->write(ULocalMessage::Encode(text));
        m_pSocket->flush();
    }

private:
    ScopedTempDir m_Dir;
    ScopedEnvironmentVariable m_Tmp;
    ScopedRuntimeFolder m_Runtime;
    QLocalServer m_Server;
    QLocalSocket* m_pSocket = nullptr;
    ULocalMessageReader m_Reader;
    QString m_strReceived;
};

// An answer to one modal box: a result, -1 for Escape, or for a program's
// save dialog a name to type before OK.
struct BoxAnswer
{
    int result;
    QString name = {};
};

// Answers a box of the program's own and says so, or leaves it to the plain
// answers (Escape or the result).
using ProgramBoxAnswer = std::function<bool(QWidget* box, const BoxAnswer& answer)>;

// A program's save dialog: the answer's name typed into its text field, then
// OK as the user presses it. Nothing for another box or an answer without a
// name.
template <class SaveDialog>
bool TypeNameAndSave(QWidget* box, const BoxAnswer& answer)
{
    auto* save = qobject_cast<SaveDialog*>(box);
    if (save == nullptr || answer.name.isEmpty())
        return false;
    save->template findChild<QTextEdit*>()->setPlainText(answer.name);
    save->OnOKButtonClicked();
    return true;
}

// Answers the modal boxes that come, one after the other.
class ModalBoxAnswers
{
public:
    ModalBoxAnswers(std::vector<BoxAnswer> answers, ProgramBoxAnswer programBoxes)
        : m_pState(std::make_shared<State>())
    {
        m_pState->answers = std::move(answers);
        m_pState->programBoxes = std::move(programBoxes);
        m_Timer.setInterval(0);
        QObject::connect(&m_Timer, &QTimer::timeout, [state = m_pState] { Answer(*state); });
        m_Timer.start();
    }
    int Answered() const { return int(m_pState->next); }
    const QStringList& Texts() const { return m_pState->texts; }

private:
    struct State
    {
        std::vector<BoxAnswer> answers;
        ProgramBoxAnswer programBoxes;
        size_t next = 0;
        QStringList texts;
        QPointer<QWidget> last;
    };
    static void Answer(State& state)
    {
        QWidget* box = QApplication::activeModalWidget();
        // The please-wait window of a save and a progress dialog are no
        // questions.
        if (box == nullptr || !box->isVisible() || box == state.last || state.next >= state.answers.size() ||
            qobject_cast<UWaitingDialog*>(box) != nullptr || qobject_cast<UViewLoadingDlg*>(box) != nullptr)
            return;
        const BoxAnswer answer = state.answers[state.next++];
        state.last = box;
        for (const QLabel* label : box->findChildren<QLabel*>())
            state.texts << label->text();
        if (state.programBoxes && state.programBoxes(box, answer))
            return;
        if (answer.result < 0)
        {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &escape);
        }
        else
        {
            qobject_cast<QDialog*>(box)->done(answer.result);
        }
    }

    std::shared_ptr<State> m_pState;
    QTimer m_Timer;
};

} // namespace program_launcher_test
