#include "platform/rendo/system/CommandLine.h"

#include "platform/rendo/core/Exceptions.h"

#include <optional>

namespace rendo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Splitter {
public:
    explicit Splitter(std::string text)
        : m_text(std::move(text)) {}

    std::vector<String> words() {
        for (m_position = 0; m_position < m_text.size(); ++m_position)
            take(m_text[m_position]);
        endWord();
        if (m_words.empty())
            fail("holds no command");
        return std::move(m_words);
    }

private:
    void take(char c) {
        if (isBlank(c))
            endWord();
        else if (c == '\'')
            append(quoted('\''));
        else if (c == '"')
            append(quoted('"'));
        else if (c == '\\')
            append(std::string(1, next("ends with a backslash")));
        else
            append(std::string(1, c));
    }

    // The text up to the closing quote; inside double quotes \" and \\ are escapes.
    std::string quoted(char quote) {
        std::string text;
        for (;;) {
            char c = next("has an unclosed quote");
            if (c == quote)
                return text;
            if (quote == '"' && c == '\\' && m_position + 1 < m_text.size() &&
                (m_text[m_position + 1] == '"' || m_text[m_position + 1] == '\\'))
                c = m_text[++m_position];
            text += c;
        }
    }

    char next(const char* failure) {
        if (++m_position >= m_text.size())
            fail(failure);
        return m_text[m_position];
    }

    void append(const std::string& text) {
        if (!m_word)
            m_word.emplace();
        *m_word += text;
    }

    void endWord() {
        if (m_word)
            m_words.emplace_back(std::move(*m_word));
        m_word.reset();
    }

    [[noreturn]] void fail(const char* reason) const {
        throw InvalidArgumentException("The command line \"" + m_text + "\" " + reason + ".");
    }

    std::string m_text;
    std::size_t m_position { 0 };
    // The word being read; empty quotes start one, so "" is an argument of its own.
    std::optional<std::string> m_word;
    std::vector<String> m_words;
};

} // namespace

std::vector<String> splitCommandLine(const String& commandLine) {
    return Splitter(commandLine.str()).words();
}

} // namespace rendo
