#include "platform/rendo/ui/controls/Label.h"

#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/drawing/TextObjects.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/detail/TextBlock.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <functional>

namespace rendo {

namespace {

constexpr double kSystemFontSize = 13;
constexpr double kSmallSystemFontSize = 11;

// RDOLabelView is a label's view, a text field; its cell (RDOLabelCell) holds the native text and
// hands each new value to the label that shows it. Both answer stringValue with the text shown: the
// native text, else the label's own. Both take a colour object with setTextColor:, which the label's
// text draws in, resolved as it paints, until the framework's TextColor is set; textColor answers the
// colour object the text draws in (the native text's first, nil for a framework colour), so a named
// colour keeps its name and the role it plays.
struct LabelCellIvars {
    cocoa::Retained value;
    cocoa::Retained color;
    std::function<void(id)> show;
    std::function<id()> ownText;
    std::function<void()> colorChanged;
};

objc::Ivars<LabelCellIvars> s_cell;

id cellOf(id view) {
    return objc::send<id>(view, "cell"_sel);
}

void setAttributedStringValue(id self, SEL, id value) {
    LabelCellIvars& data = s_cell(self);
    data.value = cocoa::Retained::copyOf(value);
    if (data.show)
        data.show(data.value.get());
}

// The first run's attribute of that name; nil when there is none.
id firstAttribute(id text, const char* name) {
    if (!text)
        return nil;
    const auto& runs = cocoa::drawing::attributedTextOf(text).runs;
    if (runs.empty())
        return nil;
    return objc::send<id>(runs.front().attributes.get(), "objectForKey:"_sel, cocoa::makeNSString(name));
}

id textColor(id self, SEL) {
    const LabelCellIvars& data = s_cell(self);
    if (id native = firstAttribute(data.value.get(), "NSColor"))
        return native;
    return data.color.get();
}

void setTextColor(id self, SEL, id color) {
    LabelCellIvars& data = s_cell(self);
    if (color == data.color.get() || (color && objc::send<BOOL>(color, "isEqual:"_sel, data.color.get())))
        return;
    data.color = cocoa::Retained(color);
    if (data.colorChanged)
        data.colorChanged();
}

id stringValue(id self, SEL) {
    const LabelCellIvars& data = s_cell(self);
    if (id value = data.value.get())
        return objc::send<id>(value, "string"_sel);
    return data.ownText ? data.ownText() : cocoa::makeNSString("");
}

void registerLabelClasses() {
    objc::ClassBuilder("RDOLabelCell", "NSCell")
        .storage(s_cell)
        .method("attributedStringValue", [](id self, SEL) { return s_cell(self).value.get(); })
        .method("setAttributedStringValue:", &setAttributedStringValue)
        .method("stringValue", &stringValue)
        .method("textColor", &textColor)
        .method("setTextColor:", &setTextColor)
        .registerClass();
    objc::ClassBuilder("RDOLabelView", "RDOTextField")
        .classMethod("cellClass", [](id, SEL) { return reinterpret_cast<id>(objc_getClass("RDOLabelCell")); })
        .method("stringValue", [](id self, SEL) { return objc::send<id>(cellOf(self), "stringValue"_sel); })
        .method("textColor", [](id self, SEL) { return objc::send<id>(cellOf(self), "textColor"_sel); })
        .method("setTextColor:",
                [](id self, SEL, id color) { objc::send<void>(cellOf(self), "setTextColor:"_sel, color); })
        .registerClass();
}

objc::ClassLoader s_labelLoader { objc::LoadOrder::Late, &registerLabelClasses };

// A font's name ("DejaVuSans-Bold") chooses exactly that face; any other name is taken as a family.
QFont namedFont(const String& name) {
    const QString family = detail::toQString(name);
    if (auto face = cocoa::drawing::fontNamed(family))
        return *face;
    QFont font = QApplication::font();
    font.setFamily(family);
    return font;
}

std::uint64_t s_elisions = 0;

// The label's QLabel. The colours its text field holds as objects (the native text's colour, the
// background) are resolved as it paints, in its view's appearance, so semantic colours follow an
// appearance change.
class LabelWidget final : public QLabel {
public:
    // A line of text wider than the label ends in an ellipsis, and the view's tool tip shows it whole
    // while the view has no tool tip of its own: cut off at the frame's edges, a name was unreadable.
    // Decided once the label shows: a label is set up (text, then font and wrapping) before, and
    // eliding its text at each step measured it in fonts it is never drawn in.
    void showWholeTextAsTip() {
        if (!isVisible())
            return;
        // None until the widget is hosted; nil once the view is gone.
        id view = parentWidget() ? cocoa::appkit::viewOfWidget(parentWidget()) : nil;
        const QString tip = shownText() == text() ? QString() : text();
        if (!view || tip == m_tip)
            return;
        const QString own = cocoa::toQString(objc::send<id>(view, "toolTip"_sel));
        if (own.isEmpty() || own == m_tip)
            objc::send<void>(view, "setToolTip:"_sel, cocoa::fromQStringOrNil(tip));
        m_tip = tip;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showWholeTextAsTip();
    }

    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        showWholeTextAsTip();
    }

