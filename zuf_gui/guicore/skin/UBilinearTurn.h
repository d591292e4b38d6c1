#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// A picture turned (and enlarged) onto a canvas with the same pixels as the
// vector painter's image fill gives, faster.
//
// cairo samples a turned picture bilinearly with generic per-pixel code. The
// samples follow fixed rules: each canvas pixel's centre goes through the
// inverse transform in 16.16 fixed point, the four neighbours are weighed
// with 7-bit fractions and pixels outside the picture count as 0. Only the
// rounded translation of the fixed-point transform depends on the
// drawing's extents, so it is read back: on a canvas of its own, cairo
// fills small squares about probe pixels, chosen where neighbouring
// candidate translations give different samples, with a picture of the
// same size whose columns and rows alternate between 0 and full, which
// spells each sample's fraction. Squares about the picture's corners and
// the drawing's far-end pixels go with them, to keep the whole picture's
// extents. The coverage of the edge is cairo's own (a fill with a plain
// colour); the rest is sampled here and each edge pixel is weighed by its
// coverage as cairo composites it.
//
// The object mirrors the painter's transform: give it the same Identity,
// Translate, Scale and Rotate calls in the same order, so that both hold the
// same matrix to the last bit. Fill draws only where the result is known
// to be exactly the painter's: a turned picture (not within about half a
// degree of a right angle, where cairo samples otherwise), not reduced
// (cairo filters reduced pictures otherwise), that the canvas shows whole,
// whose sample translation was read back for every pixel drawn. Otherwise it leaves the canvas as it was
// and returns false, and the caller fills with the painter.
//
// Used from one thread at a time.
class ZUF_GUI_EXPORT UBilinearTurn
{
public:
    UBilinearTurn();
    ~UBilinearTurn();

    UBilinearTurn(const UBilinearTurn&) = delete;
    UBilinearTurn& operator=(const UBilinearTurn&) = delete;

    // The canvas (straight-alpha 0xAARRGGBB words, width x height, no gap)
    // and whether edges are anti-aliased, as the painter was made. The
    // transform starts as the identity. False when cairo refuses it.
    bool SetCanvas(unsigned int* pixels, int width, int height, bool antialias);
    // The straight-alpha picture drawn at the user origin; pitch counts
    // pixels. The pixels stay the caller's and are read at each Fill.
    void SetSource(const unsigned int* pixels, int width, int height, int pitch);

    void Identity();
    void Translate(int dx, int dy);
    // Factors of 0 or not finite are ignored, as the painter ignores them.
    void Scale(double sx, double sy);
    void Rotate(double angle);

    // Fills the rectangle (0, 0, source width, source height) of user space
    // with the source, on a canvas all of whose pixels are 0. True when
    // drawn; false when the painter must draw it (the canvas is all 0
    // again).
    bool Fill();
    // Sets the pixels the last Fill drew back to 0, row by row as far as
    // that drawing reached: a canvas nothing else drew on since is all 0
    // again, at a fraction of clearing it whole. False (nothing cleared)
    // when the last Fill did not draw or was cleared already.
    bool ClearDrawn();

    // Whether sampling may use the processor's 256-bit vectors where it has
    // them (the default); every width gives the same pixels. Process-wide.
    static void AllowWideVectors(bool allowed);

private:
    struct Fixed;
    void ReleaseCanvas();
    bool Ready() const { return m_pContext != nullptr && m_pSource != nullptr; }
    // The premultiplied copy of the source, remade when its pixels changed.
    void UpdatePremultiplied();
    // The picture of alternating columns and rows of the source's size.
    cairo_surface_t* Calibration();
    // Canvas pixels whose samples tell neighbouring candidate translations
    // apart, into m_Probes.
    void ChooseProbes(const Fixed& fixed);
    // Reads the sample translation back from the probes drawn; false when
    // it is not known.
    bool ReadTranslation(Fixed& fixed);
    // The canvas's drawn extents (right and bottom exclusive) and a drawn
    // pixel at each of its four ends.
    struct Extremes
    {
        int left, top, right, bottom;
        struct
        {
            int x, y;
        } pixels[4];
    };
    bool FindExtremes(const Fixed& fixed, Extremes& ends) const;
    // Samples the covered pixels of [top, bottom); false when a sample
    // falls where the translation read back is not certain.
    bool SampleRows(const Fixed& fixed, int top, int bottom);
    void ClearRows(int top, int bottom, int left, int right);

    cairo_surface_t* m_pCanvasSurface = nullptr; // owned
    cairo_t* m_pContext = nullptr;               // owned
    // The canvas the frame and probes are drawn on, of the canvas's size.
    std::vector<uint32_t> m_Scratch;
    cairo_surface_t* m_pScratchSurface = nullptr; // owned
    cairo_t* m_pScratchContext = nullptr;         // owned
    unsigned int* m_pCanvas = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bAntialias = false;

    const unsigned int* m_pSource = nullptr;
    int m_nSrcWidth = 0;
    int m_nSrcHeight = 0;
    int m_nSrcPitch = 0;
    std::vector<uint32_t> m_Premultiplied; // width x height, no gap
    std::vector<uint32_t> m_MadeFrom;      // the straight pixels it was made from
    cairo_surface_t* m_pCalibration = nullptr; // owned
    struct Probe
    {
        int x, y;
    };
    std::vector<Probe> m_Probes;
    // Around each square drawn on the frame canvas without anti-aliasing:
    // the pixels it can cover, right and bottom exclusive.
    struct PixelBox
    {
        int left, top, right, bottom;
    };
    std::vector<PixelBox> m_Squares;
    // The columns [first, second) the last Fill drew on each row from
    // m_nDrawnTop; empty when it drew nothing.
    std::vector<std::pair<int, int>> m_DrawnRows;
    int m_nDrawnTop = 0;
};
