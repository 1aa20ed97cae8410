#include "platform/cocoa/appkit/drawing/FontMatching.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

// Exported by QtGui: the resolution a text document without a device lays out at.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace cocoa::drawing {

namespace {

// AppKit's named weights and the CSS weights Qt uses for them; weights between interpolate.
constexpr std::array<std::pair<CGFloat, int>, 9> kWeights { {
    { NSFontWeightUltraLight, 100 },
    { NSFontWeightThin, 200 },
    { NSFontWeightLight, 300 },
    { NSFontWeightRegular, 400 },
    { NSFontWeightMedium, 500 },
    { NSFontWeightSemibold, 600 },
    { NSFontWeightBold, 700 },
    { NSFontWeightHeavy, 800 },
    { NSFontWeightBlack, 900 },
} };

constexpr TextStyle kTextStyles[] = {
    { "NSFontTextStyleLargeTitle", 26, NSFontWeightRegular },
    { "NSFontTextStyleTitle1", 22, NSFontWeightRegular },
    { "NSFontTextStyleTitle2", 17, NSFontWeightRegular },
    { "NSFontTextStyleTitle3", 15, NSFontWeightRegular },
    { "NSFontTextStyleHeadline", 13, NSFontWeightBold },
    { "NSFontTextStyleSubheadline", 11, NSFontWeightRegular },
    { "NSFontTextStyleBody", 13, NSFontWeightRegular },
    { "NSFontTextStyleCallout", 12, NSFontWeightRegular },
    { "NSFontTextStyleFootnote", 10, NSFontWeightRegular },
    { "NSFontTextStyleCaption1", 10, NSFontWeightRegular },
    { "NSFontTextStyleCaption2", 10, NSFontWeightMedium },
};

bool isRegularStyle(const QString& style) {
    static const QStringList regular { "Regular", "Book", "Normal", "Roman", "Plain", "" };
    return regular.contains(style, Qt::CaseInsensitive);
}

QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

// A device of 72 dots per inch, for measuring: one point, one pixel.
const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

std::optional<QFont> styleOfFamily(const QString& family, const QString& styleKey) {
    for (const QString& style : QFontDatabase::styles(family))
        if (withoutBlanks(style).compare(styleKey, Qt::CaseInsensitive) == 0)
            return QFontDatabase::font(family, style, int(kUserFontSize));
    return std::nullopt;
}

std::optional<QFont> matchFontName(const QString& name) {
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return QFont(family);
    for (const QString& family : families) {
        const QString key = withoutBlanks(family);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return QFont(family);
        if (name.size() > key.size() + 1 && name.startsWith(key + QLatin1Char('-'), Qt::CaseInsensitive))
            if (auto font = styleOfFamily(family, name.mid(key.size() + 1)))
                return font;
    }
    return std::nullopt;
}

} // namespace

QString installedFamilyOr(const QString& preferred) {
    if (QFontDatabase::families().contains(preferred, Qt::CaseInsensitive))
        return preferred;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString systemFamily() {
    static const QString family = installedFamilyOr(QString::fromLatin1(kSystemFamily));
    return family;
}

QFont systemFont(CGFloat weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamily(systemFamily());
    font.setWeight(QFont::Weight(qtWeightFor(weight)));
    return font;
}

QFont monospacedSystemFont(CGFloat weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setWeight(QFont::Weight(qtWeightFor(weight)));
    return font;
}

CGFloat systemWeightAt(CGFloat weight, CGFloat points) {
    return points < kSystemDisplaySize ? std::max(weight, NSFontWeightThin) : weight;
}

void useSystemFamilyForApplication() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Inter first, the desktop's family behind it where Inter is missing. The font database is left
    // unread here: an application that ends before drawing text never loads it.
    QFont font = QGuiApplication::font();
    font.setFamilies({ QString::fromLatin1(kSystemFamily), font.family() });
    QGuiApplication::setFont(font);
}

