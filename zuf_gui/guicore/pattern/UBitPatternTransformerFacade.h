#pragma once

#include "ZufGuiExport.h"

class UBitPatternTransformer;
class UBitPatternTransformerFromImage;

// Scales or rotates a dot-sequence image, picking the transformer by the
// image's kind: single-colour images as dot lists, multi-colour ones
// through a colour image. Body-mark flags of thumbnails use it.
class ZUF_GUI_EXPORT UBitPatternTransformerFacade
{
public:
    // The image must stay valid while single-colour dots are scaled.
    explicit UBitPatternTransformerFacade(const short* image);
    virtual ~UBitPatternTransformerFacade();
    UBitPatternTransformerFacade(const UBitPatternTransformerFacade&) = delete;
    UBitPatternTransformerFacade& operator=(const UBitPatternTransformerFacade&) = delete;

    // -1 without a transformer, 1 dots, 2 colour image.
    int Kind() const { return m_nKind; }
    void Resize(short height, short cx, short cy, bool center);
    // The smaller of the width's and the height's factor, when a width is
    // given.
    void ResizeByHeight(short height, short cx, short cy, short width, bool center);
    void Rotate(short degrees, short cx, short cy);
    // Belongs to the transformer: copy it before the next call.
    short* GetBitMapData(unsigned int background);

private:
    void InitFacade(const short* image);

    UBitPatternTransformerFromImage* m_pImageTransformer = nullptr; // owned
    UBitPatternTransformer* m_pDotTransformer = nullptr;            // owned
    int m_nKind = -1;
};
