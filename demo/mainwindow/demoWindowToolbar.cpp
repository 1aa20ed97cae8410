#include "demo/mainwindow/demoWindowToolbar.h"

namespace {

rendo::Ref<rendo::ToolbarButton> makeToolbarItem(const char* name, const char* caption, std::int64_t style) {
    auto item = rendo::New<rendo::ToolbarButton>();
    item->setName(name);
    item->setCaption(caption);
    item->setButtonStyle(style);
    return item;
}

} // namespace

demoWindowToolbar::demoWindowToolbar()
    : theme(makeToolbarItem("theme", "Theme", rendo::ToolbarButton::PushButton))
    , flexiSpace(makeToolbarItem("flexiSpace", "Untitled", rendo::ToolbarButton::FlexibleSpace))
    , viewItem(makeToolbarItem("viewItem", "View", rendo::ToolbarButton::PushButton))
    , search(makeToolbarItem("search", "Search", rendo::ToolbarButton::PushButton)) {
    for (const auto& item : { theme, flexiSpace, viewItem, search })
        AddButton(item);
}
