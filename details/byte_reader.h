#pragma once
// A view of outside bytes that knows its end. Every read is checked before it happens and fails
// instead of reading past the end; values are copied out little-endian, never cast in place.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// A structure of N bytes whose presence in the data was checked once, when it was made: its fields
// are read at offsets fixed at compile time, so no field can lie outside it.
template <size_t N> class ByteRecord {
  public:
    explicit ByteRecord(std::span<const uint8_t, N> bytes) : m_bytes(bytes) {}

    template <size_t Offset> uint8_t U8() const
    {
        static_assert(Offset + 1 <= N);
        return m_bytes[Offset];
    }
    template <size_t Offset> uint16_t U16() const
    {
        static_assert(Offset + 2 <= N);
        return static_cast<uint16_t>(m_bytes[Offset] | (m_bytes[Offset + 1] << 8));
    }
    template <size_t Offset> uint32_t U32() const
    {
        static_assert(Offset + 4 <= N);
        return uint32_t(m_bytes[Offset]) | (uint32_t(m_bytes[Offset + 1]) << 8) |
               (uint32_t(m_bytes[Offset + 2]) << 16) | (uint32_t(m_bytes[Offset + 3]) << 24);
    }
    std::span<const uint8_t, N> Bytes() const { return m_bytes; }

  private:
    std::span<const uint8_t, N> m_bytes;
};

class ByteReader {
  public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> data) : m_data(data) {}

    size_t Size() const { return m_data.size(); }
    bool Empty() const { return m_data.empty(); }
    std::span<const uint8_t> Data() const { return m_data; }

    // True when [offset, offset + count) lies inside the data; written so that it cannot overflow.
    bool Has(size_t offset, size_t count) const
    {
        return offset <= m_data.size() && count <= m_data.size() - offset;
    }

    std::optional<uint8_t> U8(size_t offset) const
    {
        if (!Has(offset, 1))
            return std::nullopt;
        return m_data[offset];
    }
    std::optional<uint16_t> U16(size_t offset) const
    {
        if (!Has(offset, 2))
            return std::nullopt;
        return static_cast<uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
    }
    std::optional<uint32_t> U32(size_t offset) const
    {
        if (!Has(offset, 4))
            return std::nullopt;
        return Le<uint32_t>(offset, 4);
    }

    // The bytes [offset, offset + count), or nothing when they do not all lie inside.
    std::optional<std::span<const uint8_t>> Bytes(size_t offset, size_t count) const
    {
        if (!Has(offset, count))
            return std::nullopt;
        return m_data.subspan(offset, count);
    }
    // The N bytes at offset as a record whose fields need no further checks; nothing when they do
    // not all lie inside.
    template <size_t N> std::optional<ByteRecord<N>> Record(size_t offset) const
    {
        if (!Has(offset, N))
            return std::nullopt;
        return ByteRecord<N>(m_data.subspan(offset).template first<N>());
    }
    // A sub-view of exactly [offset, offset + count), with its own end.
    std::optional<ByteReader> Sub(size_t offset, size_t count) const
    {
        if (!Has(offset, count))
            return std::nullopt;
        return ByteReader(m_data.subspan(offset, count));
    }
    // The view from offset to the end; empty when offset lies at or beyond the end.
    ByteReader Tail(size_t offset) const
    {
        if (offset >= m_data.size())
            return {};
        return ByteReader(m_data.subspan(offset));
    }
    // The view from offset, at most count bytes long.
    ByteReader Clamp(size_t offset, size_t count) const
    {
        const ByteReader tail = Tail(offset);
        return ByteReader(tail.m_data.first(count < tail.Size() ? count : tail.Size()));
    }

    // True when the bytes at offset are exactly text.
    bool Matches(size_t offset, std::string_view text) const
    {
        if (!Has(offset, text.size()))
            return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (m_data[offset + i] != static_cast<uint8_t>(text[i]))
                return false;
        return true;
    }

    // A zero-terminated 8-bit string that starts at offset, without its terminator; nothing when no
    // zero byte comes before the end (a string that runs off the end is not a string).
    std::optional<std::string_view> CString(size_t offset) const { return CString(offset, m_data.size()); }
    // How a bounded string read ends: with its terminator, with maxLength bytes and no terminator
    // among them, or at the end of the data.
    enum class StringEnd { Terminated, TooLong, PastEnd };
    // The string at offset up to its terminator or maxLength bytes, whichever comes first; the
    // bytes examined are offset to the terminator, or maxLength of them.
    StringEnd BoundedCString(size_t offset, size_t maxLength, std::string_view& text) const
    {
        text = {};
        if (offset >= m_data.size())
            return StringEnd::PastEnd;
        const size_t available = m_data.size() - offset;
        const size_t scan = maxLength < available ? maxLength + 1 : available;
        const auto* begin = reinterpret_cast<const char*>(m_data.data() + offset);
        const std::string_view window(begin, scan);
        const size_t zero = window.find('\0');
        if (zero != std::string_view::npos) {
            text = window.substr(0, zero);
            return StringEnd::Terminated;
        }
        return maxLength < available ? StringEnd::TooLong : StringEnd::PastEnd;
    }
    // The same, but nothing also when no zero byte comes within maxLength bytes of offset.
    std::optional<std::string_view> CString(size_t offset, size_t maxLength) const
    {
        if (offset >= m_data.size())
            return std::nullopt;
        const size_t end = maxLength < m_data.size() - offset ? offset + maxLength + 1 : m_data.size();
        for (size_t i = offset; i < end; ++i)
            if (m_data[i] == 0)
                return std::string_view(reinterpret_cast<const char*>(m_data.data() + offset), i - offset);
        return std::nullopt;
    }

  private:
    template <typename T> T Le(size_t offset, size_t count) const
    {
        T value = 0;
        for (size_t i = count; i-- > 0;)
            value = static_cast<T>((value << 8) | m_data[offset + i]);
        return value;
    }

    std::span<const uint8_t> m_data;
};
