#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "core/translations.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    CTranslations translations;
    translations.Install(QLocale(), CTranslations::Folders());
    Process().HelpFolder = QFile::encodeName(translations.HelpFolder()).toStdString();
    CTavrelApp app;
    return app.Run(QApplication::arguments());
}
