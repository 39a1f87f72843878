/*
 * Builds the module list of one file and turns it into sorted, lower-cased rows. Both entry points
 * build a list of their own, so nothing is kept between calls.
 */
#include "details/file_dependent_rows.h"

#include "details/ascii_case.h"
#include "details/lower_case_path.h"
#include "details/module_list.h"
#include "platform/path_rules.h"

#include <algorithm>

namespace {

} // namespace

bool HasDependentFiles(const std::string& path)
{
    CModuleList modules;
    return modules.Build(path) == CModuleList::kBuilt && modules.GetNext(nullptr) != nullptr;
}

std::optional<std::vector<std::string>> DependentFileRows(const std::string& path)
{
    CModuleList modules;
    if (modules.Build(path) != CModuleList::kBuilt)
        return std::nullopt;
    std::vector<std::string> rows;
    rows.reserve(modules.GetCount());
    // GetNext(nullptr) gives the first entry and GetNext(entry) the one after it, until null ends
    // the walk.
    for (const CModuleEntry* entry = modules.GetNext(nullptr); entry; entry = modules.GetNext(entry))
        if (!SamePath(entry->FullPath(), path))
            rows.push_back(LowerCasePath(entry->FullPath(), false));
    std::sort(rows.begin(), rows.end(), DependentRowLess);
    return rows;
}

bool DependentRowLess(const std::string& a, const std::string& b)
{
    const int folded = CompareNoCaseAscii(a, b);
    // The bytes break ties between texts that differ only in letter case: "A" comes before "a".
    return folded != 0 ? folded < 0 : a < b;
}
