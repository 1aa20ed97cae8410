#pragma once

// Whether the press being handled is a contextual click: the right button, or the left one with
// the Control key held (the Super key on Linux). False outside a press.

namespace rendo {

bool IsContextualClick();

} // namespace rendo
