#include "filelist/file_entry.h"

#include "filelist/record_heap.h"

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

// A million records are held at once: every byte here is a megabyte there. 16 of them say which
// file the row is, so that no other file that takes its path is ever changed.
static_assert(sizeof(CFileEntry) <= 72, "the record stays small");

namespace {
// Where the name starts within path: where the path ends with name, else after the last slash
// before any trailing ones.
size_t NameOffset(std::string_view whole, std::string_view name)
{
    if (!name.empty() && whole.ends_with(name))
        return whole.size() - name.size();
    size_t end = whole.size();
    while (end > 1 && whole[end - 1] == '/')
        --end;
    const size_t slash = whole.rfind('/', end - (end > 0 ? 1 : 0));
    return slash == std::string_view::npos || end <= 1 ? 0 : slash + 1;
}
} // namespace

CFileEntry::CPrefix* CFileEntry::CPrefix::Make(std::string_view text, size_t hash)
{
    if (text.size() >= std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    // From the general heap: a prefix a thread keeps for its next records must not hold a slab of
    // the record heap (the records' memory) once the records have gone.
    auto* prefix = new (::operator new(sizeof(CPrefix) + text.size() + 1)) CPrefix;
    char* own = reinterpret_cast<char*>(prefix + 1);
    std::memcpy(own, text.data(), text.size());
    own[text.size()] = '\0';
    prefix->m_nLength = static_cast<uint32_t>(text.size());
    prefix->m_nHash = hash;
    return prefix;
}

void CFileEntry::CPrefix::Release()
{
    if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    this->~CPrefix();
    ::operator delete(this);
}

namespace {
// The prefixes this thread gave its records lately, by hash: the records a gather makes one after
// another mostly lie in one folder, and a list read back in another order (by name, say) goes
// to and fro among a few. Each slot holds one count of its prefix.
struct CPrefixCache {
    static constexpr size_t kSlots = 4096;
    ~CPrefixCache()
    {
        for (void* prefix : slots)
            if (prefix)
                release(prefix);
    }
    std::array<void*, kSlots> slots{};
    void* last = nullptr; // the slot asked for last, tried first
    void (*release)(void*) = nullptr;
};
thread_local std::unique_ptr<CPrefixCache> t_prefixes;
} // namespace

void* CFileEntry::operator new(size_t size, Tail tail)
{
    return record_heap::Allocate(size + tail.bytes);
}

void CFileEntry::operator delete(void* record, Tail tail)
{
    record_heap::Free(record, sizeof(CFileEntry) + tail.bytes);
}

void CFileEntry::operator delete(CFileEntry* record, std::destroying_delete_t)
{
    const size_t bytes = record->BlockBytes();
    record->~CFileEntry();
    record_heap::Free(record, bytes);
}

CFileEntry::~CFileEntry()
{
    if (m_pPrefix)
        m_pPrefix->Release();
}

std::unique_ptr<CFileEntry> CFileEntry::Create(std::string_view path, std::string_view name)
{
    if (path.size() >= std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    const size_t offset = NameOffset(path, name);
    const std::string_view prefixText = path.substr(0, offset), nameText = path.substr(offset);
    std::unique_ptr<CFileEntry> entry(new (Tail{nameText.size() + 1}) CFileEntry);
    char* bytes = entry->NameBytes();
    if (!nameText.empty())
        std::memcpy(bytes, nameText.data(), nameText.size());
    bytes[nameText.size()] = '\0';
    entry->m_nNameLength = static_cast<uint32_t>(nameText.size());
    if (!prefixText.empty()) {
        if (!t_prefixes) {
            t_prefixes = std::make_unique<CPrefixCache>();
            t_prefixes->release = [](void* prefix) { static_cast<CPrefix*>(prefix)->Release(); };
        }
        CPrefixCache& cache = *t_prefixes;
        auto* prefix = static_cast<CPrefix*>(cache.last);
        if (!prefix || prefix->Text() != prefixText) {
            const size_t hash = std::hash<std::string_view>{}(prefixText);
            void*& slot = cache.slots[(hash ^ (hash >> 29)) % CPrefixCache::kSlots];
            prefix = static_cast<CPrefix*>(slot);
            if (!prefix || prefix->Hash() != hash || prefix->Text() != prefixText) {
                CPrefix* made = CPrefix::Make(prefixText, hash);
                if (prefix)
                    prefix->Release();
                slot = prefix = made;
            }
            cache.last = prefix;
        }
        entry->m_pPrefix = prefix->Share();
    }
    return entry;
}

std::unique_ptr<CFileEntry> CFileEntry::Clone() const
{
    std::unique_ptr<CFileEntry> copy(new (Tail{m_nNameLength + size_t{1}}) CFileEntry);
    std::memcpy(copy->NameBytes(), NameBytes(), m_nNameLength + size_t{1});
    copy->m_nNameLength = m_nNameLength;
    copy->m_pPrefix = m_pPrefix ? m_pPrefix->Share() : nullptr;
    copy->m_nSize = m_nSize;
    copy->m_ftLastWrite = m_ftLastWrite;
    copy->m_ftLastAccess = m_ftLastAccess;
    copy->m_ftCreation = m_ftCreation;
    copy->m_nInode = m_nInode;
    copy->m_nDevice = m_nDevice;
    copy->m_wAttributes = m_wAttributes;
    copy->m_nImage = m_nImage;
    copy->m_bLink = m_bLink;
    copy->m_nGeneration = m_nGeneration;
    copy->m_bGeneration = m_bGeneration;
    copy->m_bWalkLink = m_bWalkLink;
    return copy;
}

std::string CFileEntry::PathString() const
{
    std::string path;
    path.reserve(PathLength());
    AppendPath(path);
    return path;
}

void CFileEntry::AppendPath(std::string& out) const
{
    out += Prefix();
    out += Name();
}

size_t CFileEntry::PrefixHash() const
{
    static const size_t empty = std::hash<std::string_view>{}(std::string_view());
    return m_pPrefix ? m_pPrefix->Hash() : empty;
}
