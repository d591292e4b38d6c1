#pragma once

#include "VelmoraPlatformExport.h"

#include <QObject>

class QHeaderView;

// Lets a header show the whole title of a section it paints cut: the
// pointer resting on the section shows the title as a tooltip, laid out as
// plain text. A section is cut where the style asks more room for its
// title (in the font the header's style sheet paints it in) than the
// section has in sight, its part past the header's edge left out. A
// section with a tooltip of its own shows that one.
class VELMORA_PLATFORM_EXPORT UHeaderTextTips : public QObject
{
    Q_OBJECT

public:
    // Watches the header, once; the header owns the watcher.
    static void Install(QHeaderView* header);

    static bool IsCut(const QHeaderView& header, int logicalIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UHeaderTextTips(QHeaderView* header);

    QHeaderView* m_pHeader;
};
