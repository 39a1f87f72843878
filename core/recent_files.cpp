#include "core/recent_files.h"

#include "core/settings.h"
#include "core/settings_bytes.h"

#include <QSettings>

#include <algorithm>

namespace {
constexpr const char* kGroup = "Recent File List";
constexpr qsizetype kMaxMenuPath = 60;

QString Key(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}
} // namespace

void CRecentFileList::Load()
{
    m_entries.clear();
    QSettings settings(kOrganizationName, kApplicationName);
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < kMaxEntries; ++i) {
        const std::string path = BytesFromSettingsValue(settings.value(Key(i))).value_or(std::string());
        if (path.empty() || std::find(m_entries.begin(), m_entries.end(), path) != m_entries.end())
            continue;
        m_entries.push_back(path);
    }
    Changed();
}

void CRecentFileList::Save() const
{
    QSettings settings(kOrganizationName, kApplicationName);
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i < Count())
            settings.setValue(Key(i), BytesToSettingsValue(At(i)));
        else
            settings.remove(Key(i));
    }
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty())
        return;
    const auto it = std::find(m_entries.begin(), m_entries.end(), path);
    if (it != m_entries.end())
        m_entries.erase(it);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > static_cast<size_t>(kMaxEntries))
        m_entries.resize(kMaxEntries);
    Changed();
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_entries.erase(m_entries.begin() + index);
    Changed();
}

void CRecentFileList::Clear()
{
    m_entries.clear();
    Changed();
}

QString CRecentFileList::MenuText(int index, const std::string& path)
{
    // Cut on characters, not bytes, so that a name is never split inside a character.
    QString shown = QString::fromStdString(path);
    if (shown.size() > kMaxMenuPath) {
        // Keep the start and the file name: "/home/user/.../release/file.dll".
        const qsizetype keep = kMaxMenuPath / 2;
        shown = shown.left(keep - 2) + QStringLiteral("...") + shown.right(keep - 1);
    }
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(index + 1) + shown;
}

void CRecentFileList::Changed() const
{
    if (m_changed)
        m_changed();
}
