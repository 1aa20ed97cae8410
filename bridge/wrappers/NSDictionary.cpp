#include "bridge/wrappers/NSDictionary.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/foundation/PropertyLists.h"
#include "bridge/support/AtomicSave.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "bridge/wrappers/NSArray.h"
#include "bridge/wrappers/NSMutableDictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/BinaryStream.h"

namespace bridge {

rendo::Ref<NSArray> NSDictionary::allKeys() const {
    return rendo::New<NSArray>(objc::send<id>(Handle(), "allKeys"_sel));
}

rendo::Variant NSDictionary::value(const rendo::String& key) const {
    return NSMutableDictionary::toRendoValue(objectForKey(key));
}

rendo::Ref<NSMutableDictionary> NSDictionary::mutableCopy() const {
    return adopting<NSMutableDictionary>(objc::send<id>(Handle(), "mutableCopy"_sel));
}

bool NSDictionary::writeToFile(const rendo::Ref<rendo::FolderItem>& file, std::uint64_t format,
                               rendo::String& error) const {
    if (!file)
        throw rendo::NilObjectException();
    id failure = nil;
    auto bytes = Foundation::NSDictionaryToString(Handle(), format, failure);
    if (!bytes) {
        error = Foundation::localizedDescription(failure);
        return false;
    }
    auto folder = KIVO::atomicSaveLocation(file, true, error);
    if (!folder)
        return false;
    auto temporary = folder->Child(file->Name(), true);
    try {
        auto stream = rendo::BinaryStream::Create(temporary, true);
        stream->Write(bytes->StringValue(0, bytes->Size()));
        stream->Close();
        return KIVO::atomicSaveReplace(file, temporary, error, true);
    } catch (const rendo::IOException& exception) {
        error = KIVO::IOExceptionMessageMake(exception, temporary);
    }
    // A failed stream has removed its file already.
    KIVO::removeAtomicSaveFolder(folder);
    return false;
}

bool NSDictionary::hasKey(const rendo::String& key) const {
    return objectForKey(key) != nil;
}

id NSDictionary::objectForKey(const rendo::String& key) const {
    return objc::send<id>(Handle(), "valueForKey:"_sel, Foundation::NSString(key));
}

std::int64_t NSDictionary::count() const {
    return static_cast<std::int64_t>(objc::send<NSUInteger>(Handle(), "count"_sel));
}

rendo::Ref<NSDictionary> NSDictionary::createWithFile(const rendo::Ref<rendo::FolderItem>& file,
                                                      rendo::String& error) {
    id failure = nil;
    id dictionary =
        Foundation::NSDictionaryWithURL(Foundation::NSDictionaryClass(), KIVO::NSURL(file), failure);
    if (dictionary)
        return rendo::New<NSDictionary>(dictionary);
    error = failure ? Foundation::localizedDescription(failure) : "No error given, but no dictionary either!";
    return nullptr;
}

} // namespace bridge