    void paintEvent(QPaintEvent* event) override {
        // nil once the view is gone and its widget waits for deletion.
        if (id view = cocoa::appkit::viewOfWidget(parentWidget()))
            paintFieldColors(view);
        const QString shown = shownText();
        if (shown == text()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }

private:
    // Elided once for each text, font and width: it is asked at the label's showing, at each resize
    // and at each paint, and each eliding shapes the whole text.
    QString shownText() const {
        if (wordWrap() || text().contains(QLatin1Char('\n')))
            return text();
        const int width = contentsRect().width();
        if (m_elided.width != width || m_elided.text != text() || m_elided.font != font()) {
            m_elided = { text(), font(), width, fontMetrics().elidedText(text(), Qt::ElideRight, width) };
            ++s_elisions;
        }
        return m_elided.shown;
    }

    void paintFieldColors(id view) {
        QPainter painter(this);
        const cocoa::DrawingScope scope(painter, view, true);
        if (objc::send<BOOL>(view, "drawsBackground"_sel))
            painter.fillRect(rect(), cocoa::toQColor(objc::send<id>(view, "backgroundColor"_sel)));
        const QColor text = cocoa::toQColor(objc::send<id>(view, "textColor"_sel));
        // Set only when it changed: the palette change paints once more, with the same colour.
        if (text.isValid() && text != palette().color(QPalette::WindowText)) {
            QPalette shown = palette();
            shown.setColor(QPalette::WindowText, text);
            setPalette(shown);
        }
    }

    struct Elided {
        QString text;
        QFont font;
        int width { -1 };
        QString shown;
    };
    mutable Elided m_elided;
    QString m_tip; // the tool tip this label gave its view
};

} // namespace

Label::Label()
    : HostedControl("RDOLabelView") {
    hostWhenMade([this] { return makeLabel(); });
    LabelCellIvars& cell = s_cell(cellOf(objc::toId(Handle())));
    cell.show = [this](id text) { showAttributedText(text); };
    cell.ownText = [this] { return cocoa::fromQString(m_native ? QString() : detail::toQString(m_text)); };
    cell.colorChanged = [this] {
        if (QLabel* shown = madeLabel()) {
            applyTextColor(*shown);
            shown->update();
        }
    };
}

Label::~Label() {
    LabelCellIvars& cell = s_cell(cellOf(objc::toId(Handle())));
    cell.show = nullptr;
    cell.ownText = nullptr;
    cell.colorChanged = nullptr;
}

QLabel* Label::makeLabel() const {
    auto* shown = new LabelWidget;
    shown->setTextFormat(Qt::PlainText);
    applyAll(*shown);
    shown->setWordWrap(m_multiline);
    applySelectable(*shown);
    shown->setAutoFillBackground(!m_transparent);
    return shown;
}

void Label::showAttributedText(id) {
    m_native = true;
    if (QLabel* shown = madeLabel())
        applyAll(*shown);
}

// The cell's value shows with its font and alignment over the label's own; nil shows no text. Its
// colour is taken as the widget paints.
void Label::applyNativeText(QLabel& shown) const {
    id text = s_cell(cellOf(objc::toId(Handle()))).value.get();
    shown.setText(text ? cocoa::drawing::attributedTextOf(text).text : QString());
    if (id font = firstAttribute(text, "NSFont"); cocoa::drawing::isFont(font)) {
        QFont shownFont = cocoa::drawing::qFontOf(font);
        shownFont.setPixelSize(qRound(cocoa::drawing::pointSizeOf(font)));
        shown.setFont(shownFont);
    }
    const NSTextAlignment alignment =
        cocoa::drawing::paragraphDataOf(firstAttribute(text, "NSParagraphStyle")).alignment;
    shown.setAlignment(cocoa::toQtAlignment(alignment) | (m_multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::applyAll(QLabel& shown) const {
    shown.setText(detail::toQString(m_text));
    applyFont(shown);
    applyTextColor(shown);
    applyAlignment(shown);
    if (m_native)
        applyNativeText(shown);
    static_cast<LabelWidget&>(shown).showWholeTextAsTip();
}

// Setting a property of the text ends native text: the label shows its own Text and properties.
void Label::textPropertyChanged(void (Label::*apply)(QLabel&) const) {
    QLabel* shown = madeLabel();
    if (m_native) {
        m_native = false;
        s_cell(cellOf(objc::toId(Handle()))).value = {};
        if (shown)
            applyAll(*shown);
    } else if (shown) {
        (this->*apply)(*shown);
        static_cast<LabelWidget*>(shown)->showWholeTextAsTip();
    }
}

QLabel* Label::madeLabel() const {
    return static_cast<QLabel*>(hostedWidget());
}

String Label::Text() const {
    return m_text;
}

void Label::setText(const String& text) {
    m_text = text;
    textPropertyChanged(&Label::applyText);
}

void Label::setTextColor(Color color) {
    m_textColor = color;
    s_cell(cellOf(objc::toId(Handle()))).color = {};
    textPropertyChanged(&Label::applyTextColor);
}

void Label::setFontName(const String& name) {
    m_fontName = name;
    textPropertyChanged(&Label::applyFont);
}

void Label::setFontSize(double size) {
    if (size < 0)
        throw InvalidArgumentException("A font size cannot be negative.");
    m_fontSize = size;
    textPropertyChanged(&Label::applyFont);
}

void Label::setBold(bool bold) {
    m_bold = bold;
    textPropertyChanged(&Label::applyFont);
}

void Label::setItalic(bool italic) {
    m_italic = italic;
    textPropertyChanged(&Label::applyFont);
}

void Label::setUnderline(bool underline) {
    m_underline = underline;
    textPropertyChanged(&Label::applyFont);
}

void Label::setTextAlignment(TextAlignments alignment) {
    m_alignment = alignment;
    textPropertyChanged(&Label::applyAlignment);
}

void Label::setMultiline(bool multiline) {
    m_multiline = multiline;
    if (QLabel* shown = madeLabel()) {
        shown->setWordWrap(multiline);
        applyAlignment(*shown);
        static_cast<LabelWidget*>(shown)->showWholeTextAsTip();
    }
}

void Label::setSelectable(bool selectable) {
    m_selectable = selectable;
    if (QLabel* shown = madeLabel())
        applySelectable(*shown);
}

void Label::setTransparent(bool transparent) {
    m_transparent = transparent;
    if (QLabel* shown = madeLabel())
        shown->setAutoFillBackground(!transparent);
}

void Label::applyText(QLabel& shown) const {
    shown.setText(detail::toQString(m_text));
}

QFont Label::textFont() const {
    const bool small = m_fontName == "SmallSystem";
    QFont font = small || m_fontName == "System" ? cocoa::drawing::systemFont(NSFontWeightRegular)
                                                 : namedFont(m_fontName);
    // The framework's points are Qt's device-independent pixels.
    font.setPixelSize(qRound(m_fontSize > 0 ? m_fontSize : small ? kSmallSystemFontSize : kSystemFontSize));
    // Unless Bold or Italic is set, the face keeps the weight and slant its name chose.
    if (m_bold)
        font.setBold(true);
    if (m_italic)
        font.setItalic(true);
    font.setUnderline(m_underline);
    return font;
}

void Label::applyFont(QLabel& shown) const {
    shown.setFont(textFont());
}

// Laid out for the screen in the QLabel's own font, so measuring loads no font the label does not
// draw with.
double Label::TextWidth(const String& text) const {
    return detail::TextBlock(detail::toQString(text), textFont(), nullptr, 0, false).width();
}

std::uint64_t Label::elisionCount() {
    return s_elisions;
}

double Label::LineHeight() const {
    return QFontMetricsF(textFont()).lineSpacing();
}

double Label::TextHeight(const String& text, double wrapWidth) const {
    return detail::TextBlock(detail::toQString(text), textFont(), nullptr, wrapWidth, false).height();
}

// Only the colour set is the label's own; every other role, and the text colour until one is set,
// comes from the window or view the label is in.
void Label::applyTextColor(QLabel& shown) const {
    QPalette palette;
    if (m_textColor)
        palette.setColor(QPalette::WindowText, detail::toQColor(*m_textColor));
    shown.setPalette(palette);
}

// A single line sits in the middle of the label's height, several lines start at its top.
void Label::applyAlignment(QLabel& shown) const {
    shown.setAlignment(detail::horizontalAlignment(m_alignment) |
                       (m_multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::applySelectable(QLabel& shown) const {
    shown.setTextInteractionFlags(m_selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                               : Qt::NoTextInteraction);
}

} // namespace rendo
