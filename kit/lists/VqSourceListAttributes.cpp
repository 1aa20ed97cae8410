#include "kit/lists/VqSourceListAttributes.h"

#include "platform/objc/ObjC.h"

VqSourceListAttributes::~VqSourceListAttributes() {
    setNSImage(nil);
}

void VqSourceListAttributes::setNSImage(id image) {
    if (mNSImage)
        objc_autorelease(std::exchange(mNSImage, nil));
    mNSImage = image;
    if (mNSImage)
        objc_retain(mNSImage);
}

void VqSourceListAttributes::setIsHeader(bool header) {
    misHeader = header;
    unselectable = header;
}
