#pragma once

// pageCheatSheet: the controls gallery. Every standard control of the framework and the kit's own
// controls (the native control wrappers and the custom controls), each shown twice side by side,
// enabled and disabled, one kind to a row under its caption. The page has the size its rows need;
// the main window embeds it in a scroll view at that size.

#include "platform/rendo/ui/ContainerControl.h"

#include <vector>

class pageCheatSheet : public rendo::ContainerControl {
public:
    // One row of the gallery.
    struct Sample {
        rendo::String caption;
        rendo::Ref<rendo::RectControl> enabled;
        rendo::Ref<rendo::RectControl> disabled;
    };

    pageCheatSheet();

    const std::vector<Sample>& samples() const { return m_samples; }

private:
    std::vector<Sample> m_samples;
};
