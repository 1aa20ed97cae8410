#pragma once

// pageIcons: the "System Icons" card of the Icons page, a flex-view item of 434 x 300 points. An
// image chosen by SF Symbol name (macOS 11 and later), AppKit image name or classic type code is
// previewed on two push buttons, two image wells, a segment, a pop-up row and a canvas, coloured with
// the well's colour while "Colorize" is on, and exported through the main window's image export.
//
// The buttons and wells are coloured by the system tint (from 10.14, "Manually" off: they get the
// source image and a content tint colour) or by hand (they get the coloured copy, their tint left as
// it was). A name that gives no image (a partly typed one) empties every preview. Main thread only.

#include "bridge/wrappers/NSImage.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "kit/native/NSColorWell.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/ComboBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"

#include <array>

class pageIcons : public VqFlexViewItem {
public:
    pageIcons();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<rendo::RadioButton>& typeSelector(std::size_t index) const {
        return m_typeSelector.at(index);
    }
    const rendo::Ref<rendo::ComboBox>& symbolName() const { return m_symbolName; }
    const rendo::Ref<rendo::Label>& Label2() const { return m_Label2; }
    const rendo::Ref<rendo::ComboBox>& NSImageName() const { return m_NSImageName; }
    const rendo::Ref<rendo::ComboBox>& classicIconName() const { return m_classicIconName; }
    const rendo::Ref<rendo::CheckBox>& colorizeSymbol() const { return m_colorizeSymbol; }
    const rendo::Ref<KIVO::NSColorWell>& NSColorWell1() const { return m_NSColorWell1; }
    const rendo::Ref<rendo::CheckBox>& colorizeManually() const { return m_colorizeManually; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_PushButton1; }
    const rendo::Ref<rendo::PushButton>& PushButton2() const { return m_PushButton2; }
    const rendo::Ref<rendo::SegmentedButton>& SegmentedButton1() const { return m_SegmentedButton1; }
    const rendo::Ref<rendo::PopupMenu>& PopupMenu1() const { return m_PopupMenu1; }
    const rendo::Ref<rendo::ImageWell>& ImageWell1() const { return m_ImageWell1; }
    const rendo::Ref<rendo::ImageWell>& ImageWell2() const { return m_ImageWell2; }
    const rendo::Ref<rendo::Canvas>& Canvas1() const { return m_Canvas1; }
    const rendo::Ref<rendo::Label>& imageSizeLabel() const { return m_imageSizeLabel; }
    const rendo::Ref<rendo::PushButton>& exportButton() const { return m_exportButton; }
    // The source image of the last update; Nil when it gave none.
    const rendo::Ref<bridge::NSImage>& cachedSymbol() const { return m_cachedSymbol; }

    // Rebuilds the source image, every preview and the size label from the controls.
    void updateSymbol();
    // The name the export offers: the symbol's with its points made underscores, or the name typed.
    rendo::String exportName() const;

    void Canvas1_Paint(const rendo::Ref<rendo::Graphics>& g);
    void exportButton_Action();

protected:
    void onOpen() override;

private:
    void CreateControls();
    void createSources();
    void createColouring();
    void createPreviews();
    void connectHandlers();
    void openNativeViews();
    id sourceImage() const;
    bool usesSystemTint() const;
    void showOnButtonsAndWells(id source, id display, id tint);
    void showInPopupRow(id display);

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    std::array<rendo::Ref<rendo::RadioButton>, 3> m_typeSelector;
    rendo::Ref<rendo::ComboBox> m_symbolName;
    rendo::Ref<rendo::Label> m_Label2;
    rendo::Ref<rendo::ComboBox> m_NSImageName;
    rendo::Ref<rendo::ComboBox> m_classicIconName;
    rendo::Ref<rendo::CheckBox> m_colorizeSymbol;
    rendo::Ref<KIVO::NSColorWell> m_NSColorWell1;
    rendo::Ref<rendo::CheckBox> m_colorizeManually;
    rendo::Ref<rendo::PushButton> m_PushButton2;
    rendo::Ref<rendo::PushButton> m_PushButton1;
    rendo::Ref<rendo::SegmentedButton> m_SegmentedButton1;
    rendo::Ref<rendo::PopupMenu> m_PopupMenu1;
    rendo::Ref<rendo::ImageWell> m_ImageWell1;
    rendo::Ref<rendo::ImageWell> m_ImageWell2;
    rendo::Ref<rendo::Canvas> m_Canvas1;
    rendo::Ref<rendo::Label> m_imageSizeLabel;
    rendo::Ref<rendo::PushButton> m_exportButton;
    rendo::Ref<bridge::NSImage> m_cachedSymbol;
};
