#include "stamp/stamp_plan.h"

#include <charconv>

namespace {

// The last date the dates can hold (9999-12-31T23:59:59.9999999Z).
constexpr uint64_t kLastTicks = 2650467743999999999ULL;

win::FILETIME Lowered(const win::FILETIME& had, const win::FILETIME& limit)
{
    return FileTimeToU64(had) > FileTimeToU64(limit) ? limit : win::FILETIME{};
}

} // namespace

EntryTimes WantedTimes(const StampPolicy& p, const EntryTimes& had, const win::FILETIME* perEntry)
{
    EntryTimes want;
    const auto pick = [&](bool on, const win::FILETIME& has, const win::FILETIME& fixed) -> win::FILETIME {
        if (!on)
            return {};
        switch (p.rule) {
        case DateRule::Shift:
            if (FileTimeToU64(has) == 0)
                return {};
            return Shifted(has, p.shiftTicks).value_or(win::FILETIME{});
        case DateRule::PerEntry: {
            if (!perEntry)
                return p.limit ? *p.limit : win::FILETIME{};
            if (p.limit && FileTimeToU64(*perEntry) > FileTimeToU64(*p.limit))
                return *p.limit;
            return *perEntry;
        }
        case DateRule::Fixed:
            break;
        }
        return p.clamp ? Lowered(has, fixed) : fixed;
    };
    want.lastWrite = pick(p.lastWrite, had.lastWrite, p.fixed.lastWrite);
    want.lastAccess = pick(p.lastAccess, had.lastAccess, p.fixed.lastAccess);
    want.creation = pick(p.creation, had.creation, p.fixed.creation);
    return want;
}

bool ShiftFits(const StampPolicy& p, const EntryTimes& had)
{
    if (p.rule != DateRule::Shift)
        return true;
    const auto fits = [&](bool on, const win::FILETIME& has) {
        return !on || FileTimeToU64(has) == 0 || Shifted(has, p.shiftTicks).has_value();
    };
    return fits(p.lastWrite, had.lastWrite) && fits(p.lastAccess, had.lastAccess) &&
           fits(p.creation, had.creation);
}

bool Differs(const EntryTimes& wanted, const EntryTimes& had)
{
    const auto one = [](const win::FILETIME& w, const win::FILETIME& h) {
        return FileTimeToU64(w) != 0 && FileTimeToU64(w) != FileTimeToU64(h);
    };
    return one(wanted.lastWrite, had.lastWrite) || one(wanted.lastAccess, had.lastAccess) ||
           one(wanted.creation, had.creation);
}

bool ParseShift(std::string_view text, int64_t& ticks)
{
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-'))
        return false;
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    constexpr std::string_view kUnits = "dhms";
    constexpr int64_t kSeconds[] = {86400, 3600, 60, 1};
    size_t nextUnit = 0;
    int64_t seconds = 0;
    while (!text.empty()) {
        int64_t amount = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
        if (ec != std::errc() || end == text.data() || amount < 0 || end == text.data() + text.size())
            return false;
        const size_t unit = kUnits.find(*end, nextUnit);
        if (unit == std::string_view::npos)
            return false;
        // Ten thousand years at most, in any unit: no sum of them can overflow.
        if (amount > 316000000000LL / kSeconds[unit])
            return false;
        seconds += amount * kSeconds[unit];
        nextUnit = unit + 1;
        text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
    }
    ticks = (negative ? -seconds : seconds) * static_cast<int64_t>(kFileTimeTicksPerSecond);
    return true;
}

std::optional<win::FILETIME> Shifted(const win::FILETIME& date, int64_t ticks)
{
    const uint64_t had = FileTimeToU64(date);
    if (ticks < 0 ? had <= static_cast<uint64_t>(-ticks) : had + static_cast<uint64_t>(ticks) > kLastTicks)
        return std::nullopt;
    return U64ToFileTime(ticks < 0 ? had - static_cast<uint64_t>(-ticks)
                                   : had + static_cast<uint64_t>(ticks));
}
