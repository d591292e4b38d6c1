#include "UHelpPage.h"

#include "USettingLocations.h"
#include "UViewMainButton.h"
#include "UWidgetStyleTool.h"

#include <QHBoxLayout>
#include <QLabel>

UHelpPage::UHelpPage(QWidget* parent) : QFrame(parent)
{
    auto* version = new UViewMainButton(this);
    version->setText(tr("Version:") + VersionText());
    version->setGeometry(50, 50, 180, 130);

    const QString style =
        QString("font-size:18px;font-family:\"%1\";color:#FFFFFF;").arg(UWidgetStyleTool::StandardFontFamily());
    auto* row = new QWidget(this);
    auto* title = new QLabel(tr("Homepage : "), row);
    auto* link = new QLabel(row);
    link->setObjectName("HomePageLink");
    link->setOpenExternalLinks(true);
    link->setTextFormat(Qt::RichText);
    // No configured address: no link.
    const QString address = USettingLocations::Location("HelpHomePage");
    if (!address.isEmpty())
        link->setText(QString("<a style='color:#FFFFFF;' href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    title->setStyleSheet(style);
    link->setStyleSheet(style);
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(title);
    layout->addWidget(link);
    layout->addStretch();
    row->setGeometry(50, 200, 1000, 50);
}

QString UHelpPage::VersionText()
{
    return QStringLiteral(VELMORA_VERSION_TEXT);
}
