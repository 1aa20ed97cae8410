// NSLocale over QLocale: identifiers, codes and display names. Names are given in the locale's own
// language when it is the language named, else in English (Qt carries no other translations of
// language and region names).

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/Languages.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QLocale>
#include <QRegularExpression>

namespace cocoa::detail {

namespace {

struct LocaleStorage {
    QString identifier;
    QLocale locale;
};

objc::Ivars<LocaleStorage> s_locale;

bool isCLocale(const QLocale& locale) {
    return locale.language() == QLocale::C;
}

// An identifier's parts: language, and the region when it names one ("de_CH", "pt-BR", "es-419").
struct IdentifierParts {
    QString language;
    QString region;
};

IdentifierParts partsOf(const QString& identifier) {
    QStringList parts = identifier.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    IdentifierParts result { parts.value(0).toLower(), {} };
    for (qsizetype i = 1; i < parts.size(); ++i)
        if ((parts[i].size() == 2 && parts[i].isUpper()) || (parts[i].size() == 3 && parts[i].toInt() > 0))
            result.region = parts[i];
    return result;
}

QString languageName(const QLocale& in, QLocale::Language language) {
    return in.language() == language ? QLocale(language).nativeLanguageName()
                                     : QLocale::languageToString(language);
}

// The region's name in the locale's language where Qt has that locale, else in English.
QString regionName(const QLocale& in, QLocale::Territory territory) {
    QLocale native(in.language(), territory);
    bool hasNative = in.language() != QLocale::English && native.language() == in.language() &&
                     native.territory() == territory;
    return hasNative ? native.nativeTerritoryName() : QLocale::territoryToString(territory);
}

id displayNameForKey(id self, SEL, id key, id value) {
    if (!isNSString(key) || !isNSString(value))
        return nil;
    const QLocale& in = s_locale(self).locale;
    std::string name = toStdString(key);
    if (name == "kCFLocaleCountryCodeKey") {
        QLocale::Territory territory = QLocale::codeToTerritory(toQString(value));
        return territory == QLocale::AnyTerritory ? nil : fromQString(regionName(in, territory));
    }
    if (name != "kCFLocaleIdentifierKey" && name != "kCFLocaleLanguageCodeKey")
        return nil;
    IdentifierParts parts = partsOf(toQString(value));
    QLocale::Language language = QLocale::codeToLanguage(parts.language);
    QLocale::Territory territory = QLocale::codeToTerritory(parts.region);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return nil;
    if (name == "kCFLocaleLanguageCodeKey" || territory == QLocale::AnyTerritory)
        return fromQString(languageName(in, language));
    return fromQString(languageName(in, language) + QStringLiteral(" (") + regionName(in, territory) + u')');
}

id initWithIdentifier(id self, SEL cmd, id identifier) {
    requireArgument(identifier, self, cmd);
    LocaleStorage& storage = s_locale(self);
    storage.identifier = toQString(identifier);
    storage.locale = QLocale(storage.identifier);
    return self;
}

id currentLocale(id cls, SEL) {
    return newAutoreleased(cls, "initWithLocaleIdentifier:", fromQString(currentLocaleIdentifier()));
}

id languageCode(id self, SEL) {
    const QLocale& locale = s_locale(self).locale;
    return fromQString(isCLocale(locale) ? QStringLiteral("en") : QLocale::languageToCode(locale.language()));
}

id countryCode(id self, SEL) {
    QString region = partsOf(s_locale(self).identifier).region;
    return region.isEmpty() ? nil : fromQString(region);
}

} // namespace

QStringList preferredLanguages() {
    QStringList languages;
    for (QString language : QLocale::system().uiLanguages()) {
        language.replace(u'_', u'-');
        if (language == u"C" || language.startsWith(u"C-"))
            language = QStringLiteral("en-US");
        if (!languages.contains(language))
            languages.append(language);
    }
    return languages.isEmpty() ? QStringList { QStringLiteral("en-US") } : languages;
}

QString currentLocaleIdentifier() {
    QLocale system = QLocale::system();
    return isCLocale(system) ? QStringLiteral("en_US_POSIX") : system.name();
}

void registerLocaleClass() {
    objc::ClassBuilder("NSLocale", "NSObject")
        .storage(s_locale)
        .conforms("NSCopying")
        .classMethod("currentLocale", &currentLocale)
        .classMethod("autoupdatingCurrentLocale", &currentLocale)
        .classMethod(
            "systemLocale",
            [](id cls, SEL) { return newAutoreleased(cls, "initWithLocaleIdentifier:", makeNSString("")); })
        .classMethod("localeWithLocaleIdentifier:",
                     [](id cls, SEL, id identifier) {
                         return newAutoreleased(cls, "initWithLocaleIdentifier:", identifier);
                     })
        .classMethod("preferredLanguages",
                     [](id, SEL) {
                         std::vector<id> items;
                         for (const QString& language : preferredLanguages())
                             items.push_back(fromQString(language));
                         return makeNSArray(items);
                     })
        .method("initWithLocaleIdentifier:", &initWithIdentifier)
        .method("localeIdentifier", [](id self, SEL) { return fromQString(s_locale(self).identifier); })
        .method("languageCode", &languageCode)
        .method("countryCode", &countryCode)
        .method("displayNameForKey:value:", &displayNameForKey)
        .method("decimalSeparator",
                [](id self, SEL) { return fromQString(s_locale(self).locale.decimalPoint()); })
        .method("usesMetricSystem",
                [](id self, SEL) {
                    return BOOL(s_locale(self).locale.measurementSystem() == QLocale::MetricSystem);
                })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::detail
