#include "UVaveAnalysisReadiness.h"

#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVaveExamDataMng.h"
#include "UVaveWholeTICStudy.h"
#include "UViewConfirmDlg.h"

#include <QObject>

namespace
{
const char* const kLogger = "vave.window";
} // namespace

QString UVaveAnalysisReadiness::Refusal(UVaveExamDataMng* exam, Action action)
{
    const QString what = action == Action::Calculate ? QObject::tr("calculate") : QObject::tr("save the analysis");
    if (exam == nullptr || exam->GetFrameCount() <= 0)
        return QObject::tr("The exam's frames are not loaded, so Velmora can't %1.").arg(what);
    const UVaveWholeTICStudy* whole = exam->FindWholeTicStudy();
    if (whole != nullptr && whole->IsCalculated())
        return QString();
    if (!exam->IsPageOpened())
        return QObject::tr("The launcher has not opened the exam's page yet, so its frames are not loaded and "
                           "Velmora can't %1.")
            .arg(what);
    return QObject::tr("The whole-loop curve is not calculated yet, so Velmora can't %1.").arg(what);
}

bool UVaveAnalysisReadiness::RefuseIfNotReady(QWidget* parent, UVaveExamDataMng* exam, Action action)
{
    const QString refusal = Refusal(exam, action);
    if (refusal.isEmpty())
        return false;
    USysLog::Instance()->Warn(kLogger, UStrLogItem("Refused: %s", refusal.toUtf8().constData()));
    UViewConfirmBox(parent, UVIEW_DLG_WARNING, QObject::tr("Warning"), refusal, QObject::tr("OK"), QString(),
                    QString());
    return true;
}
