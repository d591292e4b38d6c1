#pragma once

// Shared pieces of the cursor tests: a cursor device that records what it
// is told, picture files written through the photo factory, and the layout
// information values restored at the end of a scope.

#include "UCursorOutputDevice.h"
#include "UDIB.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "URect.h"
#include "UStrStrMap.h"
#include "UStringArray.h"

#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordingCursorDevice : public UCursorOutputDevice
{
public:
    struct Log
    {
        std::map<std::pair<int, int>, uint32_t> pixels; // the last colour put at each point
        int putCount = 0;
        std::vector<URect> shown;
        std::vector<URect> hidden;
        bool destroyed = false;

        void Clear()
        {
            pixels.clear();
            putCount = 0;
            shown.clear();
            hidden.clear();
        }
    };

    // The log outlives the device, which the cursor owns and deletes.
    explicit RecordingCursorDevice(Log& log) : m_Log(log) {}
    ~RecordingCursorDevice() override { m_Log.destroyed = true; }

    void OnCursorShown(const URect& rect) override { m_Log.shown.push_back(rect); }
    void ToHideCursor(const URect& rect) override { m_Log.hidden.push_back(rect); }
    void PutPixel(int x, int y, uint32_t colour) override
    {
        m_Log.pixels[{x, y}] = colour;
        ++m_Log.putCount;
    }
    void UpdateScreenSize(int, int) override {}

private:
    Log& m_Log;
};

// Writes a picture of width x height 0xAARRGGBB pixels (rows from the top)
// through the photo factory; the extension picks the format.
inline void WritePicture(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    std::vector<unsigned char> bytes;
    for (uint32_t p : pixels)
    {
        bytes.push_back(p & 0xFF);
        bytes.push_back((p >> 8) & 0xFF);
        bytes.push_back((p >> 16) & 0xFF);
        bytes.push_back(p >> 24);
    }
    UDIB dib;
    dib.Reset(width, height, 32, bytes.data());
    dib.EnableTransparent(true);
    UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(path.c_str());
    ASSERT_NE(photo, nullptr) << path;
    EXPECT_TRUE(photo->Save(path.c_str(), dib)) << path;
    UPhotoFactory::Instance()->ReleasePhoto(photo);
}

