/*
 * Declares a push button that gets its look from its constructor and the shared STYLE sheet.
 */
#pragma once

#include "VelmoraPlatformExport.h"

#include <QFont>
#include <QPushButton>
#include <QString>

// The kit's flat grey push button.
class VELMORA_PLATFORM_EXPORT UViewMainButton : public QPushButton
{
    Q_OBJECT

public:
    static const QString STYLE;

    explicit UViewMainButton(QWidget* parent);

private:
    QFont m_Font;
};
