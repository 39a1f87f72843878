#include "details/elf_dependent_rows.h"

#include "details/elf_search.h"

std::vector<DependentRow> ElfDependentRows(const CElfWalk& walk)
{
    std::vector<DependentRow> rows;
    // Each object at its first mention: the need that mapped it, or for the interpreter (mapped
    // before any need) the first that names it.
    std::vector<bool> shown(walk.Objects().size(), false);
    rows.reserve(walk.Objects().size());
    for (const ElfNeed& need : walk.Needs()) {
        if (need.found == 0)
            continue;
        if (need.found > 0) {
            if (shown[static_cast<size_t>(need.found)])
                continue;
            shown[static_cast<size_t>(need.found)] = true;
        }
        rows.push_back(walk.Row(need));
    }
    return rows;
}
