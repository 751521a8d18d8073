#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Tavorel"));
    fenetre.resize(900, 760);
    fenetre.show();
    return application.exec();
}
