/*
 * A dialog that loads the storage library at run time through QLibrary and calls its C functions
 * from button clicks. The constructor loads the library and fills the member function pointers;
 * the destructor stops the service and then unloads. Apart from the start button, the click
 * handlers first ask whether the service is running, then take their input from a file dialog, the
 * form fields or fixed values, and make one library call. Each pointer is tested for null before
 * it is used.
 */
#include "StoreSvcMate.h"

#include "ui_StoreSvcMate.h"

#include <QDir>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStringList>
#include <QtDebug>

namespace
{
// Resolves one C function of the loaded library into `function`; a name the
// library lacks leaves it null, so the window never calls it.
template <class Function>
void ResolveInto(QLibrary& library, const char* name, Function& function)
{
    // A C name carries no type, so the cast is unchecked: the member's declared pointer type has
    // to match the library's function exactly. A missing name is logged and the remaining ones are
    // still resolved.
    function = reinterpret_cast<Function>(library.resolve(name));
    if (function == nullptr)
        qWarning("StoreSvcMate: the library offers no %s", name);
}
} // namespace

StoreSvcMate::StoreSvcMate(const QString& library_path, QWidget* parent)
    : QDialog(parent), m_pLibrary(std::make_unique<QLibrary>(library_path)),
      m_pUi(std::make_unique<Ui_StoreSvcMateClass>())
{
    // The setupUi that Qt generates ends by connecting slots by name, which ties the buttons to
    // the on_..._clicked methods below. Renaming a button or a method on one side breaks the link
    // without a compile error.
    m_pUi->setupUi(this);
    if (m_pLibrary->load())
    {
        qDebug("load my dll successfully!\n");
        ResolveFunctions();
    }
    else
    {
        // Nothing is resolved: every button then finds the service not
        // running, and the start button does nothing.
        qWarning("StoreSvcMate: cannot load %s", qPrintable(m_pLibrary->errorString()));
    }
}

StoreSvcMate::~StoreSvcMate()
{
    // The test covers a library that did not load or lacks the function.
    if (m_pfnStop != nullptr)
        m_pfnStop();
    // The service is down, so no thread of the library is left to run code
    // that an unload would take away.
    if (m_pLibrary->isLoaded())
        m_pLibrary->unload();
}

// Runs after a successful load; QLibrary::resolve would otherwise try to load the library again
// for each name.
void StoreSvcMate::ResolveFunctions()
{
    QLibrary& library = *m_pLibrary;
    ResolveInto(library, "istDicomServiceRunning", m_pfnIsRunning);
    ResolveInto(library, "StartDicomService", m_pfnStart);
    ResolveInto(library, "RestartDicomService", m_pfnRestart);
    ResolveInto(library, "StopDicomService", m_pfnStop);
    ResolveInto(library, "NewImportTask", m_pfnNewImportTask);
    ResolveInto(library, "AddDcmFile", m_pfnAddDcmFile);
    ResolveInto(library, "ImportDcmFile", m_pfnImportDcmFile);
    ResolveInto(library, "ImportDcmFiles", m_pfnImportDcmFiles);
    ResolveInto(library, "GetDcmFilesInfo", m_pfnGetDcmFilesInfo);
    ResolveInto(library, "CorrectPatientInfoInDcm", m_pfnCorrectPatientInfo);
    ResolveInto(library, "CreateNewPatient", m_pfnCreateNewPatient);
    ResolveInto(library, "CreateExam", m_pfnCreateExam);
    ResolveInto(library, "DelExamById", m_pfnDelExamById);
}

bool StoreSvcMate::ServiceRunningOrTell(const QString& title, const QString& text)
{
    // A missing function counts as "not running", so the handlers that depend on this answer stop
    // here.
    if (m_pfnIsRunning != nullptr && m_pfnIsRunning())
        return true;
    // The box is modal: the click handler waits until the user closes it and then gives up.
    QMessageBox::information(this, title, text, QMessageBox::Ok);
    return false;
}

// Cancelling the dialog gives an empty list and so an empty array, which the callers take as
// nothing to do. Two chosen files come back as one text such as "/data/a.dcm;/data/b.dcm", in
// UTF-8.
QByteArray StoreSvcMate::ChooseFiles(const QString& caption)
{
    const QStringList files = QFileDialog::getOpenFileNames(this, caption, QString(), tr("Image Files (*.dcm)"));
    QStringList paths;
    for (const QString& file : files)
        paths << QDir::toNativeSeparators(file);
    return paths.join(QLatin1Char(';')).toUtf8();
}

