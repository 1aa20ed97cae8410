// The yardstick for the demo's start-up: a bare Qt window with a list of 24 rows, started as a
// program is, for tools/measure-startup.sh to time until its window is visible and to read its
// resident set.

#include <QApplication>
#include <QListWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QListWidget list;
    list.setWindowTitle("Bare list");
    for (int row = 0; row < 24; ++row)
        list.addItem("Row " + QString::number(row + 1));
    list.resize(400, 600);
    list.show();
    return app.exec();
}
