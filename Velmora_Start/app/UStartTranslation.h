#pragma once

#include <QString>

class QTranslator;

// The launcher's interface language: the table "start_zh.qm" when the
// location "Language" is exactly "Chinese", else "start_en.qm", both in the
// folder of the location "NLS_DIR". A table that does not load leaves the
// source texts.
class UStartTranslation
{
public:
    // The full path of the table for the configured language.
    static QString TableFile();
    // Loads the table into the translator and installs it; false (nothing
    // installed) when it does not load.
    static bool Install(QTranslator& translator);
};
