// One window with one of each native wrapper, rendered to a picture for a person to look at until
// the controls gallery shows them: KIVO_NATIVE_GALLERY names the file to write, else it goes to
// "native-gallery.png" in the test's folder.

#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/native/NSColorWell.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/NSVisualEffectView.h"
#include "kit/native/RestyledControls.h"
#include "kit/native/VqDestructiveButton.h"
#include "kit/native/VqDropRing.h"
#include "kit/native/VqSidebar.h"
#include "tests/kit/native/NativeTest.h"

#include <cstdlib>

namespace kivo::test {

TEST_F(NativeTest, OneOfEachRendersWithARedDelete) {
    RendoCanvasDelegates::init();
    reportVersion(11, 0);
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 420, 240));
    add<VqSidebar>(0, 0, 120, 240)->setUseVibrancy(true);
    auto effect = add<KIVO::NSVisualEffectView>(130, 10, 280, 40);
    effect->setMaterial(3);
    effect->setHasBorder(true);
    add<KIVO::NSSearchField>(140, 18, 200, 22)->setParent(effect);
    auto remove = add<VqDestructiveButton>(140, 70, 90, 22);
    remove->setCaption("Delete");
    add<KIVO::NSColorWell>(250, 70, 44, 24);
    auto push = add<VqPushButton>(140, 110, 90, 24);
    push->setCaption("Push");
    push->border = KIVO::VqControlBorder::whileMouseInside;
    auto check = add<VqCheckBox>(250, 110, 120, 22);
    check->setCaption("Small");
    check->controlSize = AppKit::NSControlSizeValue::small;
    auto ring = add<VqDropRing>(140, 150, 120, 60);
    ring->setShouldDraw(true);
    auto glow = add<VqDropRing>(280, 150, 120, 60);
    glow->setMode(1);
    glow->setShouldDraw(true);
    show();
    const QImage image = renderWindow(window);
    const char* wanted = std::getenv("KIVO_NATIVE_GALLERY");
    image.save(wanted ? QString(wanted) : QString::fromStdString((folder() / "native-gallery.png").string()));
    int reddish = 0;
    for (int x = 150; x < 220; ++x)
        for (int y = 72; y < 90; ++y)
            if (const QColor c = pixel(image, x, y); c.red() > 150 && c.green() < 120 && c.blue() < 120)
                ++reddish;
    EXPECT_GT(reddish, 5);
}

} // namespace kivo::test
