#pragma once

// Data that is not in a format the framework can read or write: a damaged image file, an image
// format without a writer.

#include "platform/rendo/core/Exceptions.h"

namespace rendo {

class UnsupportedFormatException : public RuntimeException {
public:
    explicit UnsupportedFormatException(String message = "The data is not in a supported format.",
                                        std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

} // namespace rendo
