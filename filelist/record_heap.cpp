#include "filelist/record_heap.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>

namespace record_heap {
namespace {

constexpr size_t kStep = 8;
constexpr size_t kSlabBytes = size_t{1} << 20;
constexpr size_t kClasses = kLargestBlock / kStep; // class c: blocks of (c + 1) * 8 bytes

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every record is a heap block of its own, so that it checks them.
constexpr bool kSlabs = false;
#else
constexpr bool kSlabs = true;
#endif

// At the start of its slab, which is aligned to its size: a block finds its slab by its address.
struct Slab {
    Slab* prev = nullptr; // among the slabs of its class that have room
    Slab* next = nullptr;
    void* freed = nullptr;  // blocks given back, linked through their first word
    char* unused = nullptr; // never handed out from here to end
    char* end = nullptr;
    size_t blockBytes = 0;
    size_t live = 0;
    bool listed = false;
};
constexpr size_t kFirstBlock = (sizeof(Slab) + 15) / 16 * 16;

// A lock with nothing to set up or undo: records are rarely made on two threads at once.
class CLock {
  public:
    void lock() noexcept
    {
        while (m_flag.test_and_set(std::memory_order_acquire))
            m_flag.wait(true, std::memory_order_relaxed);
    }
    void unlock() noexcept
    {
        m_flag.clear(std::memory_order_release);
        m_flag.notify_one();
    }

  private:
    std::atomic_flag m_flag;
};

struct Heap {
    CLock lock;
    std::array<Slab*, kClasses> withRoom{}; // per class, the slabs that can hand out a block
};
// Initialized before any code runs and with nothing to undo at exit, so that records owned by
// static objects may come and go at any time.
constinit Heap g_heap;
static_assert(std::is_trivially_destructible_v<Heap>);

size_t BlockBytes(size_t bytes)
{
    return (bytes + kStep - 1) / kStep * kStep;
}

void Link(Slab*& head, Slab* slab)
{
    slab->prev = nullptr;
    slab->next = head;
    if (head)
        head->prev = slab;
    head = slab;
    slab->listed = true;
}

void Unlink(Slab*& head, Slab* slab)
{
    if (slab->prev)
        slab->prev->next = slab->next;
    else
        head = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
    slab->prev = slab->next = nullptr;
    slab->listed = false;
}

bool HasRoom(const Slab& slab)
{
    return slab.freed || slab.unused + slab.blockBytes <= slab.end;
}

} // namespace

void* Allocate(size_t bytes)
{
    const size_t block = BlockBytes(bytes ? bytes : 1);
    if (!kSlabs || block > kLargestBlock)
        return ::operator new(block);
    Heap& heap = g_heap;
    Slab*& head = heap.withRoom[block / kStep - 1];
    std::lock_guard<CLock> guard(heap.lock);
    Slab* slab = head;
    if (!slab) {
        void* memory = ::operator new (kSlabBytes, std::align_val_t{kSlabBytes});
        slab = new (memory) Slab;
        slab->unused = static_cast<char*>(memory) + kFirstBlock;
        slab->end = static_cast<char*>(memory) + kSlabBytes;
        slab->blockBytes = block;
        Link(head, slab);
    }
    void* result;
    if (slab->freed) {
        result = slab->freed;
        slab->freed = *static_cast<void**>(result);
    } else {
        result = slab->unused;
        slab->unused += block;
    }
    ++slab->live;
    if (!HasRoom(*slab))
        Unlink(head, slab);
    return result;
}

void Free(void* block, size_t bytes) noexcept
{
    if (!block)
        return;
    const size_t size = BlockBytes(bytes ? bytes : 1);
    if (!kSlabs || size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Heap& heap = g_heap;
    Slab*& head = heap.withRoom[size / kStep - 1];
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~(kSlabBytes - 1));
    std::lock_guard<CLock> guard(heap.lock);
    if (--slab->live == 0) {
        if (slab->listed)
            Unlink(head, slab);
        slab->~Slab();
        ::operator delete (slab, std::align_val_t{kSlabBytes});
        return;
    }
    *static_cast<void**>(block) = slab->freed;
    slab->freed = block;
    if (!slab->listed)
        Link(head, slab);
}

} // namespace record_heap
