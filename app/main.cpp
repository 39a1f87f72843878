#include "app/tavrel_app.h"
#include "app/translations.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    CTranslations translations;
    translations.Install(QLocale(), CTranslations::Folders());
    CTavrelApp app;
    return app.Run(QApplication::arguments());
}
