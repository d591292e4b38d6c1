#pragma once

class UBitPattern;
class UCoordiConvert;
class U2DScanPhysicalRange;
class UScanViewRegion;

// The ways a scan view finder draws its region into its bit pattern: the
// colour and line style of the finder's state.
class UScanViewRegionDecorate {
public:
    class UDecorator {
    public:
        UDecorator(UBitPattern* pattern, UScanViewRegion* region, U2DScanPhysicalRange* range,
                   UCoordiConvert* convert, UCoordiConvert* clipConvert, int colour);
        virtual ~UDecorator() = default;
        UDecorator(const UDecorator&) = delete;
        UDecorator& operator=(const UDecorator&) = delete;

        virtual void Draw() = 0;
        virtual void SetLineWidth(int width) { m_nLineWidth = width; }

        int GetColour() const { return m_nColour; }
        int GetLineWidth() const { return m_nLineWidth; }

    protected:
        UBitPattern* m_pPattern;
        UScanViewRegion* m_pRegion;
        U2DScanPhysicalRange* m_pRange;
        UCoordiConvert* m_pConvert;
        UCoordiConvert* m_pClipConvert;
        int m_nColour;
        int m_nLineWidth;
    };

    // A finder being moved: a solid line of the line width.
    class UDragging : public UDecorator {
    public:
        using UDecorator::UDecorator;
        void Draw() override;
    };

    // A finder being resized: dashes as long as the line is wide, and a
    // square handle at every corner of the frame.
    class USizing : public UDecorator {
    public:
        using UDecorator::UDecorator;
        void Draw() override;
    };

    // A finder that is not being worked on: a solid line of the line width.
    class UInactive : public UDecorator {
    public:
        using UDecorator::UDecorator;
        void Draw() override;
    };
};
