#include "details/file_dependent_rows.h"

#include "details/lower_case_path.h"
#include "details/module_list.h"
#include "platform/path_rules.h"

#include <algorithm>

namespace {

unsigned char FoldAscii(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

int CompareFolded(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return FoldAscii(a[i]) < FoldAscii(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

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
    for (const CModuleEntry* entry = modules.GetNext(nullptr); entry; entry = modules.GetNext(entry))
        if (!SamePath(entry->FullPath(), path))
            rows.push_back(LowerCasePath(entry->FullPath(), false));
    std::sort(rows.begin(), rows.end(), DependentRowLess);
    return rows;
}

bool DependentRowLess(const std::string& a, const std::string& b)
{
    const int folded = CompareFolded(a, b);
    return folded != 0 ? folded < 0 : a < b;
}