void settleSystemFamilyForApplication() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Only the family of the two that is installed: a font listing a second family has Qt sort every
    // installed font for it when it first loads the font, a tenth of what reading the database costs.
    QFont font = QGuiApplication::font();
    const QStringList families = font.families();
    if (families.size() != 2 || families.constFirst() != QLatin1StringView(kSystemFamily))
        return;
    font.setFamily(systemFamily());
    QGuiApplication::setFont(font);
}

int qtWeightFor(CGFloat weight) {
    if (weight <= kWeights.front().first)
        return kWeights.front().second;
    for (std::size_t i = 1; i < kWeights.size(); ++i)
        if (weight <= kWeights[i].first) {
            const auto [w0, q0] = kWeights[i - 1];
            const auto [w1, q1] = kWeights[i];
            return int(q0 + (q1 - q0) * (weight - w0) / (w1 - w0) + 0.5);
        }
    return kWeights.back().second;
}

CGFloat appKitWeightFor(int qtWeight) {
    if (qtWeight <= kWeights.front().second)
        return kWeights.front().first;
    for (std::size_t i = 1; i < kWeights.size(); ++i)
        if (qtWeight <= kWeights[i].second) {
            const auto [w0, q0] = kWeights[i - 1];
            const auto [w1, q1] = kWeights[i];
            return w0 + (w1 - w0) * (qtWeight - q0) / double(q1 - q0);
        }
    return kWeights.back().first;
}

int managerWeightFor(int qtWeight) {
    // 100 -> 1, 400 -> 5, 700 -> 9, 900 -> 12: four steps a hundred below regular, about 1.3 above.
    if (qtWeight <= 400)
        return std::clamp(1 + (qtWeight - 100) * 4 / 300, 0, 5);
    return std::clamp(5 + (qtWeight - 400) * 4 / 300, 5, 15);
}

int qtWeightForManagerWeight(NSInteger weight) {
    const int w = int(std::clamp<NSInteger>(weight, 0, 15));
    return w <= 5 ? std::max(100, 100 + (w - 1) * 75) : std::min(1000, 400 + (w - 5) * 75);
}

QString familyOf(const QFont& font) {
    return QFontInfo(font).family();
}

QString styleOf(const QFont& font) {
    return QFontInfo(font).styleName();
}

QString fontNameOf(const QFont& font) {
    return memberFontName(familyOf(font), styleOf(font));
}

QString memberFontName(const QString& family, const QString& style) {
    const QString name = withoutBlanks(family);
    return isRegularStyle(style) ? name : name + QLatin1Char('-') + withoutBlanks(style);
}

QString displayNameOf(const QFont& font) {
    const QString style = styleOf(font);
    return isRegularStyle(style) ? familyOf(font) : familyOf(font) + QLatin1Char(' ') + style;
}

std::optional<QFont> fontNamed(const QString& name) {
    static std::mutex lock;
    static std::map<QString, std::optional<QFont>> cache;
    std::lock_guard guard(lock);
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.emplace(name, matchFontName(name)).first;
    return found->second;
}

QFont fontForDevice(const QFont& font, CGFloat points, const QPaintDevice* device) {
    const QPaintDevice* target = device ? device : &measuringDevice();
    QFont sized = font;
    sized.setPointSizeF(std::max(0.01, points) * 72.0 / target->logicalDpiY());
    // Unhinted advances scale with the drawing, so text measures the same at every scale.
    sized.setHintingPreference(QFont::PreferNoHinting);
    return sized;
}

QFontMetricsF metricsOf(const QFont& font, CGFloat points) {
    return QFontMetricsF(fontForDevice(font, points, nullptr), &measuringDevice());
}

// Qt's own resolution for text laid out without a device, which is how a text edit lays out.
qreal documentDotsPerInch() {
    return qt_defaultDpiY();
}

qreal documentPointSize(CGFloat points) {
    return points * 72.0 / documentDotsPerInch();
}

CGFloat pointsOfDocumentSize(qreal pointSize) {
    return pointSize * documentDotsPerInch() / 72.0;
}

std::span<const TextStyle> textStyles() {
    return kTextStyles;
}

const TextStyle* findTextStyle(std::string_view name) {
    for (const TextStyle& style : kTextStyles)
        if (name == style.name)
            return &style;
    return nullptr;
}

} // namespace cocoa::drawing
