#pragma once

// What each page of the main window is made of, and new pages of it. Every page object is made afresh
// for each visit; the main window shows and replaces them (demoWindow::displayPage).
//
// | form      | the page is                                        | made here       |
// |-----------|----------------------------------------------------|-----------------|
// | panel     | a fixed panel of the page panel                    | nothing         |
// | container | one page container, embedded alone in panel 1      | newContainer    |
// | rows      | the information rows of the first stack view       | nothing         |
// | items     | items of the flex view, in this order              | newItems        |
// | gallery   | the controls gallery, in the page panel's scroll view | nothing      |
// | window    | the toolbar playground window; the page area stays | nothing         |

#include "demo/mainwindow/demoPageID.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <vector>

namespace demo {

enum class pageForm { panel, container, rows, items, gallery, window };

// InvalidArgumentException outside 0 ..< kDemoPageCount.
pageForm formOfPage(demoPageID page);
// A new page container of a container page; Nil for a page of another form.
rendo::Ref<rendo::ContainerControl> newContainer(demoPageID page);
// New items of an items page, in display order; none for a page of another form and for the cursors
// page, whose items the window builds with its flex view.
std::vector<rendo::Ref<VqFlexViewItem>> newItems(demoPageID page);

} // namespace demo
