#include "platform/mapping_guard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Fixed slots the signal handler can read without locks; a slot is live while its start is set.
constexpr int kSlots = 256;
constexpr uintptr_t kClaimed = 1;
struct Slot {
    std::atomic<uintptr_t> start{0};
    std::atomic<size_t> size{0};
};
Slot g_slots[kSlots];
struct sigaction g_previous {};
std::once_flag g_installed;

bool InGuardedMapping(uintptr_t address)
{
    for (const Slot& slot : g_slots) {
        const uintptr_t start = slot.start.load(std::memory_order_acquire);
        if (start > kClaimed && address >= start &&
            address - start < slot.size.load(std::memory_order_acquire))
            return true;
    }
    return false;
}

void OnBusError(int sig, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    if (InGuardedMapping(address)) {
        const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* base = reinterpret_cast<void*>(address & ~(page - 1));
        if (::mmap(base, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED)
            return;
    }
    // Not ours: hand it to whoever handled it before, or die as the default would.
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(sig, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(sig);
        return;
    }
    ::signal(sig, SIG_DFL); // the faulting read repeats and ends the process
}

void Install()
{
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

} // namespace

bool GuardMapping(const void* data, size_t size)
{
    std::call_once(g_installed, Install);
    for (Slot& slot : g_slots) {
        // Claim the slot with a start of 1 (which the handler never matches), then publish.
        uintptr_t expected = 0;
        if (slot.start.compare_exchange_strong(expected, kClaimed, std::memory_order_acq_rel)) {
            slot.size.store(size, std::memory_order_release);
            slot.start.store(reinterpret_cast<uintptr_t>(data), std::memory_order_release);
            return true;
        }
    }
    return false;
}

void UnguardMapping(const void* data)
{
    for (Slot& slot : g_slots) {
        if (slot.start.load(std::memory_order_acquire) == reinterpret_cast<uintptr_t>(data)) {
            slot.start.store(kClaimed, std::memory_order_release);
            slot.size.store(0, std::memory_order_release);
            slot.start.store(0, std::memory_order_release);
            return;
        }
    }
}
