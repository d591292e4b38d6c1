#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetInfoProxy.h"
#include "UWidget.h"

#include <cstdint>
#include <map>
#include <vector>

class UColorPaletteWidget;
class UDialogFirstLevelTitle;
class UMeasCustomPageSavePresetTimer;
class USelectControlWidget;
class UTouchCustomExitButton;
struct UChildMessage;

// The touch-panel page on which the user sets up the measurement result
// window: its active and inactive colours and one of five font-size
// configurations. Every choice updates the result windows at once (5422);
// the choices are written to the preset five seconds after the last one,
// or at once when the page is hidden or destroyed. While shown, the page
// answers the preset accessor's questions about these values. Without a
// preset accessor it starts from the first colours and configuration 0 and
// writes nothing.
class GAUGEWORK_EXPORT UMeasTouchRstWinCustomPage : public UWidget, public UMeasPresetInfoProxy
{
public:
    static constexpr int s_nExitButtonId = 16398;
    static constexpr int s_nActivePaletteId = 16399;
    static constexpr int s_nInactivePaletteId = 16400;
    static constexpr int s_nFontSizeSelectorId = 16401;
    static constexpr int s_nMsgResultWindowUpdate = 5422;
    static constexpr int s_nResultViewId = 2476;
    static constexpr int s_nMsgPresetReread = 26329;
    static constexpr unsigned s_nSaveDelayUs = 5000000;
    // Pending change bits.
    static constexpr uint32_t s_nFontSizeChanged = 1;
    static constexpr uint32_t s_nActiveColorChanged = 2;
    static constexpr uint32_t s_nInactiveColorChanged = 4;
    static constexpr int s_nConfigNum = 5;
    static const uint32_t s_aPaletteColor[5];

    // Made on the parent (the second screen's root) at (0, 0), 1600 by
    // 1080, with its controls, and shown.
    explicit UMeasTouchRstWinCustomPage(UObject* p_parent);
    ~UMeasTouchRstWinCustomPage() override;
    UMeasTouchRstWinCustomPage(const UMeasTouchRstWinCustomPage&) = delete;
    UMeasTouchRstWinCustomPage& operator=(const UMeasTouchRstWinCustomPage&) = delete;

    void HandleChildMessage(UChildMessage* p_mail) override;
    void Show() override;
    void Hide() override;

    uint32_t GetRstWinActiveColor() override { return m_nActiveColor; }
    uint32_t GetRstWinInactiveColor() override { return m_nInactiveColor; }
    bool GetRstWinAscFontSize(int32_t& n_size) override { return SizeOf(0, n_size); }
    bool GetRstWinExtFontSize(int32_t& n_size) override { return SizeOf(1, n_size); }
    bool GetRstWinRulerMarkerSize(int32_t& n_size) override { return SizeOf(2, n_size); }
    bool GetRstWinRowHeight(int32_t& n_height) override { return SizeOf(3, n_height); }
    int32_t GetRstWinFontSizeConfig() override { return m_nFontSizeConfig; }

    // Writes the pending choices through the preset accessor and forgets
    // them.
    void ApplyPendingChanges();

    uint32_t GetPendingChanges() const { return m_nPendingChanges; }
    UTouchCustomExitButton* GetExitButton() const { return m_pExitButton; }
    UColorPaletteWidget* GetActivePalette() const { return m_pActivePalette; }
    UColorPaletteWidget* GetInactivePalette() const { return m_pInactivePalette; }
    USelectControlWidget* GetFontSizeSelector() const { return m_pFontSizeSelector; }
    UMeasCustomPageSavePresetTimer* GetSaveTimer() const { return m_pSaveTimer; }

private:
    void CreateControls();
    void CreateActiveColorControls();
    void CreateInactiveColorControls();
    void CreateFontSizeControls();
    UDialogFirstLevelTitle* CreateTitle(const char* sz_text, short n_x, short n_y, short n_width, short n_height);
    UColorPaletteWidget* CreatePalette(int n_id, short n_x, short n_y, uint32_t n_color);
    void Changed(uint32_t n_bit);
    void SetProxy(bool b_page);
    bool SizeOf(int n_index, int32_t& n_out) const;

    UTouchCustomExitButton* m_pExitButton = nullptr;
    UColorPaletteWidget* m_pActivePalette = nullptr;
    UColorPaletteWidget* m_pInactivePalette = nullptr;
    USelectControlWidget* m_pFontSizeSelector = nullptr;
    UDialogFirstLevelTitle* m_pActiveTitle = nullptr;
    UDialogFirstLevelTitle* m_pInactiveTitle = nullptr;
    UDialogFirstLevelTitle* m_pFontSizeTitle = nullptr;
    // ASCII font size, extended font size, ruler-marker size, row height.
    std::map<int32_t, std::vector<int32_t>> m_mapFontSize;
    int32_t m_nFontSizeConfig = 0;
    uint32_t m_nActiveColor = 0;
    uint32_t m_nInactiveColor = 0;
    bool m_bFontSizeChosen = false;
    uint32_t m_nPendingChanges = 0;
    UMeasCustomPageSavePresetTimer* m_pSaveTimer = nullptr;
};
