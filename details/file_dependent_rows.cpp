#include "details/file_dependent_rows.h"

#include "core/ascii_case.h"
#include "details/lower_case_path.h"
#include "details/module_list.h"
#include "platform/path_rules.h"

#include <algorithm>

bool HasDependentFiles(const std::string& path)
{
    CModuleList modules;
    return modules.Build(path) == CModuleList::kBuilt && modules.GetNext(nullptr) != nullptr;
}

std::vector<DependentRow> DependentFileRows(const CModuleList& modules, const std::string& examinedPath)
{
    std::vector<DependentRow> rows;
    rows.reserve(modules.GetCount() + modules.Unresolved().size());
    for (const CModuleEntry* entry = modules.GetNext(nullptr); entry; entry = modules.GetNext(entry)) {
        if (SamePath(entry->FullPath(), examinedPath))
            continue;
        DependentRow& row = rows.emplace_back();
        row.name = entry->m_strName;
        row.path = LowerCasePath(entry->FullPath(), false);
        row.foundBy = entry->m_foundBy;
        if (entry->m_pNeededBy)
            row.neededBy = entry->m_pNeededBy->FullPath();
        row.machine = modules.Machine();
        row.wantedMachine = modules.Machine();
    }
    for (const DependentRow& unresolved : modules.Unresolved()) {
        DependentRow& row = rows.emplace_back(unresolved);
        if (!row.path.empty())
            row.path = LowerCasePath(row.path, false);
    }
    std::sort(rows.begin(), rows.end(),
              [](const DependentRow& a, const DependentRow& b) { return DependentRowLess(a, b); });
    return rows;
}

std::optional<std::vector<DependentRow>> DependentFileRows(const std::string& path)
{
    CModuleList modules;
    if (modules.Build(path) != CModuleList::kBuilt)
        return std::nullopt;
    return DependentFileRows(modules, path);
}

const std::string& DependentRowText(const DependentRow& row)
{
    return row.path.empty() ? row.name : row.path;
}

bool DependentRowLess(const std::string& a, const std::string& b)
{
    const int folded = CompareNoCaseAscii(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

bool DependentRowLess(const DependentRow& a, const DependentRow& b)
{
    return DependentRowLess(DependentRowText(a), DependentRowText(b));
}
