#include "platform/cocoa/foundation/system/StringsTable.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/PropertyList.h"

#include <QStringDecoder>

namespace cocoa {

namespace {

// Reads the text form; every method that fails sets m_error and answers false.
class StringsParser {
public:
    explicit StringsParser(QString text)
        : m_text(std::move(text)) {}

    StringsTable parse() {
        StringsTable table;
        while (skipBlanksAndComments() && m_at < m_text.size()) {
            QString key;
            QString value;
            if (!readToken(key) || !readValue(key, value))
                break;
            table.entries.insert(key, value);
        }
        if (!m_error.isEmpty())
            table.error = QStringLiteral("line %1: %2").arg(line()).arg(m_error);
        return table;
    }

private:
    bool failWith(const QString& error) {
        m_error = error;
        return false;
    }

    int line() const { return static_cast<int>(m_text.left(m_at).count(u'\n')) + 1; }

    bool skipBlanksAndComments() {
        while (m_at < m_text.size()) {
            if (m_text[m_at].isSpace()) {
                ++m_at;
            } else if (m_text.mid(m_at, 2) == u"//") {
                qsizetype end = m_text.indexOf(u'\n', m_at);
                m_at = end < 0 ? m_text.size() : end;
            } else if (m_text.mid(m_at, 2) == u"/*") {
                qsizetype end = m_text.indexOf(QStringLiteral("*/"), m_at + 2);
                if (end < 0)
                    return failWith(QStringLiteral("unterminated comment"));
                m_at = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // `= value ;` or just `;` after the key.
    bool readValue(const QString& key, QString& value) {
        if (!skipBlanksAndComments())
            return false;
        if (m_at < m_text.size() && m_text[m_at] == u';') {
            ++m_at;
            value = key;
            return true;
        }
        if (m_at >= m_text.size() || m_text[m_at] != u'=')
            return failWith(QStringLiteral("expected \"=\" after \"%1\"").arg(key));
        ++m_at;
        if (!skipBlanksAndComments() || !readToken(value) || !skipBlanksAndComments())
            return false;
        if (m_at >= m_text.size() || m_text[m_at] != u';')
            return failWith(QStringLiteral("expected \";\" after the value of \"%1\"").arg(key));
        ++m_at;
        return true;
    }

    bool readToken(QString& token) {
        if (m_at < m_text.size() && m_text[m_at] == u'"')
            return readQuoted(token);
        static const QString extra = QStringLiteral("_.:/$-");
        qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || extra.contains(m_text[m_at])))
            ++m_at;
        if (m_at == start)
            return failWith(QStringLiteral("expected a string"));
        token = m_text.mid(start, m_at - start);
        return true;
    }

    bool readQuoted(QString& token) {
        ++m_at;
        while (m_at < m_text.size() && m_text[m_at] != u'"') {
            QChar c = m_text[m_at++];
            if (c != u'\\') {
                token += c;
            } else if (!readEscape(token)) {
                return false;
            }
        }
        if (m_at >= m_text.size())
            return failWith(QStringLiteral("unterminated string"));
        ++m_at;
        return true;
    }

    bool readEscape(QString& token) {
        if (m_at >= m_text.size())
            return failWith(QStringLiteral("unterminated string"));
        QChar c = m_text[m_at++];
        switch (c.unicode()) {
        case 'n':
            token += u'\n';
            return true;
        case 't':
            token += u'\t';
            return true;
        case 'r':
            token += u'\r';
            return true;
        case 'U':
        case 'u':
            return readNumber(token, 4, 16);
        default:
            if (c >= u'0' && c <= u'7') {
                --m_at;
                return readNumber(token, 3, 8);
            }
            token += c; // \" \\ \' and any other character stand for themselves
            return true;
        }
    }

    bool readNumber(QString& token, int digits, int base) {
        bool ok = false;
        uint code = m_at + digits <= m_text.size() ? m_text.mid(m_at, digits).toUInt(&ok, base) : 0;
        if (!ok)
            return failWith(QStringLiteral("bad escape in a string"));
        m_at += digits;
        token += QChar(static_cast<char16_t>(code));
        return true;
    }

    QString m_text;
    qsizetype m_at = 0;
    QString m_error;
};

std::optional<QString> decode(const QByteArray& bytes) {
    auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

StringsTable fromPropertyList(const QByteArray& bytes) {
    std::string why;
    auto parsed = parsePlist(bytes, why);
    id dictionary =
        parsed ? cocoa::detail::objectFromNode(parsed->root.get(), NSPropertyListImmutable, why) : nil;
    if (!dictionary || !isKind(dictionary, cocoa::detail::dictionaryClass()))
        return { {},
                 dictionary ? QStringLiteral("the property list holds no dictionary")
                            : QString::fromStdString(why) };
    StringsTable table;
    id keys = objc::send<id>(dictionary, "allKeys"_sel);
    auto count = objc::send<NSUInteger>(keys, "count"_sel);
    for (NSUInteger i = 0; i < count; ++i) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
        id value = objc::send<id>(dictionary, "objectForKey:"_sel, key);
        if (isNSString(key) && isNSString(value))
            table.entries.insert(toQString(key), toQString(value));
    }
    return table;
}

} // namespace

StringsTable readStringsTable(const QByteArray& bytes) {
    if (bytes.startsWith("bplist") || bytes.trimmed().startsWith("<?xml"))
        return fromPropertyList(bytes);
    auto text = decode(bytes);
    if (!text)
        return { {}, QStringLiteral("the text is neither UTF-8 nor UTF-16") };
    return StringsParser(*text).parse();
}

} // namespace cocoa
