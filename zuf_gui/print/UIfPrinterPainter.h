#pragma once

#include "UIfPainter.h"

class UPrintContext;
class UPrintDC;
class UReportImageProcess;

// Draws area-tree pages on a print device. Ultrasound pictures get the print
// image settings: ink saving or text enhancement inside their mask's image
// area, then brightness, contrast and saturation.
class ZUF_GUI_EXPORT UIfPrinterPainter : public UIfPainter
{
public:
    UIfPrinterPainter() = default;

    // Neither is owned.
    void SetDevice(UPrintDC* device, UPrintContext* context)
    {
        m_pDc = device;
        m_pContext = context;
    }
    void SetImageSettings(int brightness, int contrast, int saturation, bool saveInk, bool enhanceText)
    {
        m_nBrightness = brightness;
        m_nContrast = contrast;
        m_nSaturation = saturation;
        m_bSaveInk = saveInk;
        m_bEnhanceText = enhanceText;
    }

    void SetFont(const std::string& family, double size, bool bold, bool italic, bool underline,
                 bool strikeOut) override;
    void SetPenColor(unsigned int color) override;
    void SetLineWidth(float millimetres) override;
    void SetTextAlign(int align) override;
    void DrawImageFile(int x, int y, int width, int height, int extra1, int extra2, const std::string& path,
                       const std::string& type) override;
    void DrawBitmap(int x, int y, int width, int height, int extra1, int extra2, UDIB* bitmap,
                    const std::string& type) override;
    void DrawText(int x, int y, const char16_t* text, int length) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;

    // "ultrasound image", "dicom image" and "stressecho image".
    static bool IsUltrasoundType(const std::string& type);
    // The process's colour-key set, built on first use.
    static const UReportImageProcess& ImageProcess();

private:
    UPrintDC* m_pDc = nullptr;
    UPrintContext* m_pContext = nullptr;
    int m_nBrightness = 0;
    int m_nContrast = 0;
    int m_nSaturation = 0;
    bool m_bSaveInk = false;
    bool m_bEnhanceText = false;
};
