#pragma once
// What a run gives each entry: the rule that turns the dates an entry has into the dates it is to
// have, per date kind (modified, accessed, created), and whether it has them already.
#include "platform/file_stamp.h"
#include "platform/filetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An entry's three dates; a zero one is left alone (wanted) or was never kept (had).
struct EntryTimes {
    win::FILETIME lastWrite;
    win::FILETIME lastAccess;
    win::FILETIME creation;
};

enum class DateRule {
    Fixed,    // the date given (or each kind from the reference file)
    Shift,    // each date moved by a duration
    PerEntry, // a date of its own for each entry (from git), clamped to the limit when there is one
};

struct StampPolicy {
    bool lastWrite = false;
    bool lastAccess = false;
    bool creation = false;
    DateRule rule = DateRule::Fixed;
    EntryTimes fixed;                   // Fixed: per kind
    int64_t shiftTicks = 0;             // Shift
    bool clamp = false;                 // only dates newer than the limit are lowered to it
    std::optional<win::FILETIME> limit; // Clamp's limit; for PerEntry, the cap
};

// The dates the entry is to have (zero: that kind stays as it is). perEntry: the entry's own date
// for PerEntry (null: it has none, and only a limit dates it).
EntryTimes WantedTimes(const StampPolicy& policy, const EntryTimes& had, const win::FILETIME* perEntry);

// Whether every date a Shift moves stays inside what a date can hold (true for the other rules).
bool ShiftFits(const StampPolicy& policy, const EntryTimes& had);

// Whether any wanted date differs from the one the entry has.
bool Differs(const EntryTimes& wanted, const EntryTimes& had);

// --shift: a sign and one or more amounts in days, hours, minutes and seconds, each unit at most once
// and in that order (+1h, -2d, +90s, -1d2h). False when the text is not such a duration.
bool ParseShift(std::string_view text, int64_t& ticks);

// A date moved by ticks; nullopt when it leaves what a date can hold.
std::optional<win::FILETIME> Shifted(const win::FILETIME& date, int64_t ticks);
