#include "demo/mainwindow/titleLabel.h"

#include "bridge/appkit/AppKitText.h"

titleLabel::titleLabel() {
    Open.keep();
}

void titleLabel::onOpen() {
    setTextSize(15);
    setTextFont(AppKit::NSFontSystemFontName("NSFontWeightSemibold", float(TextSize()), false));
}
