#include "platform/cocoa/foundation/detail/Describe.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace cocoa::detail {

namespace {

QString padding(int indent) {
    return QString(indent * 4, u' ');
}

bool isPlainWord(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$');
    });
}

QString quoted(const QString& text) {
    QString result = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            result += u'\\';
        result += c == u'\n' ? QStringLiteral("\\n") : QString(c);
    }
    return result + u'"';
}

// Lines "<pad>    entry<separator>" between the brackets, as Foundation prints collections.
QString bracketed(QChar open, const QStringList& entries, const QString& separator, QChar close, int indent) {
    QString text = QString(open) + u'\n';
    for (qsizetype i = 0; i < entries.size(); ++i)
        text += padding(indent + 1) + entries[i] + (i + 1 < entries.size() ? separator : QString()) + u'\n';
    return text + padding(indent) + close;
}

} // namespace

QString descriptionText(id object) {
    if (!object)
        return QStringLiteral("(null)");
    id description = objc::send<id>(object, "description"_sel);
    return isNSString(description) ? toQString(description) : QStringLiteral("(null)");
}

QString describeElement(id object, int indent) {
    if (isKind(object, arrayClass()))
        return describeArray(object, indent);
    if (isKind(object, dictionaryClass()))
        return describeDictionary(object, indent);
    if (isNSString(object)) {
        QString text = toQString(object);
        return isPlainWord(text) ? text : quoted(text);
    }
    return descriptionText(object);
}

QString describeArray(id array, int indent) {
    QStringList entries;
    auto count = objc::send<NSUInteger>(array, "count"_sel);
    for (NSUInteger i = 0; i < count; ++i)
        entries.append(describeElement(objc::send<id>(array, "objectAtIndex:"_sel, i), indent + 1));
    return bracketed(u'(', entries, QStringLiteral(","), u')', indent);
}

// Entries are sorted by key when every key is a string; otherwise they keep the dictionary's order.
QString describeDictionary(id dictionary, int indent) {
    id keys = objc::send<id>(dictionary, "allKeys"_sel);
    auto count = objc::send<NSUInteger>(keys, "count"_sel);
    std::vector<std::pair<id, QString>> described;
    bool allStrings = true;
    for (NSUInteger i = 0; i < count; ++i) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
        allStrings = allStrings && isNSString(key);
        described.emplace_back(key, describeElement(key, indent + 1));
    }
    if (allStrings)
        std::stable_sort(described.begin(), described.end(), [](const auto& a, const auto& b) {
            return toQString(a.first) < toQString(b.first);
        });
    QStringList entries;
    for (const auto& [key, text] : described)
        entries.append(text + QStringLiteral(" = ") +
                       describeElement(objc::send<id>(dictionary, "objectForKey:"_sel, key), indent + 1) +
                       u';');
    return bracketed(u'{', entries, QString(), u'}', indent);
}

} // namespace cocoa::detail
