#pragma once
// How dates and sizes show (the Options dialog's choices), handed to the formatting as values: the
// one who asks for a text says in which formats, usually the settings as they stand then.

// Sizes in bytes, or in whole kilobytes rounded up.
enum class SizeStyle { Bytes, Kilobytes };

struct DisplayFormats {
    int dateFormat = 1; // DateFormat: bit 0 the seconds, bit 1 the 24-hour clock
    SizeStyle size = SizeStyle::Kilobytes;
};

// The style the SizeFormat setting names (1: kilobytes).
constexpr SizeStyle SizeStyleOf(int sizeFormat)
{
    return sizeFormat == 1 ? SizeStyle::Kilobytes : SizeStyle::Bytes;
}
