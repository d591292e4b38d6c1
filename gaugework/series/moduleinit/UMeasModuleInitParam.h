#pragma once

// What a host program hands the measurement package at start-up: the parent
// of the measurement manager, its ports (image interface, outline drawing,
// accessors) and whether it runs as a background application.

class UObject;
class UMeasImgInterface;
class UOutlinerInterface;
class UMeasPresetInfoAccessor;
class UMeasZuvavirAccessor;
class UMeasIdConvertAccessor;
class UMeasReportAccessor;

struct UMeasModuleInitParam
{
    // The manager's parent: the host's application object.
    UObject* m_pParent = nullptr;
    // Ownership passes to the package.
    UMeasImgInterface* m_pImgInterface = nullptr;
    // The host's port of the outside shape-drawing library; stays the
    // host's, which keeps it alive while measurement runs.
    UOutlinerInterface* m_pOutlinerInterface = nullptr;
    // Ownership of the three accessors passes to the package.
    UMeasPresetInfoAccessor* m_pPresetInfoAccessor = nullptr;
    UMeasZuvavirAccessor* m_pZuvavirAccessor = nullptr;
    UMeasIdConvertAccessor* m_pIdConvertAccessor = nullptr;
    // Stays the host's (never freed by the package); may be null.
    UMeasReportAccessor* m_pReportAccessor = nullptr;
    // Handed to the manager, which answers it to message 26622.
    bool m_bBackApp = false;
};
