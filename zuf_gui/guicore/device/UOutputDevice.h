#pragma once

#include "USize.h"
#include "ZufGuiExport.h"

class UDevExport;
class UZavazevPainter;

// An output converter a device may hold; the device only keeps and deletes
// it.
class ZUF_GUI_EXPORT UOutputConvertor
{
public:
    virtual ~UOutputConvertor() = default;
};

// The pixel surface all GUI drawing ends in: 0xAARRGGBB words with straight
// alpha, (0, 0) at the top left. Lines and fills take inclusive end
// coordinates; block operations a position and a size. The painter clips
// before it calls a device, so the devices only guard their own memory.
// Used on the GUI thread only.
class ZUF_GUI_EXPORT UOutputDevice
{
public:
    // Asks for the cache line at p ahead of its use (a hint: no effect on
    // memory). Written out because the compiler drops __builtin_prefetch of
    // some computed addresses.
    static void PrefetchLine(const void* p)
    {
#if defined(__x86_64__)
        asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
        __builtin_prefetch(p);
#endif
    }

    UOutputDevice() = default;
    UOutputDevice(const UOutputDevice&) = delete;
    UOutputDevice& operator=(const UOutputDevice&) = delete;

    // Deletes the export, the converter and the vector painter.
    virtual ~UOutputDevice();

    virtual unsigned int GetPixel(int x, int y) const = 0;
    virtual void GetPicture(int x, int y, int w, int h, unsigned int* out) const = 0;
    // The screen size of the layout information.
    virtual USize GetSize();
    virtual void ResetSize(int w, int h);
    virtual void PutPixel(int x, int y, unsigned int colour) = 0;
    virtual void HLine(int x1, int x2, int y, unsigned int colour) = 0;
    virtual void VLine(int x, int y1, int y2, unsigned int colour) = 0;
    // Copies a block; the source's first pixel is src + srcX + srcY * srcStride.
    virtual void FillRect(int x1, int y1, int x2, int y2, const unsigned int* src, int srcX, int srcY,
                          int srcStride) = 0;
    virtual void FillRect(int x1, int y1, int x2, int y2, unsigned int colour) = 0;
    virtual void PutSegment(int x, int y, int n, const unsigned int* src);
    virtual void PutPicture(int x, int y, int w, int h, const unsigned int* src, int srcStride);
    virtual void SaveDisplayData(int x, int y, int w, int h, unsigned int* out, int stride);
    virtual bool CopyToDisplayBuff();
    virtual void SetDirty(int x1, int y1, int x2, int y2);
    virtual unsigned int* GetBuffer();
    // Row y of a device whose pixels are one plain buffer that hears of no
    // write (no dirty areas, no mirrors), with the row's width in pixels:
    // what GetPixel reads and PutPixel writes there. Null for other devices
    // and for a row outside.
    virtual unsigned int* DirectRow(int y, int& width);
    virtual UZavazevPainter* GetZavazevPainter();

    UDevExport* GetExport() { return m_pExport; }
    void SetoutputConvertor(UOutputConvertor* convertor);

protected:
    UDevExport* m_pExport = nullptr;            // owned
    UOutputConvertor* m_pConvertor = nullptr;   // owned
    UZavazevPainter* m_pZavazevPainter = nullptr; // owned
};
