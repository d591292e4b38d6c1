#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;

// One group of an image's acquisition parameters: a bold title above one
// line of text per parameter.
class USRVaveImgParamTextWidget : public QWidget
{
    Q_OBJECT
public:
    USRVaveImgParamTextWidget(const std::string& title, const std::vector<std::string>& lines, QWidget* parent);

protected:
    QString m_strTitle;
    QVector<QString> m_vecLines;
    QLabel* m_pTitleLabel = nullptr;
    QVector<QLabel*> m_vecLineLabels;
};
