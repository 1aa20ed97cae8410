// NSButton and NSButtonCell. A button made by AppKit code hosts a push button of its own (Qt's,
// filling the view inside the margins of its bezel) and sends its action when it is clicked; a
// framework control's button view hosts the framework's widget instead (hostsOwnWidget). Either way
// the button's look follows what code sets here: titles, plain or attributed (text and colour), the
// alternate title shown while the button is pressed when its cell highlights by contents, no border,
// a border only while the pointer is inside, a destructive action shown in the system red, and an
// image shown as the button's icon: fitted by its imageScaling into the button's height (a borderless
// button fills its frame, as it draws no bezel) and fitted again whenever that changes, left of the
// title in every imagePosition but NSNoImage, and, when it is a template, drawn in the content tint
// colour (from 10.14) while `image` answers the untinted image. An enabled button is a key view.

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/drawing/ImageFitting.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace cocoa::appkit {

namespace {

// NSBezelStyleRounded, NSContentsCellMask.
constexpr NSUInteger kRoundedBezel = 1;
constexpr NSInteger kContentsCellMask = 1;
// Where AppKit draws a rounded push button inside its frame.
constexpr int kRoundedMarginX = 6;
constexpr int kRoundedMarginY = 5;
// NSNoImage and NSImageLeft; Qt's push button shows its icon left of the title in every position.
constexpr NSUInteger kNoImage = 0;
constexpr NSUInteger kImageLeft = 2;
// Room Qt's push button keeps around its contents.
constexpr int kIconPadding = 3;
// How much of its own colour a disabled button's title keeps.
constexpr double kDisabledTitleAlpha = 0.4;

struct ButtonIvars {
    Retained title;          // NSString or NSAttributedString
    Retained alternateTitle; // likewise; nil: none
    NSUInteger bezelStyle { kRoundedBezel };
    bool bordered { true };
    bool borderOnlyInside { false };
    bool destructive { false };
    Retained image;
    Retained contentTintColor;
    NSUInteger imagePosition { kImageLeft };
    NSUInteger imageScaling { kImageScaleProportionallyDown };
    bool imageHugsTitle { false };
    QPointer<QAbstractButton> ownWidget;
    Retained keyEquivalent; // nil: none
    NSUInteger keyEquivalentModifierMask { 0 };
    NSInteger state { 0 };
};

struct ButtonCellIvars {
    NSInteger highlightsBy { 2 };
};

objc::Ivars<ButtonIvars> s_button;
objc::Ivars<ButtonCellIvars> s_buttonCell;

std::vector<Class>& classesHostingTheirOwnWidget() {
    static std::vector<Class> classes;
    return classes;
}

bool buttonHostsOwnWidget(id view) {
    for (Class cls : classesHostingTheirOwnWidget())
        if (isKind(view, cls))
            return true;
    return false;
}

// Invalid for nil: the palette's colour shows.
QColor qColorOfTitle(id color) {
    return color ? qColorOf(color) : QColor();
}

struct ShownTitle {
    QString text;
    QColor color; // invalid: the palette's
};

ShownTitle buttonShownTitleOf(id title) {
    if (!title)
        return {};
    if (!objc::send<BOOL>(title, "isKindOfClass:"_sel,
                          reinterpret_cast<id>(requireClass("NSAttributedString"))))
        return { toQString(title), QColor() };
    ShownTitle shown { toQString(objc::send<id>(title, "string"_sel)), QColor() };
    if (objc::send<NSUInteger>(title, "length"_sel) > 0)
        shown.color = qColorOfTitle(objc::send<id>(title, "attribute:atIndex:effectiveRange:"_sel,
                                                   fromQString("NSColor"), NSUInteger(0), nullptr));
    return shown;
}

// What the hosted button shows, kept on the widget: the button's state as last told, and whether
// the pointer is over it and it is held down, which Qt tells.
class ButtonLook final : public QObject {
public:
    // `refit` fits the icon again, given the button's view, once the button's size changed.
    static ButtonLook& of(QAbstractButton& button, void (*refit)(id)) {
        // Without moc, findChild would take any QObject for a ButtonLook.
        for (QObject* child : button.children())
            if (auto* look = dynamic_cast<ButtonLook*>(child))
                return *look;
        return *new ButtonLook(button, refit);
    }

    bool titled { false };
    ShownTitle title;
    std::optional<ShownTitle> alternate;
    bool alternateWhilePressed { false };
    bool bordered { true };
    bool borderOnlyInside { false };
    bool destructive { false };
    QImage icon;
    // The icon is a template's shape, drawn in the button's text colour.
    bool iconIsShape { false };
    QSize iconSize;

    void apply() {
        const bool showAlternate = alternate && alternateWhilePressed && m_button.isDown();
        const ShownTitle& shown = showAlternate ? *alternate : title;
        if (titled)
            m_button.setText(shown.text);
        QColor color = shown.color;
        if (!color.isValid() && destructive)
            color = qColorOfTitle(
                objc::send<id>(reinterpret_cast<id>(requireClass("NSColor")), "systemRedColor"_sel));
        // Only the text's role is the button's own; the rest follows its window's appearance.
        QPalette palette;
        if (color.isValid()) {
            palette.setColor(QPalette::Active, QPalette::ButtonText, color);
            palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
            // A disabled button dims its own colour too, as it dims a plain title.
            color.setAlphaF(color.alphaF() * kDisabledTitleAlpha);
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, color);
        }
        m_button.setPalette(palette);
        if (auto* push = qobject_cast<QPushButton*>(&m_button))
            push->setFlat(!bordered || (borderOnlyInside && !m_button.underMouse()));
        // Without a bezel the button is as large as its frame, not Qt's natural height.
        m_button.setSizePolicy(bordered ? m_naturalPolicy
                                        : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
        showIcon();
        if (iconSize.isValid())
            m_button.setIconSize(iconSize);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            apply();
        else if (event->type() == QEvent::PaletteChange && iconIsShape)
            showIcon();
        else if (event->type() == QEvent::Resize)
            refit();
        return false;
    }

private:
    // A template's black shape would vanish on a dark bezel: it takes the text colour of the
    // appearance the button is in now, and again whenever its palette changes.
    void showIcon() {
        if (icon.isNull())
            m_button.setIcon(QIcon());
        else if (iconIsShape)
            m_button.setIcon(drawing::pixmapIcon(
                QPixmap::fromImage(tintedImage(icon, m_button.palette().color(QPalette::ButtonText)))));
        else
            m_button.setIcon(drawing::pixmapIcon(QPixmap::fromImage(icon)));
    }

    void refit() {
        if (id view = viewOfWidget(m_button.parentWidget()))
            runReporting([&] { m_refit(view); });
    }

    ButtonLook(QAbstractButton& button, void (*refit)(id))
        : QObject(&button)
        , m_button(button)
        , m_naturalPolicy(button.sizePolicy())
        , m_refit(refit) {
        button.installEventFilter(this);
        connect(&button, &QAbstractButton::pressed, this, [this] { apply(); });
        connect(&button, &QAbstractButton::released, this, [this] { apply(); });
    }

    QAbstractButton& m_button;
    const QSizePolicy m_naturalPolicy;
    void (*const m_refit)(id);
};

QAbstractButton* hostedButtonWidget(id self) {
    return qobject_cast<QAbstractButton*>(widgetOfView(self)->focusProxy());
}

NSInteger buttonHighlightsBy(id self) {
    id cell = objc::send<id>(self, "cell"_sel);
    return cell && isKind(cell, requireClass("NSButtonCell")) ? s_buttonCell(cell).highlightsBy : 0;
}

// The size the image shows at: fitted by the button's scaling into its height inside Qt's padding.
QSize buttonIconSize(const ButtonIvars& data, id image, QSize button) {
    const NSSize points = objc::send<NSSize>(image, "size"_sel);
    const int side = std::max(1, button.height() - 2 * kIconPadding);
    return scaledImageSize(data.imageScaling, QSizeF(points.width, points.height), QSizeF(side, side))
        .toSize();
}

// The image drawn at `size` (in device pixels) for Qt's icon, in the tint when it is a template with
// one; `shape` says whether it is a template left to the button's text colour.
QImage buttonIconOf(const ButtonIvars& data, QSize size, bool& shape) {
    id image = data.image.get();
    shape = false;
    if (!image || data.imagePosition == kNoImage || size.isEmpty())
        return {};
    const double scale = screenScale();
    QImage pixels = toQImage(image, size * scale, scale);
    if (objc::send<BOOL>(image, "isTemplate"_sel)) {
        if (data.contentTintColor)
            pixels = tintedImage(std::move(pixels), qColorOf(data.contentTintColor.get()));
        else
            shape = true;
    }
    pixels.setDevicePixelRatio(scale);
    return pixels;
}

void refreshButtonLook(id self) {
    QAbstractButton* button = hostedButtonWidget(self);
    if (!button)
        return;
    const ButtonIvars& data = s_button(self);
    ButtonLook& look = ButtonLook::of(*button, &refreshButtonLook);
    look.titled = bool(data.title);
    look.title = buttonShownTitleOf(data.title.get());
    look.alternate =
        data.alternateTitle ? std::optional(buttonShownTitleOf(data.alternateTitle.get())) : std::nullopt;
    look.alternateWhilePressed = buttonHighlightsBy(self) & kContentsCellMask;
    look.bordered = data.bordered;
    look.borderOnlyInside = data.borderOnlyInside;
    look.destructive = data.destructive;
    look.iconSize = data.image ? buttonIconSize(data, data.image.get(), button->size()) : QSize();
    look.icon = buttonIconOf(data, look.iconSize, look.iconIsShape);
    look.apply();
}

// The bezel of a rounded button leaves AppKit's margins free inside the frame; without a border
// there is no bezel.
bool leavesRoundedMargins(id self) {
    const ButtonIvars& data = s_button(self);
    return data.ownWidget && data.bordered && data.bezelStyle == kRoundedBezel;
}

void placeOwnButtonWidget(id self) {
    QLayout* layout = widgetOfView(self)->layout();
    if (!s_button(self).ownWidget || !layout)
        return;
    const bool rounded = leavesRoundedMargins(self);
    layout->setContentsMargins(rounded ? kRoundedMarginX : 0, rounded ? kRoundedMarginY : 0,
                               rounded ? kRoundedMarginX : 0, rounded ? kRoundedMarginY : 0);
}

// The focus ring goes round the bezel, not round the margins beside it.
NSRect bezelRect(id self) {
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    return leavesRoundedMargins(self) ? NSInsetRect(bounds, kRoundedMarginX, kRoundedMarginY) : bounds;
}

void showButtonFont(id self) {
    QAbstractButton* button = s_button(self).ownWidget;
    if (!button)
        return;
    id font = objc::send<id>(self, "font"_sel);
    QFont shown = drawing::qFontOf(font);
    shown.setPixelSize(qRound(drawing::pointSizeOf(font)));
    button->setFont(shown);
}

id initButtonWithFrame(id self, SEL, NSRect frame) {
    objc_super super { self, objc_getClass("NSControl") };
    self = objc_msgSendSuper<id>(&super, "initWithFrame:"_sel, frame);
    if (!self || buttonHostsOwnWidget(self))
        return self;
    auto* button = new QPushButton;
    button->setAutoDefault(false);
    s_button(self).ownWidget = button;
    s_button(self).title = Retained(fromQString("Button"));
    cocoa::hostWidget(self, button);
    // The widget goes with the view, so it never outlives the id it sends from.
    QObject::connect(button, &QAbstractButton::clicked, button, [self] {
        runReporting([self] {
            objc::send<BOOL>(self, "sendAction:to:"_sel, objc::send<SEL>(self, "action"_sel),
                             objc::send<id>(self, "target"_sel));
        });
    });
    placeOwnButtonWidget(self);
    showButtonFont(self);
    refreshButtonLook(self);
    return self;
}

template <Retained ButtonIvars::*field> void setButtonTitle(id self, SEL, id title) {
    s_button(self).*field = Retained::copyOf(title);
    refreshButtonLook(self);
}

template <bool ButtonIvars::*field> void setButtonFlag(id self, SEL, BOOL value) {
    s_button(self).*field = value;
    refreshButtonLook(self);
}

template <bool ButtonIvars::*field> BOOL buttonFlag(id self, SEL) {
    return s_button(self).*field;
}

// The plain text of a title held plain or attributed.
id plainButtonTitle(const Retained& title) {
    if (!title)
        return fromQString(QString());
    return fromQString(buttonShownTitleOf(title.get()).text);
}

// An attributed title of a plain one, as AppKit answers.
id attributedButtonTitle(const Retained& title) {
    id cls = reinterpret_cast<id>(requireClass("NSAttributedString"));
    if (title && objc::send<BOOL>(title.get(), "isKindOfClass:"_sel, cls))
        return title.get();
    return objc_autorelease(
        objc::send<id>(objc::send<id>(cls, "alloc"_sel), "initWithString:"_sel, plainButtonTitle(title)));
}

void afterButtonSuper(id self, SEL cmd, auto value, void (*then)(id)) {
    objc_super super { self, objc_getClass("NSControl") };
    objc_msgSendSuper<void>(&super, cmd, value);
    then(self);
}

void addButtonTitles(objc::ClassBuilder& builder) {
    builder.method("title", [](id self, SEL) { return plainButtonTitle(s_button(self).title); })
        .method("setTitle:", &setButtonTitle<&ButtonIvars::title>)
        .method("attributedTitle", [](id self, SEL) { return attributedButtonTitle(s_button(self).title); })
        .method("setAttributedTitle:", &setButtonTitle<&ButtonIvars::title>)
        .method("alternateTitle",
                [](id self, SEL) { return plainButtonTitle(s_button(self).alternateTitle); })
        .method("setAlternateTitle:", &setButtonTitle<&ButtonIvars::alternateTitle>)
        .method("attributedAlternateTitle",
                [](id self, SEL) { return attributedButtonTitle(s_button(self).alternateTitle); })
        .method("setAttributedAlternateTitle:", &setButtonTitle<&ButtonIvars::alternateTitle>);
}

void addButtonLook(objc::ClassBuilder& builder) {
    builder.method("bezelStyle", [](id self, SEL) { return s_button(self).bezelStyle; })
        .method("setBezelStyle:",
                [](id self, SEL, NSUInteger style) {
                    s_button(self).bezelStyle = style;
                    placeOwnButtonWidget(self);
                })
        .method("isBordered", &buttonFlag<&ButtonIvars::bordered>)
        .method("setBordered:",
                [](id self, SEL, BOOL bordered) {
                    s_button(self).bordered = bordered;
                    placeOwnButtonWidget(self);
                    refreshButtonLook(self);
                })
        .method("showsBorderOnlyWhileMouseInside", &buttonFlag<&ButtonIvars::borderOnlyInside>)
        .method("setShowsBorderOnlyWhileMouseInside:", &setButtonFlag<&ButtonIvars::borderOnlyInside>)
        .method("hasDestructiveAction", &buttonFlag<&ButtonIvars::destructive>)
        .method("image", [](id self, SEL) { return s_button(self).image.get(); })
        .method("setImage:",
                [](id self, SEL, id image) {
                    s_button(self).image = Retained(image);
                    refreshButtonLook(self);
                })
        .method("setHasDestructiveAction:", &setButtonFlag<&ButtonIvars::destructive>)
        .method("contentTintColor", [](id self, SEL) { return s_button(self).contentTintColor.get(); })
        .method("setContentTintColor:",
                [](id self, SEL, id color) {
                    s_button(self).contentTintColor = Retained(color);
                    refreshButtonLook(self);
                })
        .method("setFont:",
                [](id self, SEL cmd, id font) { afterButtonSuper(self, cmd, font, &showButtonFont); })
        .method("setControlSize:", [](id self, SEL cmd, NSUInteger size) {
            afterButtonSuper(self, cmd, size, &showButtonFont);
        });
}

template <NSUInteger ButtonIvars::*field> void setButtonImageLayout(id self, SEL, NSUInteger value) {
    s_button(self).*field = value;
    refreshButtonLook(self);
}

// Qt's push button lays its icon out beside the title itself, so hugging the title changes nothing
// shown; the button keeps the setting for code that reads it.
void addButtonImageLayout(objc::ClassBuilder& builder) {
    builder.method("imagePosition", [](id self, SEL) { return s_button(self).imagePosition; })
        .method("setImagePosition:", &setButtonImageLayout<&ButtonIvars::imagePosition>)
        .method("imageScaling", [](id self, SEL) { return s_button(self).imageScaling; })
        .method("setImageScaling:", &setButtonImageLayout<&ButtonIvars::imageScaling>)
        .method("imageHugsTitle", &buttonFlag<&ButtonIvars::imageHugsTitle>)
        .method("setImageHugsTitle:", &setButtonFlag<&ButtonIvars::imageHugsTitle>);
}

// What a key press and the check state hold; what they do is the window's or the alert's business.
void addButtonKeyAndState(objc::ClassBuilder& builder) {
    builder
        .method("keyEquivalent",
                [](id self, SEL) {
                    const Retained& key = s_button(self).keyEquivalent;
                    return key ? key.get() : fromQString(QString());
                })
        .method("setKeyEquivalent:",
                [](id self, SEL, id key) { s_button(self).keyEquivalent = Retained::copyOf(key); })
        .method("keyEquivalentModifierMask",
                [](id self, SEL) { return s_button(self).keyEquivalentModifierMask; })
        .method("setKeyEquivalentModifierMask:",
                [](id self, SEL, NSUInteger mask) { s_button(self).keyEquivalentModifierMask = mask; })
        .method("state", [](id self, SEL) { return s_button(self).state; })
        .method("setState:", [](id self, SEL, NSInteger state) { s_button(self).state = state; });
}

void registerButtonCell() {
    objc::ClassBuilder("NSButtonCell", "NSCell")
        .storage(s_buttonCell)
        .method("highlightsBy", [](id self, SEL) { return s_buttonCell(self).highlightsBy; })
        .method("setHighlightsBy:",
                [](id self, SEL, NSInteger mask) {
                    s_buttonCell(self).highlightsBy = mask;
                    if (id view = objc::send<id>(self, "controlView"_sel);
                        view && isKind(view, requireClass("NSButton")))
                        refreshButtonLook(view);
                })
        .registerClass();
}

} // namespace

void registerButtonClasses() {
    registerButtonCell();
    objc::ClassBuilder builder("NSButton", "NSControl");
    builder.storage(s_button)
        .classMethod("cellClass", [](id, SEL) { return reinterpret_cast<id>(requireClass("NSButtonCell")); })
        .method("initWithFrame:", &initButtonWithFrame)
        .method("acceptsFirstResponder", &acceptsFocusWhenEnabled)
        .method("focusRingMaskBounds", [](id self, SEL) { return bezelRect(self); })
        .method("drawFocusRingMask", [](id self, SEL) { NSRectFill(bezelRect(self)); });
    addButtonTitles(builder);
    addButtonLook(builder);
    addButtonImageLayout(builder);
    addButtonKeyAndState(builder);
    builder.registerClass();
    markAvailableFrom("NSButton", "setHasDestructiveAction:", 11, 0);
    markAvailableFrom("NSButton", "hasDestructiveAction", 11, 0);
    markAvailableFrom("NSButton", "setContentTintColor:", 10, 14);
    markAvailableFrom("NSButton", "contentTintColor", 10, 14);
    markAvailableFrom("NSButton", "setImageHugsTitle:", 10, 12);
    markAvailableFrom("NSButton", "imageHugsTitle", 10, 12);
}

} // namespace cocoa::appkit

namespace cocoa {

void setHostsOwnWidget(Class cls) {
    appkit::classesHostingTheirOwnWidget().push_back(cls);
}

} // namespace cocoa
