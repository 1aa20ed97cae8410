#include "app/shell/FileTypeGroup1.h"

namespace FileTypeGroup1 {

namespace {

rendo::FileTypeGroup& group() {
    static auto s_group = rendo::New<rendo::FileTypeGroup>();
    return *s_group;
}

} // namespace

void initialise() {
    if (Text())
        return;
    auto text = rendo::New<rendo::FileType>();
    text->setName("Text");
    text->setExtensions(".text;.txt");
    text->setMacType("TEXT");
    text->setMacCreator("");
    text->setMimeType("");
    text->setImported(true);
    text->setConformsTo("public.content");
    text->setUTI("public.text");
    group().Append(text);
}

rendo::Ref<rendo::FileType> Text() {
    return group().Lookup("Text");
}

rendo::String All() {
    return group().All();
}

} // namespace FileTypeGroup1
