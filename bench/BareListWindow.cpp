// The yardstick for the demo's start-up: a bare Qt window with a list of 24 rows, started as a
// program is, for tools/measure-startup.sh to time until its window is visible and to read its
// resident set. It opens at the size of the demo's first window (800 by 600 points of content under
// 72 of title bar and toolbar), so that both programs fill, share with the display and have it copy
// the same number of pixels: what the launch figure compares is what each does besides.

#include <QApplication>
#include <QListWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QListWidget list;
    list.setWindowTitle("Bare list");
    for (int row = 0; row < 24; ++row)
        list.addItem("Row " + QString::number(row + 1));
    list.resize(800, 672);
    list.show();
    return app.exec();
}
