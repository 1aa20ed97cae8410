#include "demo/mainwindow/demoWindowToolbar.h"

demoWindowToolbar::demoWindowToolbar() = default;
