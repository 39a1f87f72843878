#include "core/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

bool CTranslations::Install(const QLocale& locale, const QStringList& folders)
{
    // The last installed is asked first: English counted texts only where nothing else answers.
    QCoreApplication::installTranslator(&m_plurals);
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
    for (const QString& folder : folders) {
        if (m_program.load(locale, QStringLiteral("tavrel"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(&m_program);
            // tavrel_de.qm: the pages are in help/de beside it.
            const QFileInfo qm(m_program.filePath());
            const QDir help(qm.dir().filePath(QStringLiteral("help/") +
                                              qm.completeBaseName().section(QLatin1Char('_'), 1)));
            m_helpFolder = help.exists() ? help.path() : QString();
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
