#include "details/file_dependent_rows.h"

#include "core/ascii_case.h"
#include "details/lower_case_path.h"
#include "details/module_list.h"
#include "platform/path_rules.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The rows in order: an order of indices is found first and the rows are moved once into it, as a
// sort of the rows themselves would move each of them many times. Each text is folded once, so a
// comparison is mostly one of two numbers rather than a fold of both texts every time.
std::vector<DependentRow> Sorted(std::vector<DependentRow> rows)
{
    std::vector<std::string> folded;
    std::vector<uint64_t> prefix; // the first 8 folded bytes, big-endian, zeros past the end
    folded.reserve(rows.size());
    prefix.reserve(rows.size());
    for (const DependentRow& row : rows) {
        const std::string& key = folded.emplace_back(LowerAscii(DependentRowText(row)));
        uint64_t first = 0;
        for (size_t i = 0; i < 8; ++i)
            first = first << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
        prefix.push_back(first);
    }
    std::vector<uint32_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint32_t>(i);
    // Folded bytes compare as unsigned values, as CompareNoCaseAscii does, the prefixes deciding
    // where they differ (a text that ends there pads with zeros, which orders it first, as it
    // should); the bytes decide a tie.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (prefix[a] != prefix[b])
            return prefix[a] < prefix[b];
        const int byFold = folded[a].compare(folded[b]);
        return byFold != 0 ? byFold < 0 : DependentRowText(rows[a]) < DependentRowText(rows[b]);
    });
    std::vector<DependentRow> sorted;
    sorted.reserve(rows.size());
    for (const uint32_t i : order)
        sorted.push_back(std::move(rows[i]));
    return sorted;
}

template <class List, class Take>
std::vector<DependentRow> RowsOf(List& modules, const std::string& examinedPath, Take take)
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
    take(rows);
    return Sorted(std::move(rows));
}

void AddUnresolved(std::vector<DependentRow>& rows, const CModuleList& modules)
{
    for (const UnresolvedModule& unresolved : modules.Unresolved()) {
        DependentRow& row = rows.emplace_back(modules.Row(unresolved));
        if (!row.path.empty())
            row.path = LowerCasePath(row.path, false);
    }
}

} // namespace

std::vector<DependentRow> DependentFileRows(const CModuleList& modules, const std::string& examinedPath)
{
    return RowsOf(modules, examinedPath,
                  [&](std::vector<DependentRow>& rows) { AddUnresolved(rows, modules); });
}

std::vector<DependentRow> DependentFileRows(CModuleList&& modules, const std::string& examinedPath)
{
    return RowsOf(modules, examinedPath,
                  [&](std::vector<DependentRow>& rows) { AddUnresolved(rows, modules); });
}

std::optional<std::vector<DependentRow>> DependentFileRows(const std::string& path)
{
    CModuleList modules;
    if (modules.Build(path) != CModuleList::kBuilt)
        return std::nullopt;
    return DependentFileRows(std::move(modules), path);
}

const std::string& DependentRowText(const DependentRow& row)
{
    return row.path.empty() ? row.name : row.path;
}

bool DependentRowLess(const std::string& a, const std::string& b)
{
    const int folded = CompareNoCaseAscii(a, b);
    // The bytes break ties between texts that differ only in letter case: "A" comes before "a".
    return folded != 0 ? folded < 0 : a < b;
}

bool DependentRowLess(const DependentRow& a, const DependentRow& b)
{
    return DependentRowLess(DependentRowText(a), DependentRowText(b));
}
