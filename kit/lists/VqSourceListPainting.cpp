// VqSourceList: painting cells. The background is made transparent (the scroll view's highlight
// and the sidebar show through), filled for the selected row when the list shows the selection
// itself, and ringed for the highlighted row. The content: header captions on the row's bottom in
// the small bold system font, item icons through AppKit with template icons tinted, badges at the
// right end, captions cut with an ellipsis, and the row's control kept on its row.
//
// Icons are drawn through AppKit in the list view's coordinates (the cell's context is the list
// view's, y upward unless flipped); badges, captions and the tint fill use the cell's Graphics.
// Both meet on one surface, so the tint fill lands on the icon's pixels.

#include "kit/lists/VqSourceList.h"

#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/ObjCValues.h"
#include "kit/native/VqScrollView.h"
#include "kit/util/PlaneGeometry.h"
#include "kit/util/appkit/ListboxRows.h"
#include "platform/cocoa/CoreGraphics.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSelectionInset = 12;
constexpr double kSelectionArc = 12;
constexpr double kRingArc = 8;
constexpr double kRingPen = 2;
constexpr double kCaptionRightMargin = 12;
constexpr double kBadgeRightMargin = 14;
constexpr double kBadgeCaptionGap = 6;
constexpr int kControlRightMargin = 8 + 16;
constexpr double kControlCaptionGap = 4;
// NSCompositingOperationSourceOver.
constexpr NSInteger kSourceOver = 2;

void refreshThemeColors() {
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
}

} // namespace

// What one cell's content painting decides before it draws.
struct VqSourceList::CellState {
    // 1, or 0.5 while the window is inactive.
    double opacity { 1.0 };
    // Where captions end, in cell coordinates.
    double captionLimit { 0 };
    // The caption is in the selected-text colour; a template icon takes it too.
    bool selectedCaption { false };
};

bool VqSourceList::onCellBackgroundPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row,
                                         std::int64_t column) {
    KIVO::clearCellBackground(std::static_pointer_cast<rendo::Listbox>(shared_from_this()), g, row, column);
    const double w = g->Width();
    const double h = g->Height();
    if (drawRowSelection && row < ListCount() && Selected(row)) {
        g->setForeColor(KIVO::rendoColorFromNSColor(Enabled() && Active() ? selectionColorActive
                                                                          : selectionColorInActive));
        if (KIVO::operatingSystemisAtLeastBigSur)
            g->FillRoundRectangle(kSelectionInset, 0, w - 2 * kSelectionInset, h, kSelectionArc,
                                  kSelectionArc);
        else
            g->FillRectangle(0, 0, w, h);
    }
    if (row == mhighlightRowID) {
        g->setForeColor(KIVO::rendoColorFromNSColor(selectionColorActive));
        g->setPenWidth(kRingPen);
        g->setPenHeight(kRingPen);
        auto view = scrollview();
        const double padding =
            view && view->effectiveSelectionStyle() == VqScrollView::selectionStyleValue::Inset
                ? double(view->hPadding)
                : 0.0;
        g->DrawRoundRectangle(padding, 0, w - 2 * padding, h, kRingArc, kRingArc);
    }
    return true;
}

// Section titles are read as text: the secondary label colour, active or not and whatever the
// vibrancy. The tertiary colour (a vibrant host) and the disabled one (an inactive window) left them
// grey on grey.
void VqSourceList::updateHeaderTextColor() {
    headerTextColor = KIVO::rendoColorFromNSColor(
        objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "secondaryLabelColor"_sel));
}

bool VqSourceList::onCellTextPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row, std::int64_t column,
                                   int x, int y) {
    if (row == ScrollPosition() && column == ScrollPositionX())
        updateHeaderTextColor();
    auto self = weak_from_this();
    if (ListBoxForScrollView::onCellTextPaint(g, row, column, x, y) || self.expired())
        return true;

    const auto record = storedAttributes(row);
    CellState cell;
    if (Active()) {
        auto view = scrollview();
        if (Selected(row) && view &&
            view->selectionBackground() == VqScrollView::selectionBackgroundValue::Vibrant &&
            !view->isSelectionEmphasized()) {
            g->setForeColor(rendo::Color::TextColor());
        } else if (Selected(row)) {
            refreshThemeColors();
            g->setForeColor(macOSThemeColors::listSelectedTextColor);
            cell.selectedCaption = true;
        }
    } else {
        // An inactive window dims the icons and badges; the captions keep the text colour, as the
        // disabled colour at half strength left them grey on grey (2.6:1 in the dark).
        cell.opacity = 0.5;
    }
    if (!record) {
        g->DrawText(Cell(row, column), dRect.origin.x, y, g->Width() - kCaptionRightMargin - dRect.origin.x,
                    true);
        return true;
    }
    cell.captionLimit = g->Width() - kCaptionRightMargin;
    if (record->badge)
        paintBadge(*g, *record, cell);
    if (record->isHeader()) {
        paintHeader(*g, row, cell);
        return true;
    }
    if (record->NSImage())
        paintIcon(g, row, *record, cell);
    const auto control = record->control();
    if (control) {
        placeRowControl(row, control);
        // The control is drawn over the row's right end: the caption ends before it.
        if (control->Visible())
            cell.captionLimit = std::min(
                cell.captionLimit, control->Left() - Left() - (HasBorder() ? 1.0 : 0.0) - kControlCaptionGap);
    }
    g->DrawText(Cell(row, column), textLeft, y, cell.captionLimit - textLeft, true);
    return true;
}