// Just the id and the name come from the form; the other values are fixed samples. The patient and
// the exam button send the same request.
QByteArray StoreSvcMate::PatientExamRequest() const
{
    QJsonObject patient;
    patient.insert(QStringLiteral("PatientId"), m_pUi->patientId->text());
    patient.insert(QStringLiteral("PatientName"), m_pUi->patientName->text());
    patient.insert(QStringLiteral("PatientBirthday"), QStringLiteral("2000-01-01"));
    QJsonObject study;
    study.insert(QStringLiteral("AppRegion"), QStringLiteral("Vascular"));
    // Height and weight are written as JSON numbers, whereas the series number below is a JSON
    // string.
    study.insert(QStringLiteral("Height"), 170);
    study.insert(QStringLiteral("Weight"), 60);
    QJsonObject series;
    series.insert(QStringLiteral("SeriesNumber"), QStringLiteral("1"));
    series.insert(QStringLiteral("CharsetCode"), QStringLiteral("UTF-8"));
    QJsonObject request;
    request.insert(QStringLiteral("PatientInfo"), patient);
    request.insert(QStringLiteral("StudyInfo"), study);
    request.insert(QStringLiteral("SeriesInfo"), series);
    // toJson writes UTF-8, so a name outside ASCII needs no further conversion before it is handed
    // on as a C string.
    return QJsonDocument(request).toJson(QJsonDocument::Indented);
}

void StoreSvcMate::on_starthButton_clicked()
{
    // No running check here, since this is the button that starts the service.
    if (m_pfnStart == nullptr)
        return;
    // With a null callback the return value is all the window learns about the start.
    if (m_pfnStart(nullptr))
        qDebug("load my dll successfully!\n");
}

void StoreSvcMate::on_importButton_clicked()
{
    if (!ServiceRunningOrTell(tr("Import File"), tr("Please start Dicom server first, and then import dcm file")))
        return;
    const QByteArray paths = ChooseFiles(tr("Import Dcm File"));
    // The pointer stays valid while the local array lives, which covers the call. With both
    // callbacks null, neither progress nor the end of the import is reported to the window.
    if (!paths.isEmpty() && m_pfnImportDcmFiles != nullptr)
        m_pfnImportDcmFiles(paths.constData(), nullptr, nullptr);
}

void StoreSvcMate::on_importButton_2_clicked()
{
    if (!ServiceRunningOrTell(tr("Import File"), tr("Please start Dicom server first, and then import dcm file")))
        return;
    const QByteArray paths = ChooseFiles(tr("Import Dcm File"));
    // The function returns nothing and hands its JSON text to the callback; with null here, the
    // window shows no result.
    if (!paths.isEmpty() && m_pfnGetDcmFilesInfo != nullptr)
        m_pfnGetDcmFilesInfo(paths.constData(), nullptr);
}

void StoreSvcMate::on_importButton_3_clicked()
{
    if (!ServiceRunningOrTell(tr("Modify File"), tr("Please start Dicom server first, and then import dcm file")))
        return;
    const QByteArray paths = ChooseFiles(tr("Modify Dcm File"));
    // The three texts are constants, not form input, so one set goes with the whole list of files.
    if (!paths.isEmpty() && m_pfnCorrectPatientInfo != nullptr)
        m_pfnCorrectPatientInfo(paths.constData(), "1", "2", "3", nullptr);
}

void StoreSvcMate::on_pushButton_clicked()
{
    const QString title = tr("Create Patient");
    // The order matters for the user: a stopped service brings up the message, while a missing
    // function returns silently.
    if (!ServiceRunningOrTell(title, tr("Please start Dicom server first")) || m_pfnCreateNewPatient == nullptr)
        return;
    // The temporary array lives until the end of the full expression, so the pointer holds during
    // the call. A result above 0 counts as success: 7 reports a new patient, 0 or -1 a failure.
    const bool created = m_pfnCreateNewPatient(PatientExamRequest().constData()) > 0;
    QMessageBox::information(this, title,
                             created ? tr("Create a new Patient successfully!") : tr("Fail to create a new Patient!"),
                             QMessageBox::Ok);
}

void StoreSvcMate::on_pushButton_2_clicked()
{
    const QString title = tr("Create Exam");
    if (!ServiceRunningOrTell(title, tr("Please start Dicom server first")) || m_pfnCreateExam == nullptr)
        return;
    // Success is a non-null answer; the text behind it is neither read nor freed here.
    const bool created = m_pfnCreateExam(PatientExamRequest().constData()) != nullptr;
    QMessageBox::information(this, title,
                             created ? tr("Create a new Exam successfully!") : tr("Fail to create a new exam!"),
                             QMessageBox::Ok);
}

void StoreSvcMate::on_pushButton_4_clicked()
{
    const QString title = tr("Delete Exam");
    if (!ServiceRunningOrTell(title, tr("Please start Dicom server first")) || m_pfnDelExamById == nullptr)
        return;
    // No study id goes with the exam id, so a non-empty exam id never
    // matches; an empty one deletes every exam of the patient.
    const QByteArray patient = m_pUi->patientIdForDel->text().toUtf8();
    // An empty field still gives a pointer to an empty string, not null, unlike the study argument
    // below, which is passed as null.
    const QByteArray series = m_pUi->seriesIdForDel->text().toUtf8();
    if (m_pfnDelExamById(patient.constData(), nullptr, series.constData()))
    {
        QMessageBox::information(this, title, tr("Delete a Exam successfully!"), QMessageBox::Ok);
        // The fields are cleared on success alone, so after a failure the entries remain for
        // another try.
        m_pUi->patientIdForDel->clear();
        m_pUi->seriesIdForDel->clear();
    }
    else
    {
        QMessageBox::information(this, title, tr("Fail to delete a exam!"), QMessageBox::Ok);
    }
}
