#include "details/elf_source.h"

#include "platform/read_at_file.h"

#include <algorithm>
#include <limits>

namespace {

// Enough for the header, program headers and notes of nearly every file, in one read.
constexpr size_t kHeadBytes = 4096;
// What a load in the kept part reads at least: the page it starts in, and the next.
constexpr size_t kWindowBytes = 8192;
// A kept part read whole is read up to this; a bigger one is read part by part as asked.
constexpr size_t kKeepCap = size_t(1) << 20;

} // namespace

CElfFileSource::CElfFileSource(const CReadAtFile& file)
    : m_file(file),
      m_size(static_cast<size_t>(std::min<uint64_t>(file.Size(), std::numeric_limits<size_t>::max())))
{
    Hold(m_head, 0, kHeadBytes);
}

std::vector<uint8_t> CElfFileSource::Read(size_t offset, size_t count) const
{
    if (offset >= m_size)
        return {};
    std::vector<uint8_t> bytes(std::min(count, m_size - offset));
    bytes.resize(m_file.ReadAt(offset, bytes));
    return bytes;
}

void CElfFileSource::Hold(Held& held, size_t offset, size_t count) const
{
    // Read into bytes that are not cleared first: only what the read gave is looked at.
    held.offset = offset;
    held.view = ByteReader();
    if (offset >= m_size)
        return;
    count = std::min(count, m_size - offset);
    held.bytes = std::make_unique_for_overwrite<uint8_t[]>(count);
    const size_t got = m_file.ReadAt(offset, std::span<uint8_t>(held.bytes.get(), count));
    held.view = ByteReader(std::span<const uint8_t>(held.bytes.get(), got));
}

bool CElfFileSource::Serve(const Held& held, size_t offset, size_t count, ElfChunk& chunk)
{
    // Served only when the whole part asked for lies in what is held, or what is held reaches the
    // file's end (a short read: the file ends, or was cut, there).
    if (offset < held.offset || offset - held.offset > held.view.Size())
        return false;
    const size_t into = offset - held.offset;
    const size_t left = held.view.Size() - into;
    if (count > left)
        return false;
    chunk = ElfChunk(held.view.Clamp(into, count));
    return true;
}

ElfChunk CElfFileSource::Load(size_t offset, size_t count)
{
    if (offset >= m_size)
        return ElfChunk();
    count = std::min(count, m_size - offset);
    ElfChunk chunk;
    if (Serve(m_head, offset, count, chunk) || (m_keptWhole && Serve(m_window, offset, count, chunk)))
        return chunk;
    const size_t keptEnd = m_keptOffset + m_keptCount;
    if (!m_keptWhole && offset >= m_keptOffset && offset < keptEnd && count <= keptEnd - offset) {
        // A window of the kept part around the load: its page and the next, or more when asked;
        // its bytes are copied out, so a later window leaves earlier loads whole. Windows and
        // copies together cost at most the part's size: beyond that it is read whole, once.
        if (!Serve(m_window, offset, count, chunk)) {
            const size_t start = std::max(m_keptOffset, offset - offset % 4096);
            const size_t size = std::min(keptEnd - start, std::max(kWindowBytes, offset + count - start));
            if (m_spent + size > m_keptCount) {
                m_keptWhole = true;
                Hold(m_window, m_keptOffset, std::min(m_keptCount, kKeepCap));
                return Serve(m_window, offset, count, chunk) ? std::move(chunk)
                                                             : ElfChunk(Read(offset, count));
            }
            m_spent += size;
            Hold(m_window, start, size);
            if (!Serve(m_window, offset, count, chunk))
                return ElfChunk(Read(offset, count));
        }
        m_spent += count;
        const std::span<const uint8_t> bytes = chunk.Reader().Data();
        return ElfChunk(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    return ElfChunk(Read(offset, count));
}

void CElfFileSource::Keep(size_t offset, size_t count)
{
    ElfChunk unused;
    if (Serve(m_head, offset, count, unused))
        return;
    m_keptOffset = offset;
    m_keptCount = offset < m_size ? std::min(count, m_size - offset) : 0;
    m_keptWhole = false;
    m_spent = 0;
    m_window = Held();
}