void VqSourceList::paintBadge(rendo::Graphics& g, const VqSourceListAttributes& record,
                              CellState& cell) const {
    const rendo::Picture& badge = *record.badge;
    const double bw = badge.Width();
    const double bh = badge.Height();
    cell.captionLimit = g.Width() - (bw + kBadgeRightMargin + kBadgeCaptionGap);
    g.setTransparency(100 - 100 * cell.opacity);
    // At scale 1 the badge sits on whole points; on a HiDPI surface it may sit on a half point.
    double top = (g.Height() - bh) / 2;
    if (g.ScaleY() == 1)
        top = std::floor(top);
    g.DrawPicture(record.badge, g.Width() - (bw + kBadgeRightMargin), top);
    g.setTransparency(0);
}

void VqSourceList::paintHeader(rendo::Graphics& g, std::int64_t row, const CellState& cell) const {
    g.setForeColor(headerTextColor);
    g.setFontName("SmallSystem");
    g.setFontSize(0);
    g.setBold(true);
    const bool bigSur = KIVO::operatingSystemisAtLeastBigSur;
    const int baseline = int(g.TextAscent() + g.Height() - (g.TextHeight() + (bigSur ? 4 : 2)));
    const int left = int(dRect.origin.x - (bigSur ? 4 : 13));
    g.DrawText(Cell(row, 0), left, baseline, cell.captionLimit - left, true);
}

void VqSourceList::paintIcon(const rendo::Ref<rendo::Graphics>& g, std::int64_t row,
                             const VqSourceListAttributes& record, const CellState& cell) {
    const rendo::Color caption = g->ForeColor();
    double top =
        double(RowHeight() * (row - ScrollPosition()) + iconOffset + (HasHeading() ? HeaderHeight() : 0));
    id context = objc::send<id>(reinterpret_cast<id>(AppKit::NSGraphicsContextClass), "currentContext"_sel);
    if (!objc::send<BOOL>(context, "isFlipped"_sel))
        top = Height() - (top + dRect.size.height);
    dRect.origin.y = top;

    id image = record.NSImage();
    const auto imageSize = objc::send<Foundation::NSSize>(image, "size"_sel);
    const Foundation::NSSize fitted = KIVO::NSSizeScaleToFitWithin(imageSize, dRect.size, false);
    const Foundation::NSRect target { { dRect.origin.x + (dRect.size.width - fitted.width) / 2,
                                        top + (dRect.size.height - fitted.height) / 2 },
                                      fitted };
    const Foundation::NSRect source { { 0, 0 }, imageSize };
    const double fraction = (1 - g->Transparency() / 100) * cell.opacity;
    const auto draw = [&] {
        objc::send<void>(image, "drawInRect:fromRect:operation:fraction:"_sel, target, source, kSourceOver,
                         fraction);
    };
    if (!objc::send<BOOL>(image, "isTemplate"_sel)) {
        draw();
        return;
    }
    // The tint fill covers the icon's column in source-atop, inside a layer that holds only the icon,
    // so it colours the icon's opaque pixels and nothing else.
    CGContextRef cg = CoreGraphics::CGContextInstance(g);
    CGContextBeginTransparencyLayerWithRect(
        cg, CGRectMake(dRect.origin.x, dRect.origin.y, dRect.size.width, dRect.size.height), nil);
    draw();
    CGContextSetBlendMode(cg, kCGBlendModeSourceAtop);
    if (!cell.selectedCaption && record.iconColor == VqSourceListAttributes::iconColorValue::accentColor) {
        refreshThemeColors();
        g->setForeColor(macOSThemeColors::controlAccentColor);
    } else if (!cell.selectedCaption &&
               record.iconColor == VqSourceListAttributes::iconColorValue::customColor) {
        g->setForeColor(record.iconCustomColor);
    }
    g->FillRectangle(0, 0, textLeft, g->Height());
    CGContextSetBlendMode(cg, kCGBlendModeNormal);
    CGContextEndTransparencyLayer(cg);
    g->setForeColor(caption);
}

void VqSourceList::placeRowControl(std::int64_t row, const rendo::Ref<rendo::RectControl>& control) {
    const auto list = std::static_pointer_cast<rendo::RectControl>(shared_from_this());
    if (control->Parent() != list)
        control->setParent(list);
    const int rowHeight = RowHeight();
    control->setTop(
        int(Top() + rowHeight * (row - ScrollPosition()) + (rowHeight - control->Height()) / 2.0));
    const int border = HasBorder() ? 1 : 0;
    control->setLeft(Left() + Width() - (control->Width() + kControlRightMargin + border));
}
