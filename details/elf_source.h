#pragma once
// Where the ELF reader gets its bytes: a file's parts read as they are needed, each part handed
// over as a bounds-checked view. A read past the end gives what lies before the end, as a clamped
// view of the whole file would.
#include "details/byte_reader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CReadAtFile;

// One part read: a view of bytes that it may own. Moving keeps the view valid.
class ElfChunk {
  public:
    ElfChunk() = default;
    explicit ElfChunk(ByteReader view) : m_view(view) {}
    explicit ElfChunk(std::vector<uint8_t> owned) : m_owned(std::move(owned)), m_view(m_owned) {}
    ElfChunk(const ElfChunk&) = delete;
    ElfChunk& operator=(const ElfChunk&) = delete;
    ElfChunk(ElfChunk&&) noexcept = default;
    ElfChunk& operator=(ElfChunk&&) noexcept = default;

    const ByteReader& Reader() const { return m_view; }

  private:
    std::vector<uint8_t> m_owned;
    ByteReader m_view;
};

class ElfSource {
  public:
    virtual ~ElfSource() = default;
    virtual size_t Size() const = 0;
    // The bytes [offset, offset + count) cut at the end of the file.
    virtual ElfChunk Load(size_t offset, size_t count) = 0;
    // Keeps [offset, offset + count) at hand for the loads that follow (at most a cap's worth); the
    // views of an earlier kept part end.
    virtual void Keep(size_t offset, size_t count) = 0;
};

// Bytes already in memory: loads are views, nothing is copied.
class CElfMemorySource final : public ElfSource {
  public:
    explicit CElfMemorySource(const ByteReader& bytes) : m_bytes(bytes) {}
    size_t Size() const override { return m_bytes.Size(); }
    ElfChunk Load(size_t offset, size_t count) override { return ElfChunk(m_bytes.Clamp(offset, count)); }
    void Keep(size_t, size_t) override {}

  private:
    ByteReader m_bytes;
};

// A file read by offset: its first bytes (the header and, in most files, the program headers and
// notes) in one read; in a kept part (the string table) the page or so around what is asked for,
// so a few names cost a few small reads however large the table; anything else read when asked.
class CElfFileSource final : public ElfSource {
  public:
    explicit CElfFileSource(const CReadAtFile& file);
    size_t Size() const override { return m_size; }
    ElfChunk Load(size_t offset, size_t count) override;
    void Keep(size_t offset, size_t count) override;
    // The first bytes, for a caller that tells file types apart before reading.
    const ByteReader& Head() const { return m_head.view; }

  private:
    struct Held {
        size_t offset = 0;
        std::unique_ptr<uint8_t[]> bytes;
        ByteReader view;
    };
    std::vector<uint8_t> Read(size_t offset, size_t count) const;
    void Hold(Held& held, size_t offset, size_t count) const;
    static bool Serve(const Held& held, size_t offset, size_t count, ElfChunk& chunk);

    const CReadAtFile& m_file;
    size_t m_size;
    Held m_head;
    size_t m_keptOffset = 0;
    size_t m_keptCount = 0;
    bool m_keptWhole = false; // the window holds the kept part (up to a cap) until the next Keep
    size_t m_spent = 0;       // bytes the windows read and copied
    Held m_window;            // of the kept part
};
