#pragma once

// Hands the demo's classes to the shell (app/shell/DemoClasses.h): the main window for text files,
// the movie player for movies, the preferences window and the File and Edit menu captions.

namespace demo {

void registerWithShell();

} // namespace demo
