// Morvane RGB: opens the main window; the program ends when it has closed.
#include "ui/fonts.h"
#include "ui/main/form1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane RGB");
    ui::installProductFonts();
    ui::Form1 form1;
    form1.show();
    return QApplication::exec();
}
