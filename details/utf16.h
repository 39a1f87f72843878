#pragma once
// UTF-16 text read from outside bytes, given on as UTF-8. An unpaired surrogate becomes U+FFFD.
#include "details/byte_reader.h"

#include <cstddef>
#include <string>

// Reads up to maxUnits little-endian UTF-16 code units from offset, stopping at a zero unit when
// stopAtNul is set and at the end of the data in any case.
std::string ReadUtf16Le(const ByteReader& data, size_t offset, size_t maxUnits, bool stopAtNul);
