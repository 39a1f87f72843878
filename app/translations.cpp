#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

bool CTranslations::Install(const QLocale& locale, const QStringList& folders)
{
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
    for (const QString& folder : folders) {
        if (m_program.load(locale, QStringLiteral("tavrel"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(&m_program);
            return true;
        }
    }
    return false;
}

QStringList CTranslations::Folders()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    return {bin.filePath(QStringLiteral("translations")),
            bin.filePath(QStringLiteral("../share/tavrel/translations"))};
}
