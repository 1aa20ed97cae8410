#include "platform/cocoa/appkit/drawing/FontMatching.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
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

// An installed family's own name and its styles with the weight and slant of each, as the font
// database holds them: read without opening a face. The database also lists names that Qt takes to
// another family or style (a generic family; a family named after one weight, which fontconfig gives
// a style of its own): the first face named from the database is checked against Qt's matching, and a
// family that names it otherwise is left to Qt's matching from then on.
struct FamilyStyles {
    enum class Naming { unchecked, database, qt };
    QString family;
    struct Style {
        QString name;
        int weight;
        QFont::Style slant;
    };
    std::vector<Style> styles;
    std::atomic<Naming> naming { Naming::unchecked };
};

// The family's styles; no family when the font database lacks it (an alias, a foundry's name).
std::shared_ptr<FamilyStyles> readFamilyStyles(const QString& name) {
    auto read = std::make_shared<FamilyStyles>();
    const QStringList styles = QFontDatabase::styles(name);
    if (styles.isEmpty())
        return read;
    for (const QString& family : QFontDatabase::families())
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            read->family = family;
    if (read->family.isEmpty())
        return read;
    for (const QString& style : styles) {
        const QFont face = QFontDatabase::font(read->family, style, int(kUserFontSize));
        read->styles.push_back({ style, face.weight(), face.style() });
    }
    return read;
}

// The families asked about last are kept, at most kKeptFamilies: a font's name is asked at every
// compare of two fonts.
constexpr std::size_t kKeptFamilies = 64;

struct KeptFamilies {
    std::mutex lock;
    std::map<QString, std::shared_ptr<FamilyStyles>> families;
};

KeptFamilies& keptFamilies() {
    static KeptFamilies kept;
    return kept;
}

std::shared_ptr<FamilyStyles> familyStyles(const QString& name) {
    KeptFamilies& kept = keptFamilies();
    std::lock_guard guard(kept.lock);
    auto found = kept.families.find(name);
    if (found != kept.families.end())
        return found->second;
    if (kept.families.size() >= kKeptFamilies)
        kept.families.clear();
    return kept.families.emplace(name, readFamilyStyles(name)).first->second;
}

// The face the font database names for `font`: the one style of its installed family with the
// style name it asks for, or with its weight and slant. Nullopt where Qt's own matching decides (a
// family the database lacks, several styles alike, a weight no style has).
std::optional<FontFace> databaseFaceOf(const FamilyStyles& family, const QFont& font) {
    const int stretch = font.stretch();
    if (family.family.isEmpty() || font.families().size() > 1 ||
        (stretch != QFont::AnyStretch && stretch != QFont::Unstretched))
        return std::nullopt;
    const QString& named = font.styleName();
    const auto matches = [&](const FamilyStyles::Style& style) {
        return named.isEmpty() ? style.weight == font.weight() && style.slant == font.style()
                               : style.name == named;
    };
    const auto first = std::ranges::find_if(family.styles, matches);
    if (first == family.styles.end() ||
        std::find_if(std::next(first), family.styles.end(), matches) != family.styles.end())
        return std::nullopt;
    return FontFace { family.family, first->name };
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

std::size_t keptFamilyStylesCount() {
    KeptFamilies& kept = keptFamilies();
    std::lock_guard guard(kept.lock);
    return kept.families.size();
}

FontFace faceOf(const QFont& font) {
    using Naming = FamilyStyles::Naming;
    const auto family = familyStyles(font.family());
    const std::optional<FontFace> named = databaseFaceOf(*family, font);
    if (named && family->naming == Naming::database)
        return *named;
    const QFontInfo info(font);
    FontFace matched { info.family(), info.styleName() };
    if (named && family->naming == Naming::unchecked)
        family->naming =
            named->family == matched.family && named->style == matched.style ? Naming::database : Naming::qt;
    return matched;
}

QString familyOf(const QFont& font) {
    return faceOf(font).family;
}

QString styleOf(const QFont& font) {
    return faceOf(font).style;
}

QString fontNameOf(const QFont& font) {
    const FontFace face = faceOf(font);
    return memberFontName(face.family, face.style);
}

QString memberFontName(const QString& family, const QString& style) {
    const QString name = withoutBlanks(family);
    return isRegularStyle(style) ? name : name + QLatin1Char('-') + withoutBlanks(style);
}

QString displayNameOf(const QFont& font) {
    const FontFace face = faceOf(font);
    return isRegularStyle(face.style) ? face.family : face.family + QLatin1Char(' ') + face.style;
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
