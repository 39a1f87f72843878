#include "core/settings.h"

#include "core/process_state.h"
#include "core/settings_bytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include <limits>

namespace {

constexpr const char* kGroup = "Settings";
constexpr const char* kPlacementValue = "WindowPlacement";

struct IntSetting {
    const char* name;
    int ProcessState::*variable; // its default is the one a fresh ProcessState holds
};
struct StringSetting {
    const char* name;
    std::string ProcessState::*variable;
    bool defaultIsDocuments; // else empty
};

// Read and written in this order.
const IntSetting kIntSettings[] = {
    {"ShowIntro", &ProcessState::ShowIntro},       {"SizeFormat", &ProcessState::SizeFormat},
    {"DateFormat", &ProcessState::DateFormat},     {"FilterNonExes", &ProcessState::FilterNonExes},
    {"DeepFileOpen", &ProcessState::DeepFileOpen}, {"PrintPath", &ProcessState::PrintPath},
    {"ExportPath", &ProcessState::ExportPath},     {"ShowFolderColumn", &ProcessState::ShowFolderColumn},
};
const StringSetting kStringSettings[] = {
    {"OpenFileFolder", &ProcessState::OpenFileFolder, true},
    {"OpenFileListFolder", &ProcessState::OpenFileListFolder, true},
    {"OpenFileName", &ProcessState::OpenFileName, false},
    {"OpenFileListName", &ProcessState::OpenFileListName, false},
};

std::string DefaultFor(const StringSetting& s)
{
    return s.defaultIsDocuments ? DefaultDocumentsFolder() : std::string();
}

// A value of the wrong type (text where a number belongs, a list, a number out of range) counts as
// absent: the program starts with what it can use.
int ReadInt(const QSettings& st, const char* name, int fallback)
{
    const QVariant v = st.value(QString::fromLatin1(name));
    bool ok = false;
    qlonglong n = 0;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        n = v.toString().toInt(&ok); // range-checked, unlike QVariant::toInt
        break;
    case QMetaType::QByteArray:
        n = v.toByteArray().toInt(&ok);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        n = v.toLongLong(&ok);
        ok = ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
        break;
    default: // absent, a list, or anything else
        break;
    }
    return ok ? static_cast<int>(n) : fallback;
}

std::string ReadString(const QSettings& st, const char* name, const std::string& fallback)
{
    return BytesFromSettingsValue(st.value(QString::fromLatin1(name))).value_or(fallback);
}

void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const unsigned char* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

} // namespace

std::string DefaultDocumentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = (!docs.isEmpty() && QDir(docs).exists()) ? docs : QDir::homePath();
    return QFile::encodeName(folder).toStdString();
}

// Each operation opens its own QSettings object: Qt shares the parsed file between them and
// notices when the file changed on disk.
void LoadSettings()
{
    QSettings st(kOrganizationName, kApplicationName);
    st.beginGroup(QString::fromLatin1(kGroup));
    const ProcessState fresh;
    for (const IntSetting& s : kIntSettings)
        Process().*s.variable = ReadInt(st, s.name, fresh.*s.variable);
    for (const StringSetting& s : kStringSettings)
        Process().*s.variable = ReadString(st, s.name, DefaultFor(s));
    st.endGroup();
}

void SaveSettings()
{
    QSettings st(kOrganizationName, kApplicationName);
    st.beginGroup(QString::fromLatin1(kGroup));
    for (const IntSetting& s : kIntSettings)
        st.setValue(QString::fromLatin1(s.name), Process().*s.variable);
    for (const StringSetting& s : kStringSettings)
        st.setValue(QString::fromLatin1(s.name), BytesToSettingsValue(Process().*s.variable));
    st.endGroup();
    st.sync(); // failures to write are not reported
}

std::array<uint8_t, 44> EncodeWindowPlacement(const win::WINDOWPLACEMENT& wp)
{
    std::array<uint8_t, 44> out{};
    const uint32_t fields[11] = {
        wp.length,
        wp.flags,
        wp.showCmd,
        static_cast<uint32_t>(wp.ptMinPositionX),
        static_cast<uint32_t>(wp.ptMinPositionY),
        static_cast<uint32_t>(wp.ptMaxPositionX),
        static_cast<uint32_t>(wp.ptMaxPositionY),
        static_cast<uint32_t>(wp.rcNormalLeft),
        static_cast<uint32_t>(wp.rcNormalTop),
        static_cast<uint32_t>(wp.rcNormalRight),
        static_cast<uint32_t>(wp.rcNormalBottom),
    };
    for (size_t i = 0; i < 11; ++i)
        PutU32(out.data() + 4 * i, fields[i]);
    return out;
}

std::optional<win::WINDOWPLACEMENT> DecodeWindowPlacement(const std::string& bytes)
{
    if (bytes.size() != 44)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    auto i32 = [p](int i) { return static_cast<int32_t>(GetU32(p + 4 * i)); };
    win::WINDOWPLACEMENT wp;
    wp.length = GetU32(p);
    wp.flags = GetU32(p + 4);
    wp.showCmd = GetU32(p + 8);
    wp.ptMinPositionX = i32(3);
    wp.ptMinPositionY = i32(4);
    wp.ptMaxPositionX = i32(5);
    wp.ptMaxPositionY = i32(6);
    wp.rcNormalLeft = i32(7);
    wp.rcNormalTop = i32(8);
    wp.rcNormalRight = i32(9);
    wp.rcNormalBottom = i32(10);
    return wp;
}

std::optional<win::WINDOWPLACEMENT> ReadWindowPlacement()
{
    QSettings st(kOrganizationName, kApplicationName);
    st.beginGroup(QString::fromLatin1(kGroup));
    const QVariant v = st.value(QString::fromLatin1(kPlacementValue));
    st.endGroup();
    if (v.metaType().id() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray bytes = v.toByteArray();
    return DecodeWindowPlacement(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void WriteWindowPlacement(const win::WINDOWPLACEMENT& wp)
{
    const auto bytes = EncodeWindowPlacement(wp);
    QSettings st(kOrganizationName, kApplicationName);
    st.beginGroup(QString::fromLatin1(kGroup));
    st.setValue(QString::fromLatin1(kPlacementValue), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<qsizetype>(bytes.size())));
    st.endGroup();
    st.sync();
}
