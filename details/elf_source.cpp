#include "details/elf_source.h"

#include "platform/read_at_file.h"

#include <algorithm>
#include <limits>

namespace {

// Enough for the header, program headers and notes of nearly every file, in one read.
constexpr size_t kHeadBytes = 4096;
// A kept part is read whole; a bigger one is read part by part as asked.
constexpr size_t kKeepCap = size_t(1) << 20;

} // namespace

CElfFileSource::CElfFileSource(const CReadAtFile& file)
    : m_file(file),
      m_size(static_cast<size_t>(std::min<uint64_t>(file.Size(), std::numeric_limits<size_t>::max())))
{
    m_head.bytes = Read(0, kHeadBytes);
    m_head.view = ByteReader(m_head.bytes);
}

std::vector<uint8_t> CElfFileSource::Read(size_t offset, size_t count) const
{
    if (offset >= m_size)
        return {};
    std::vector<uint8_t> bytes(std::min(count, m_size - offset));
    bytes.resize(m_file.ReadAt(offset, bytes));
    return bytes;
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
    if (Serve(m_head, offset, count, chunk) || Serve(m_kept, offset, count, chunk))
        return chunk;
    return ElfChunk(Read(offset, count));
}

void CElfFileSource::Keep(size_t offset, size_t count)
{
    ElfChunk unused;
    if (Serve(m_head, offset, count, unused))
        return;
    m_kept.offset = offset;
    m_kept.bytes = Read(offset, std::min(count, kKeepCap));
    m_kept.view = ByteReader(m_kept.bytes);
}
