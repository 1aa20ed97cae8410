#pragma once

// A document type the application opens or saves, described as the framework describes it. Types
// are gathered in FileTypeGroups; open and save dialogs take a group's filter text (its type
// names joined by ";") and find the types by name.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <vector>

namespace rendo {

class FileType : public Object {
public:
    FileType() = default;

    const String& Name() const { return m_name; }
    void setName(String name) { m_name = std::move(name); }
    // The file name extensions, each with its dot, joined by ";" (".text;.txt"). An extension
    // given without a dot gets one; one holding "/", "*", "?", ";" or a NUL character raises
    // InvalidArgumentException.
    const String& Extensions() const { return m_extensions; }
    void setExtensions(const String& extensions);
    // The extensions one by one, with their dots.
    std::vector<String> extensionList() const;
    // Whether a file name ends in one of the extensions, letter case ignored.
    bool matches(const String& fileName) const;

    const String& MacType() const { return m_macType; }
    void setMacType(String macType) { m_macType = std::move(macType); }
    const String& MacCreator() const { return m_macCreator; }
    void setMacCreator(String macCreator) { m_macCreator = std::move(macCreator); }
    const String& MimeType() const { return m_mimeType; }
    void setMimeType(String mimeType) { m_mimeType = std::move(mimeType); }
    const String& UTI() const { return m_uti; }
    void setUTI(String uti) { m_uti = std::move(uti); }
    const String& ConformsTo() const { return m_conformsTo; }
    void setConformsTo(String conformsTo) { m_conformsTo = std::move(conformsTo); }
    // True when the type is another application's, which this one can open.
    bool Imported() const { return m_imported; }
    void setImported(bool imported) { m_imported = imported; }

private:
    String m_name;
    String m_extensions;
    String m_macType;
    String m_macCreator;
    String m_mimeType;
    String m_uti;
    String m_conformsTo;
    bool m_imported { false };
};

} // namespace rendo
