#pragma once

#include "UExamTableItemFileInfo.h"

#include <QFrame>

class QLineEdit;
class UViewExamReviewListItem;

// One entry of the exam browser's image list: an editable label line above
// the file's thumbnail tile. An edited label is written to the patient
// archive and announced; one the archive refuses is taken back.
class UViewExamReviewListItemWidget : public QFrame
{
    Q_OBJECT
public:
    UViewExamReviewListItemWidget(const UExamTableItemFileInfo& info, QWidget* parent);
    ~UViewExamReviewListItemWidget() override;

    void SetChecked(bool checked);

    const UExamTableItemFileInfo& FileInfo() const { return m_FileInfo; }
    QLineEdit* LabelEdit() const { return m_pLabelEdit; }
    UViewExamReviewListItem* Tile() const { return m_pTile; }

signals:
    void doubleClicked(int);
    void toggled(int id, bool checked);
    void clicked(int id);
    void sigThumbnailInfoChanged(UExamTableItemFileInfo);
    void sigImgQuickToolClick(int);

public slots:
    void onEditLabel();

private:
    // Writes the label to the file's archive row; false when the archive
    // refused it (or there is none).
    bool WriteLabel(const QString& label) const;

    UExamTableItemFileInfo m_FileInfo;
    QLineEdit* m_pLabelEdit = nullptr;
    UViewExamReviewListItem* m_pTile = nullptr;
    QString m_strLastWritten;
};
