#pragma once

// titleLabel: the heading label of pages and report rows. When it opens it takes the system font at
// semibold weight, 15 points; its text, colour, alignment and place stay as designed. It handles
// Open itself: its owner gets no Open event.

#include "platform/rendo/ui/controls/Label.h"

class titleLabel : public rendo::Label {
public:
    titleLabel();

protected:
    void onOpen() override;
};
