#include "app/tavrel_app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    CTavrelApp app;
    return app.Run(QApplication::arguments());
}
