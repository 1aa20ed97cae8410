#pragma once

// What a page may ask of the main window it lies in, without the window's header: a page finds it
// as its window, `std::dynamic_pointer_cast<demoPageHost>(control->TrueWindow())`, Nil in any other
// window. What a page is given (the text areas page's settings) the window hands it when it shows it.

#include "platform/objc/Types.h"
#include "platform/rendo/core/String.h"

class demoPageHost {
public:
    // Opens the export sheet for the NSImage, suggesting `name`, and returns at once; the file is
    // written when the sheet ends with Export.
    virtual void exportIconAsImage(id image, const rendo::String& name) = 0;

protected:
    ~demoPageHost() = default;
};
