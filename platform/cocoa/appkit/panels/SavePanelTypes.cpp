#include "platform/cocoa/appkit/panels/SavePanelTypes.h"

#include "platform/cocoa/coreservices/TypeIdentifiers.h"

#include <algorithm>

namespace cocoa::appkit {

namespace {

bool sameExtension(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y)); });
}

bool endsInOneOf(const std::string& name, const std::vector<std::string>& extensions) {
    const std::string extension = extensionOfName(name);
    return !extension.empty() && std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) {
        return sameExtension(e, extension);
    });
}

std::string withPreferredExtension(const std::string& stem, const FilePanelState& state) {
    return state.preferredExtensions.empty() ? stem : stem + "." + state.preferredExtensions.front();
}

} // namespace

void setAllowedTypes(FilePanelState& state, const std::vector<std::string>& entries) {
    state.extensions.clear();
    state.preferredExtensions.clear();
    state.allowedIdentifiers.clear();
    for (const std::string& entry : entries) {
        const QString text = QString::fromStdString(entry);
        const bool identifier = uti::isDeclared(text) || uti::isDynamic(text);
        QStringList extensions = identifier ? uti::extensionsOf(text) : QStringList { text };
        QString preferred = identifier ? uti::preferredExtension(text) : text;
        if (preferred.isEmpty() && !extensions.isEmpty())
            preferred = extensions.front();
        for (const QString& extension : extensions)
            state.extensions.push_back(extension.toStdString());
        if (!preferred.isEmpty())
            state.preferredExtensions.push_back(preferred.toStdString());
        state.allowedIdentifiers.push_back(identifier ? entry : uti::typeForExtension(text).toStdString());
    }
}

std::string extensionOfName(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

std::string nameForAllowedTypes(const std::string& name, const FilePanelState& state) {
    if (state.extensions.empty() || endsInOneOf(name, state.extensions))
        return name;
    if (state.allowsOtherFileTypes && !extensionOfName(name).empty())
        return name;
    return withPreferredExtension(name, state);
}

std::string nameForChangedTypes(const std::string& name, const std::vector<std::string>& oldExtensions,
                                const FilePanelState& state) {
    if (name.empty() || endsInOneOf(name, state.extensions))
        return name;
    if (endsInOneOf(name, oldExtensions))
        return withPreferredExtension(name.substr(0, name.rfind('.')), state);
    return withPreferredExtension(name, state);
}

} // namespace cocoa::appkit
