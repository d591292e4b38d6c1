#include "UQuantColorLUT.h"

#include "ByteOrderSwap.h"
#include "UQuantColor.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimage/diqtctab.h>

#include <cstring>
#include <vector>

namespace
{
// The table data arrive in our own byte order.
constexpr MachineEndian LITTLE_ENDIAN_ORDER = 1;
} // namespace

UQuantColorLUT::UQuantColorLUT() : m_pTable(std::make_unique<DcmQuantColorTable>()) {}

UQuantColorLUT::~UQuantColorLUT() = default;

DcmQuantColorTable& UQuantColorLUT::Table()
{
    return *m_pTable;
}

bool UQuantColorLUT::GetLutAndDescriber(PaletteImgPara& palette, const RGB2PaletteCtrlPara& ctrl) const
{
    const unsigned long colors = m_pTable->getColors();
    const unsigned long maxval = m_pTable->getMaxVal();
    if (colors == 0 || maxval == 0 || !palette.pRedLut || !palette.pGreenLut || !palette.pBlueLut)
        return false;

    palette.nLutEntries = colors >= 65536 ? 0 : static_cast<uint16_t>(colors);
    palette.nLutFirstMapped = 0;
    palette.nLutBits = ctrl.b16BitEntries ? 16 : 8;

    // Whole 16-bit words either way: 8-bit entries are packed two to a word.
    const size_t words = ctrl.b16BitEntries ? colors : (colors + 1) / 2;
    std::vector<uint16_t> red(words, 0), green(words, 0), blue(words, 0);
    size_t bytes = 0;
    if (ctrl.b16BitEntries)
    {
        const double gain = 65535.0 / static_cast<double>(maxval);
        // Each value is also ORed into its own high byte, as the quantiser's
        // own palette writer does, so our tables equal the ones it writes.
        auto entry = [gain](unsigned long component) {
            const auto v = static_cast<uint16_t>(static_cast<double>(component) * gain);
            return static_cast<uint16_t>(v | (v << 8));
        };
        for (unsigned long i = 0; i < colors; ++i)
        {
            red[i] = entry(m_pTable->getRed(i));
            green[i] = entry(m_pTable->getGreen(i));
            blue[i] = entry(m_pTable->getBlue(i));
        }
        bytes = colors * 2;
    }
    else
    {
        const double gain = 255.0 / static_cast<double>(maxval);
        auto* r8 = reinterpret_cast<unsigned char*>(red.data());
        auto* g8 = reinterpret_cast<unsigned char*>(green.data());
        auto* b8 = reinterpret_cast<unsigned char*>(blue.data());
        for (unsigned long i = 0; i < colors; ++i)
        {
            r8[i] = static_cast<unsigned char>(static_cast<double>(m_pTable->getRed(i)) * gain);
            g8[i] = static_cast<unsigned char>(static_cast<double>(m_pTable->getGreen(i)) * gain);
            b8[i] = static_cast<unsigned char>(static_cast<double>(m_pTable->getBlue(i)) * gain);
        }
        // The bytes sit in words; a reader in the other byte order takes the
        // words as 16-bit values, so the pairs are swapped for it.
        const auto wordBytes = static_cast<uint32_t>(words * 2);
        ByteOrderSwap::swapIfNecessary(ctrl.eByteOrder, LITTLE_ENDIAN_ORDER, red.data(), wordBytes, 2);
        ByteOrderSwap::swapIfNecessary(ctrl.eByteOrder, LITTLE_ENDIAN_ORDER, green.data(), wordBytes, 2);
        ByteOrderSwap::swapIfNecessary(ctrl.eByteOrder, LITTLE_ENDIAN_ORDER, blue.data(), wordBytes, 2);
        bytes = colors;
    }
    std::memcpy(palette.pRedLut, red.data(), bytes);
    std::memcpy(palette.pGreenLut, green.data(), bytes);
    std::memcpy(palette.pBlueLut, blue.data(), bytes);
    return true;
}
