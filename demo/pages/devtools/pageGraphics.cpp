#include "demo/pages/devtools/pageGraphics.h"

#include "bridge/appkit/AppKitImages.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/graphics/DragItem.h"

namespace {

constexpr int kGraphicsWidth = 800;
constexpr int kGraphicsHeight = 600;
constexpr int kDemoSide = 350;
constexpr double kSelectionSide = 100;

} // namespace

pageGraphics::pageGraphics() {
    setWidth(kGraphicsWidth);
    setHeight(kGraphicsHeight);
    setTransparent(true);
    setAllowFocus(false);
    setAllowFocusRing(false);
    CreateControls();
}

void pageGraphics::CreateControls() {
    m_repeatingPatternCanvas1 = KIVO::makeNamedChild<repeatingPatternCanvas>("repeatingPatternCanvas1", 0, 0,
                                                                             kGraphicsWidth, kGraphicsHeight);
    KIVO::setLocks(*m_repeatingPatternCanvas1, true, true, true, true);
    m_repeatingPatternCanvas1->setTransparent(true);
    m_repeatingPatternCanvas1->setDoubleBuffer(false);
    m_repeatingPatternCanvas1->setAllowFocus(false);
    m_repeatingPatternCanvas1->setAllowFocusRing(true);
    m_repeatingPatternCanvas1->Open = [this] { repeatingPatternCanvas1_Open(); };
    m_repeatingPatternCanvas1->DropObject = [this](rendo::Ref<rendo::DragItem> item, int) {
        repeatingPatternCanvas1_DropObject(item);
    };
    AddControl(m_repeatingPatternCanvas1);

    m_rotationExampleCanvas1 = KIVO::addNamedChildInside<rotationExampleCanvas>(
        *this, m_repeatingPatternCanvas1, "rotationExampleCanvas1", 20, 52, kDemoSide, kDemoSide);
    m_rotationExampleCanvas1->setTransparent(true);
    m_rotationExampleCanvas1->setAllowFocus(false);

    m_CheckBox1 = KIVO::addNamedChildInside<rendo::CheckBox>(*this, m_repeatingPatternCanvas1, "CheckBox1",
                                                             20, 20, 279, 20);
    m_CheckBox1->setCaption("Only show handles on mouse over");
    m_CheckBox1->Action = [this] { CheckBox1_Action(); };

    m_cursorDemoClass1 = KIVO::addNamedChildInside<cursorDemoClass>(
        *this, m_repeatingPatternCanvas1, "cursorDemoClass1", 430, 52, kDemoSide, kDemoSide);
    m_cursorDemoClass1->setTransparent(true);
    m_cursorDemoClass1->setAllowFocus(false);
    m_cursorDemoClass1->snapToGuides = true;
    m_cursorDemoClass1->Open = [this] { cursorDemoClass1_Open(); };
}

void pageGraphics::repeatingPatternCanvas1_Open() {
    m_repeatingPatternCanvas1->AcceptFileDrop("public.image");
}

// Only the drag's first file counts.
void pageGraphics::repeatingPatternCanvas1_DropObject(const rendo::Ref<rendo::DragItem>& item) {
    if (!item->FolderItemAvailable())
        return;
    m_repeatingPatternCanvas1->backgroundNSImage(AppKit::NSImageFromFile(item->FolderItem()));
}

void pageGraphics::CheckBox1_Action() {
    m_rotationExampleCanvas1->setOnlyShowHandlesOnMouseOver(m_CheckBox1->Value());
}

// A finished selection (state 1) with its handles, and the ants running.
void pageGraphics::cursorDemoClass1_Open() {
    auto& selection = m_cursorDemoClass1->selectionRect;
    selection.size.width = kSelectionSide;
    selection.size.height = kSelectionSide;
    selection.origin.x = (m_cursorDemoClass1->Width() - kSelectionSide) / 2;
    selection.origin.y = (m_cursorDemoClass1->Height() - kSelectionSide) / 2;
    m_cursorDemoClass1->hitTestResult.userValue = 1;
    m_cursorDemoClass1->timerTickle();
}

// Lefts are cut toward zero (-10.5 gives -10).
void pageGraphics::updateLayout() {
    const double quarter = Width() / 4.0;
    m_rotationExampleCanvas1->setLeft(int(quarter - m_rotationExampleCanvas1->Width() / 2.0));
    m_cursorDemoClass1->setLeft(int(3 * quarter - m_cursorDemoClass1->Width() / 2.0));
}

void pageGraphics::onOpen() {
    ContainerControl::onOpen();
    updateLayout();
}

void pageGraphics::onResized() {
    ContainerControl::onResized();
    updateLayout();
}

void pageGraphics::onResizing() {
    ContainerControl::onResizing();
    updateLayout();
}
