// Pictures as native images, for code that hands them to AppKit.

#include "platform/rendo/graphics/Picture.h"

#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"

#include <QImage>

#include <string>

namespace rendo {

std::int64_t Picture::CopyOSHandle(int type) const {
    if (type != HandleTypeNSImage)
        throw UnsupportedOperationException(
            "Picture.CopyOSHandle gives only NSImage handles (type 5), not type " + std::to_string(type) +
            ".");
    const NSSize points { double(m_width), double(m_height) };
    std::vector<id> reps;
    if (m_image)
        reps.push_back(cocoa::drawing::newBitmapImageRep(detail::drawableImage(*this), points));
    for (std::size_t i = 0; i < m_bitmaps.size(); ++i)
        reps.push_back(cocoa::drawing::newBitmapImageRep(detail::drawableImage(*bitmapAt(i)), points));
    return objc::toInteger(objc_retain(cocoa::drawing::newImage(points, reps, false)));
}

} // namespace rendo
