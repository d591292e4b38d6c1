/*
 * Puts a label line over a thumbnail tile and keeps the label in step with the patient archive.
 * The tile's signals are passed straight on as the entry's own. When editing ends, onEditLabel()
 * has WriteLabel() store a changed text first and takes it into the file info only on success, so
 * a refused label is never announced.
 */
#include "UViewExamReviewListItemWidget.h"

#include "UDBValuePair.h"
#include "UExamHostArchive.h"
#include "UPatientArchives.h"
#include "UQueryExpression.h"
#include "USettingLocations.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UViewExamReviewListItem.h"
#include "UWidgetStyleTool.h"

#include <QLineEdit>
#include <QVBoxLayout>

UViewExamReviewListItemWidget::UViewExamReviewListItemWidget(const UExamTableItemFileInfo& info, QWidget* parent)
    : QFrame(parent), m_FileInfo(info)
{
    m_pLabelEdit = new QLineEdit(this);
    connect(m_pLabelEdit, SIGNAL(editingFinished()), this, SLOT(onEditLabel()));
    m_pLabelEdit->setStyleSheet(
        QString("QLineEdit{outline:none;border:none;background:transparent;qproperty-alignment:AlignCenter;"
                "font-family:\"%1\";font-size:14pt;color:#D2D2D2;}"
                "QLineEdit:hover{outline:none;border:none;background:transparent;font-family:\"%1\";font-size:16pt;"
                "color:#00B1AA;}"
                "QLineEdit:pressed{outline:none;border:none;background:transparent;font-family:\"%1\";"
                "font-size:16pt;color:#D2D2D2;}")
            .arg(UWidgetStyleTool::StandardFontFamily()));

    m_pTile = new UViewExamReviewListItem(this);
    m_pLabelEdit->setText(m_FileInfo.strLabel);
    // InitUI() reads the file info for frame and thumbnail, so SetFileInfo() has to come before
    // it.
    m_pTile->SetFileInfo(m_FileInfo);
    m_pTile->InitUI();

    connect(m_pTile, SIGNAL(toggled(int, bool)), this, SIGNAL(toggled(int, bool)));
    connect(m_pTile, SIGNAL(doubleClicked(int)), this, SIGNAL(doubleClicked(int)));
    connect(m_pTile, SIGNAL(clicked(int)), this, SIGNAL(clicked(int)));
    connect(m_pTile, SIGNAL(sigImgQuickToolClick(int)), this, SIGNAL(sigImgQuickToolClick(int)));

    auto* layout = new QVBoxLayout(this);
    // The stretch factors share the height 1 to 6, as far as the widgets' size limits allow: 280
    // pixels give 40 to the label and 240 to the tile.
    layout->addWidget(m_pLabelEdit, 1);
    layout->addWidget(m_pTile, 6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

UViewExamReviewListItemWidget::~UViewExamReviewListItemWidget() = default;

void UViewExamReviewListItemWidget::SetChecked(bool checked)
{
    m_pTile->SetChecked(checked);
}

bool UViewExamReviewListItemWidget::WriteLabel(const QString& label) const
{
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return false;
    // A named buffer: constData() points into it, and it lives until the update has returned.
    const QByteArray text = label.toUtf8();
    UQueryExpression condition;
    // Level 1 is a patient-level row, found by its whole path; other levels are exam rows, found
    // by the bare file name.
    if (m_FileInfo.nFileLevel == 1)
    {
        UDBValuePair value(UPatientArchives::s_szCustomFileName, text.constData(), false);
        condition.And(UQueryExpression::EqualExp(UPatientArchives::s_szFileName,
                                                 m_FileInfo.strPath.toLocal8Bit().toStdString()));
        return archive->UpdatePatientLevelFilesParam(m_FileInfo.nExamId, &value, 1, &condition);
    }
    // a/b/c.dcm gives c.dcm. Without a slash lastIndexOf() is -1, so mid(0) keeps the whole path.
    const QString name = m_FileInfo.strPath.mid(m_FileInfo.strPath.lastIndexOf('/') + 1);
    UDBValuePair value(UPatientArchives::s_szCustomExamFileName, text.constData(), false);
    condition.And(UQueryExpression::EqualExp(UPatientArchives::s_szExamFiles, name.toLocal8Bit().toStdString()));
    return archive->UpdateExamFileParam(m_FileInfo.nExamId, &value, 1, &condition);
}

void UViewExamReviewListItemWidget::onEditLabel()
{
    const QString text = m_pLabelEdit->text();
    // The first end of editing writes the label even when unchanged; an
    // emptied label only once some other label was written.
    if (text != m_strLastWritten)
    {
        if (!WriteLabel(text))
        {
            // The archive keeps the old label: so does the tile, and the list
            // hears of nothing.
            USysLog::Instance()->Warn(USettingLocations::kLogger,
                                      UStrLogItem("The archive refused the label of %s; it stays %s",
                                                  m_FileInfo.strPath.toLocal8Bit().constData(),
                                                  m_FileInfo.strLabel.toUtf8().constData()));
            // setText() does not emit editingFinished, so this does not run the slot again.
            // m_strLastWritten stays as it was, so the refused text can be tried again.
            m_pLabelEdit->setText(m_FileInfo.strLabel);
            return;
        }
        m_pLabelEdit->setText(text);
        m_strLastWritten = text;
        m_FileInfo.strLabel = text;
    }
    // Also reached without a write, when the text equals the last one written.
    emit sigThumbnailInfoChanged(m_FileInfo);
}
