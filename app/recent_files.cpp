#include "app/recent_files.h"

#include <QSettings>

#include <algorithm>

namespace {
constexpr const char* kGroup = "Recent File List";
constexpr qsizetype kMaxMenuPath = 60;

QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }

// Paths are bytes and need not be UTF-8: valid UTF-8 is stored as text, anything else as a byte
// array, which keeps every byte.
QVariant PathToVariant(const std::string& path)
{
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return text;
    return bytes;
}

// Only text and byte arrays are paths; a value of another type was not written by us.
std::string PathFromVariant(const QVariant& value)
{
    QByteArray bytes;
    if (value.typeId() == QMetaType::QString)
        bytes = value.toString().toUtf8();
    else if (value.typeId() == QMetaType::QByteArray)
        bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
} // namespace

void CRecentFileList::Load()
{
    m_entries.clear();
    QSettings settings(QStringLiteral("Orrindale Software"), QStringLiteral("Tavrel"));
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < kMaxEntries; ++i) {
        const std::string path = PathFromVariant(settings.value(Key(i)));
        if (path.empty() || std::find(m_entries.begin(), m_entries.end(), path) != m_entries.end())
            continue;
        m_entries.push_back(path);
    }
    Changed();
}

void CRecentFileList::Save() const
{
    QSettings settings(QStringLiteral("Orrindale Software"), QStringLiteral("Tavrel"));
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i < Count())
            settings.setValue(Key(i), PathToVariant(At(i)));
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

std::string CRecentFileList::MenuText(int index, const std::string& path)
{
    // Cut on characters, not bytes, so that a name is never split inside a character.
    QString shown = QString::fromStdString(path);
    if (shown.size() > kMaxMenuPath) {
        // Keep the start and the file name: "/home/user/.../release/file.dll".
        const qsizetype keep = kMaxMenuPath / 2;
        shown = shown.left(keep - 2) + QStringLiteral("...") + shown.right(keep - 1);
    }
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return (QStringLiteral("&%1 ").arg(index + 1) + shown).toStdString();
}

void CRecentFileList::Changed() const
{
    if (m_changed)
        m_changed();
}
