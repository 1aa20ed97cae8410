#pragma once

// The desktop's clipboard. Reading always sees what the clipboard holds now, whoever put it there.
// Writing collects: the first write through a Clipboard object replaces the clipboard's contents,
// and each later one adds its kind of data beside what the object wrote before, so a file's URL and
// its name as text travel together. Close ends that collection; the next write starts afresh.
//
// Kinds of data are uniform type identifiers ("public.utf8-plain-text", "public.png",
// "public.file-url"), carried as the matching MIME types; see detail/MimeContent.h. Needs a running
// QGuiApplication, else UnsupportedOperationException.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <memory>

class QMimeData;

namespace rendo {

class Picture;

class Clipboard : public Object {
public:
    Clipboard();
    ~Clipboard() override;

    // Empty when the clipboard holds no text.
    String Text() const;
    void setText(const String& text);
    bool TextAvailable() const;

    // Nil when the clipboard holds no picture, or one that cannot be read.
    Ref<rendo::Picture> Picture() const;
    // NilObjectException for Nil.
    void setPicture(const Ref<rendo::Picture>& picture);
    bool PictureAvailable() const;

    // The bytes, without an encoding; empty when the clipboard holds none of the type.
    String RawData(const String& type) const;
    void AddRawData(const String& type, const String& data);
    bool RawDataAvailable(const String& type) const;

    // Empties the clipboard.
    void Clear();
    void Close();

private:
    // What the clipboard holds now; an empty QMimeData when it holds nothing.
    const QMimeData& current() const;
    // Starts a new collection on the first write since construction or Close.
    QMimeData& written();
    void publish();

    std::unique_ptr<QMimeData> m_written;
};

} // namespace rendo
