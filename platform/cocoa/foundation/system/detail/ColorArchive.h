#pragma once

// The bytes of a colour archive (the layout in NSKeyedArchiver.h), both ways.

#include "platform/cocoa/foundation/system/NSKeyedArchiver.h"

#include <QByteArray>

#include <optional>

namespace cocoa::detail {

QByteArray encodeColorArchive(const ArchivedColor& color);

// nullopt and the reason for bytes that are no colour archive.
std::optional<ArchivedColor> decodeColorArchive(const QByteArray& bytes, std::string& reason);

} // namespace cocoa::detail
