#include "platform/rendo/graphics/Clipboard.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/MimeContent.h"

#include <QClipboard>
#include <QGuiApplication>

namespace rendo {

namespace {

QClipboard& systemClipboard() {
    if (!qGuiApp)
        throw UnsupportedOperationException("The clipboard needs a running application.");
    return *QGuiApplication::clipboard();
}

} // namespace

Clipboard::Clipboard() {
    systemClipboard();
}

Clipboard::~Clipboard() = default;

const QMimeData& Clipboard::current() const {
    static const QMimeData nothing;
    const QMimeData* data = systemClipboard().mimeData();
    return data ? *data : nothing;
}

QMimeData& Clipboard::written() {
    if (!m_written)
        m_written = std::make_unique<QMimeData>();
    return *m_written;
}

void Clipboard::publish() {
    systemClipboard().setMimeData(detail::copyOf(*m_written).release());
}

String Clipboard::Text() const {
    return detail::text(current());
}

void Clipboard::setText(const String& text) {
    detail::setText(written(), text);
    publish();
}

bool Clipboard::TextAvailable() const {
    return detail::hasText(current());
}

Ref<Picture> Clipboard::Picture() const {
    return detail::picture(current());
}

void Clipboard::setPicture(const Ref<rendo::Picture>& picture) {
    if (!picture)
        throw NilObjectException("The clipboard was given a Nil picture.");
    detail::setPicture(written(), *picture);
    publish();
}

bool Clipboard::PictureAvailable() const {
    return detail::hasPicture(current());
}

String Clipboard::RawData(const String& type) const {
    return detail::rawData(current(), type);
}

void Clipboard::AddRawData(const String& type, const String& data) {
    detail::setRawData(written(), type, data);
    publish();
}

bool Clipboard::RawDataAvailable(const String& type) const {
    return detail::hasRawData(current(), type);
}

void Clipboard::Clear() {
    systemClipboard().clear();
    m_written.reset();
}

void Clipboard::Close() {
    m_written.reset();
}

} // namespace rendo
