#include "kit/util/JSONFiles.h"

#include "bridge/support/AtomicSave.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/UtilSupport.h"
#include "kit/util/FileProperties.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "platform/rendo/files/TextInputStream.h"
#include "platform/rendo/files/TextOutputStream.h"

namespace KIVO {

namespace {

// Far more than any JSON file the kit writes; a larger one is damaged or hostile.
constexpr std::int64_t kLargestJSONFile = 16 * 1024 * 1024;

} // namespace

bool writeToFile(const rendo::Ref<rendo::JSONItem>& json, const rendo::Ref<rendo::FolderItem>& destination,
                 rendo::String& reason, bool compact) {
    if (!json || !destination)
        throw rendo::NilObjectException("KIVO.writeToFile needs a JSON item and a destination.");
    // The process's temporary folder is private to it, so a file made there is never seen
    // half-written by anyone else either; being shared, it is never removed.
    auto location = atomicSaveLocation(destination, true, reason);
    auto folder = location ? location : rendo::SpecialFolder::Temporary();
    auto temporary = folder->Child(destination->Name());
    json->setCompact(compact);
    try {
        if (!folder->Exists())
            folder->CreateAsFolder();
        auto stream = rendo::TextOutputStream::Create(temporary);
        stream->Write(json->ToString());
        stream->Close();
        return atomicSaveReplace(destination, temporary, reason, location != nullptr);
    } catch (const rendo::IOException& error) {
        reason = IOExceptionMessageMake(error, temporary);
    } catch (const rendo::JSONException& error) {
        reason = rendo::Str(error.ErrorNumber()) + " " + error.Message();
    }
    // A failed stream has removed its file already; the folder made for it goes too, so a failed
    // write leaves nothing behind beside the destination.
    removeAtomicSaveFolder(location);
    return false;
}

rendo::Ref<rendo::JSONItem> OpenAsJSONItem(const rendo::Ref<rendo::FolderItem>& file, rendo::String& reason) {
    if (!file) {
        reason = "No file";
        return nullptr;
    }
    if (!file->Exists()) {
        reason = quoted(file->Name()) + " doesn't exist.";
        return nullptr;
    }
    if (file->IsFolder()) {
        reason = quoted(file->Name()) + " is actually a folder.";
        return nullptr;
    }
    try {
        // A device or a pipe behind a link could block the reader or never end.
        auto original = file->Resolve();
        if (!isRegularFile(original)) {
            reason = quoted(file->Name()) + " is not a regular file.";
            return nullptr;
        }
        if (original->Length() > kLargestJSONFile) {
            reason = quoted(file->Name()) + " is too large to be read.";
            return nullptr;
        }
        auto stream = rendo::TextInputStream::Open(file);
        stream->setEncoding(rendo::Encodings::UTF8);
        auto json = rendo::New<rendo::JSONItem>(stream->ReadAll());
        stream->Close();
        return json;
    } catch (const rendo::IOException& error) {
        reason = IOExceptionMessageMake(error, file);
    } catch (const rendo::JSONException& error) {
        reason = error.Message();
    }
    return nullptr;
}

} // namespace KIVO
