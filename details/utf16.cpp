#include "details/utf16.h"

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

std::string ReadUtf16Le(const ByteReader& data, size_t offset, size_t maxUnits, bool stopAtNul)
{
    std::string out;
    const size_t available = offset < data.Size() ? (data.Size() - offset) / 2 : 0;
    const size_t units = maxUnits < available ? maxUnits : available;
    for (size_t i = 0; i < units; ++i) {
        const char16_t u = data.U16(offset + 2 * i).value_or(0);
        if (u == 0 && stopAtNul)
            break;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            const char16_t low = data.U16(offset + 2 * (i + 1)).value_or(0);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? kReplacement : char32_t(u));
    }
    return out;
}
