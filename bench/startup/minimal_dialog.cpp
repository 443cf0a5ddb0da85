// The yardstick of the start-up benchmark: the smallest Qt Widgets program
// that shows one empty dialog.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.show();
    return app.exec();
}
