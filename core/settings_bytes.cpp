#include "core/settings_bytes.h"

#include <QByteArray>
#include <QString>

QVariant BytesToSettingsValue(const std::string& bytes)
{
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString text = QString::fromUtf8(raw);
    if (text.toUtf8() == raw)
        return text;
    return raw;
}

std::optional<std::string> BytesFromSettingsValue(const QVariant& value)
{
    QByteArray raw;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        raw = value.toString().toUtf8();
        break;
    case QMetaType::QByteArray:
        raw = value.toByteArray();
        break;
    default:
        return std::nullopt;
    }
    return std::string(raw.constData(), static_cast<size_t>(raw.size()));
}
