// The calculator's entry point: one window, shown until it is closed.
#include "Main.h"

#include <QApplication>

#include "Fonts.h"
#include "QtPlatform.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    medcalc::LoadBundledFonts();
    medcalc::TQtPlatform platform;
    medcalc::TVesmiraDlg window(platform);
    window.show();
    application.exec();
    return 0;
}
