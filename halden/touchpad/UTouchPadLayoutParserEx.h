#pragma once

#include "ApplicationNode.h"
#include "HaldenExport.h"

class UTouchPadPresetWidgetInfo;
class UXmlNode;

// Reads one application's touch-panel layout file (root "Layout") once.
// Faults are reported and reading goes on; nothing is thrown.
class HALDEN_EXPORT UTouchPadLayoutParserEx
{
public:
    explicit UTouchPadLayoutParserEx(const char* path);
    virtual ~UTouchPadLayoutParserEx();
    UTouchPadLayoutParserEx(const UTouchPadLayoutParserEx&) = delete;
    UTouchPadLayoutParserEx& operator=(const UTouchPadLayoutParserEx&) = delete;

    // Reads the file unless it was read completely before; always true.
    bool Parse();
    ApplicationNode GetLayout();
    // No preset descriptions come from a layout file.
    UTouchPadPresetWidgetInfo* GetLayoutInfo(const char* name, int index);

private:
    // -1 for a missing, empty or out-of-range attribute.
    static int GetValue(UXmlNode* node, const char* name, int minimum, int maximum);
    bool ParseApplication(ApplicationNode& application, UXmlNode* element);
    bool ParseZone(ZoneNode& zone, UXmlNode* element);
    bool ParseZoneData(ZoneNode& zone, UXmlNode* element);
    bool ParseZoneReservation(ZoneNode& zone, UXmlNode* element);
    bool ParseParamMap(ReservationNode& reservation, UXmlNode* element);

    char* mLayoutFilePathName = nullptr;
    bool m_bParsed = false;
    ApplicationNode m_Layout;
};
