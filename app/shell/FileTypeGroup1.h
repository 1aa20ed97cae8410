#pragma once

// The application's document file types: one, "Text" (".text;.txt", "public.text"), made at early
// start-up and held for the run.

#include "platform/rendo/app/FileTypeGroup.h"

namespace FileTypeGroup1 {

// Makes the "Text" type and appends it to the group; once, at early start-up.
void initialise();
// The "Text" type; Nil before initialise.
rendo::Ref<rendo::FileType> Text();
// The names of all the group's types, the filter of the Open dialog: "Text".
rendo::String All();

} // namespace FileTypeGroup1
