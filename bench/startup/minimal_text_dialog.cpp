// A second yardstick of the start-up benchmark, for information: the
// minimal dialog with one line of Japanese text in the dialogs' Mincho
// face, so that the cost of starting the font system, which any window
// with text pays, is seen apart from the program's own work.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QString::fromUtf8("Ｐベルにメッセージを送りますよ"));
    label->setFont(QFont(QStringLiteral("IPAMincho"), 10));
    layout->addWidget(label);
    dialog.show();
    return app.exec();
}
