// NSFontManager: the installed fonts by family and face, trait conversions, the selected font and
// the font panel, which is Qt's font dialog shown without blocking: each font picked there becomes
// the selected font and is announced with changeFont: along the responder chain, as AppKit's panel
// does.

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSNumber.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPointer>

#include <cstdlib>
#include <limits>
#include <vector>

namespace cocoa::drawing {

namespace {

struct ManagerData {
    Retained selected;
    bool multiple = false;
    QPointer<QFontDialog> panel;
    // What the panel last showed, and whether the manager (not the person) is setting its font.
    QFont panelFont;
    bool settingPanelFont = false;
};

objc::Ivars<ManagerData> s_manager;

id sharedManager(id cls, SEL) {
    static Retained shared = Retained::adopt(objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel));
    return shared.get();
}

NSUInteger traitsFrom(int weight, bool italic, bool fixedPitch, int stretch) {
    NSUInteger traits = 0;
    traits |= weight >= QFont::DemiBold ? NSBoldFontMask : NSUnboldFontMask;
    traits |= italic ? NSItalicFontMask : NSUnitalicFontMask;
    if (fixedPitch)
        traits |= NSFixedPitchFontMask;
    if (stretch > 0 && stretch < QFont::Unstretched)
        traits |= NSCondensedFontMask;
    if (stretch > QFont::Unstretched)
        traits |= NSExpandedFontMask;
    return traits;
}

NSUInteger traitsOf(const QFont& font) {
    const QFontInfo info(font);
    return traitsFrom(info.weight(), info.italic(), info.fixedPitch(), font.stretch());
}

// The traits of the font the database made of a family's face, read from what the database set in it
// (an oblique face slants as an italic one does): as memberFontName, it opens no face.
NSUInteger memberTraits(const QString& family, const QString& style, const QFont& font) {
    return traitsFrom(font.weight(), font.style() != QFont::StyleNormal,
                      QFontDatabase::isFixedPitch(family, style), font.stretch());
}

QFont withTraits(QFont font, NSUInteger traits) {
    if (traits & NSBoldFontMask)
        font.setWeight(QFont::Bold);
    if (traits & NSUnboldFontMask)
        font.setWeight(QFont::Normal);
    if (traits & NSItalicFontMask)
        font.setItalic(true);
    if (traits & NSUnitalicFontMask)
        font.setItalic(false);
    if (traits & NSFixedPitchFontMask)
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    if (traits & NSCondensedFontMask)
        font.setStretch(QFont::Condensed);
    if (traits & NSExpandedFontMask)
        font.setStretch(QFont::Expanded);
    return font;
}

id availableFonts(id, SEL) {
    std::vector<id> names;
    for (const QString& family : QFontDatabase::families())
        for (const QString& style : QFontDatabase::styles(family))
            names.push_back(fromQString(memberFontName(family, style)));
    return makeNSArray(names);
}

id availableFamilies(id, SEL) {
    std::vector<id> families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            families.push_back(fromQString(family));
    return makeNSArray(families);
}

// Each member: its font name, its face name, its weight (0 ... 15) and its traits; nil for a family
// that is not installed. All of it comes from the font database: loading each face to ask it held a
// font selector's first showing for as long as a family has faces.
id membersOf(id, SEL, id family) {
    const QString name = toQString(family);
    if (!QFontDatabase::families().contains(name))
        return nil;
    std::vector<id> members;
    for (const QString& style : QFontDatabase::styles(name)) {
        const QFont font = QFontDatabase::font(name, style, int(kUserFontSize));
        members.push_back(
            makeNSArray({ fromQString(memberFontName(name, style)), fromQString(style),
                          makeNSNumber(NSInteger(managerWeightFor(QFontDatabase::weight(name, style)))),
                          makeNSNumber(memberTraits(name, style, font)) }));
    }
    return makeNSArray(members);
}

id convert(id font, const QFont& converted) {
    return isFont(font) ? newFont(converted, pointSizeOf(font)) : font;
}

id fontWithFamily(id, SEL, id family, NSUInteger traits, NSInteger weight, CGFloat size) {
    const QString name = toQString(family);
    if (!QFontDatabase::families().contains(name))
        return nil;
    QFont font(name);
    font.setWeight(QFont::Weight(qtWeightForManagerWeight(weight)));
    return newFont(withTraits(font, traits), size > 0 ? size : kUserFontSize);
}

void panelPicked(id manager, const QFont& picked) {
    ManagerData& data = s_manager(manager);
    data.selected = Retained(newFont(picked, picked.pointSizeF() > 0 ? picked.pointSizeF() : kUserFontSize));
    data.multiple = false;
    objc::send<BOOL>(appkit::sharedApplication(), "sendAction:to:from:"_sel, "changeFont:"_sel, nil, manager);
}

void setPanelFont(ManagerData& data, const QFont& font) {
    data.settingPanelFont = true;
    data.panel->setCurrentFont(font);
    data.settingPanelFont = false;
}

// Qt's database gives no face its width, its name does ("Condensed Bold", "SemiExpanded").
bool isNarrowOrWide(const QString& style) {
    for (const char* word : { "Condensed", "Compressed", "Narrow", "Expanded", "Extended", "Wide" })
        if (style.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// The face of `family` nearest `font`: the same slant first, then the nearest weight, then the same
// width; "" for a family without faces.
QString nearestFace(const QString& family, const QFont& font) {
    const QFontInfo current(font);
    QString nearest;
    int best = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, int(kUserFontSize));
        // Slanted either way: Qt's italic() is false for an oblique face.
        const bool slanted = face.style() != QFont::StyleNormal;
        const int distance = (slanted != (current.style() != QFont::StyleNormal) ? 10000 : 0) +
                             std::abs(QFontDatabase::weight(family, style) - current.weight()) * 10 +
                             (isNarrowOrWide(style) != isNarrowOrWide(current.styleName()) ? 1 : 0);
        if (distance < best) {
            best = distance;
            nearest = style;
        }
    }
    return nearest;
}

// Choosing a family in the panel keeps the face as near the one shown as the family has, as AppKit's
// panel does; Qt's dialog would take the family's first face (often its bold oblique one).
void panelChanged(id self, const QFont& font) {
    ManagerData& data = s_manager(self);
    if (data.settingPanelFont)
        return;
    if (font.family() != data.panelFont.family()) {
        const QString face = nearestFace(font.family(), data.panelFont);
        if (!face.isEmpty() && face != font.styleName()) {
            QFont nearest = QFontDatabase::font(font.family(), face, int(kUserFontSize));
            nearest.setPointSizeF(font.pointSizeF());
            setPanelFont(data, nearest);
        }
    }
    data.panelFont = data.panel->currentFont();
    panelPicked(self, data.panelFont);
}

// The window the panel serves: the main one, whose text the panel's choices reach.
QWidget* panelOwner() {
    id window = objc::send<id>(appkit::sharedApplication(), "mainWindow"_sel);
    return window ? widgetOfWindow(window) : nullptr;
}

// The panel floats over the window it serves, as a panel of the application does, and shows that
// window's appearance: a window of its own, it fell behind the document as soon as the text was
// clicked.
void orderFrontPanel(id self, SEL, id) {
    ManagerData& data = s_manager(self);
    QWidget* owner = panelOwner();
    if (!data.panel) {
        data.panel = new QFontDialog(owner);
        data.panel->setAttribute(Qt::WA_DeleteOnClose);
        data.panel->setOption(QFontDialog::NoButtons);
        QObject::connect(data.panel, &QFontDialog::currentFontChanged,
                         [self](const QFont& font) { panelChanged(self, font); });
    } else if (data.panel->parentWidget() != owner) {
        data.panel->setParent(owner, data.panel->windowFlags());
    }
    if (data.selected) {
        // The panel's size box reads the font's own points, not the size its face was last drawn at.
        QFont shown = qFontOf(data.selected.get());
        shown.setPointSizeF(pointSizeOf(data.selected.get()));
        setPanelFont(data, shown);
    }
    appkit::applyPanelAppearance(data.panel, owner);
    data.panelFont = data.panel->currentFont();
    data.panel->show();
    data.panel->raise();
}

void addFontConversions(objc::ClassBuilder& builder) {
    builder
        .method("convertFont:toHaveTrait:",
                [](id, SEL, id font, NSUInteger trait) {
                    return convert(font, withTraits(qFontOf(font), trait));
                })
        .method("convertFont:toNotHaveTrait:",
                [](id, SEL, id font, NSUInteger trait) {
                    NSUInteger opposite = 0;
                    if (trait & NSBoldFontMask)
                        opposite |= NSUnboldFontMask;
                    if (trait & NSItalicFontMask)
                        opposite |= NSUnitalicFontMask;
                    return convert(font, withTraits(qFontOf(font), opposite));
                })
        .method("convertFont:toFamily:",
                [](id, SEL, id font, id family) {
                    QFont converted = qFontOf(font);
                    converted.setFamily(toQString(family));
                    return QFontDatabase::families().contains(toQString(family)) ? convert(font, converted)
                                                                                 : font;
                })
        .method(
            "convertFont:toSize:",
            [](id, SEL, id font, CGFloat size) { return isFont(font) ? newFont(qFontOf(font), size) : font; })
        .method("traitsOfFont:",
                [](id, SEL, id font) { return isFont(font) ? traitsOf(qFontOf(font)) : NSUInteger(0); })
        .method("weightOfFont:", [](id, SEL, id font) {
            return isFont(font) ? NSInteger(managerWeightFor(QFontInfo(qFontOf(font)).weight()))
                                : NSInteger(5);
        });
}

} // namespace

void registerFontManagerClass() {
    objc::ClassBuilder builder("NSFontManager", "NSObject");
    builder.storage(s_manager)
        .classMethod("sharedFontManager", &sharedManager)
        .method("availableFonts", &availableFonts)
        .method("availableFontFamilies", &availableFamilies)
        .method("availableMembersOfFontFamily:", &membersOf)
        .method("fontWithFamily:traits:weight:size:", &fontWithFamily)
        .method("setSelectedFont:isMultiple:",
                [](id self, SEL, id font, BOOL multiple) {
                    s_manager(self).selected = Retained(font);
                    s_manager(self).multiple = multiple;
                })
        .method("selectedFont", [](id self, SEL) { return s_manager(self).selected.get(); })
        // The font the panel last gave, or the text's own since its selection moved: what the text
        // takes in its changeFont:.
        .method("convertFont:",
                [](id self, SEL, id font) {
                    id selected = s_manager(self).selected.get();
                    return isFont(selected) ? selected : font;
                })
        .method("isMultiple", [](id self, SEL) { return BOOL(s_manager(self).multiple); })
        .method("orderFrontFontPanel:", &orderFrontPanel);
    addFontConversions(builder);
    builder.registerClass();
}

} // namespace cocoa::drawing
