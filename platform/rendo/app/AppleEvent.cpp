#include "platform/rendo/app/AppleEvent.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FolderItem.h"

namespace rendo {

namespace {

constexpr const char* kDirectObject = "----";

} // namespace

const String& AppleEventDescList::StringItem(std::int64_t index) const {
    if (index < 1 || index > Count())
        throw OutOfBoundsException("The Apple-event list index " + std::to_string(index) +
                                   " is out of bounds (items count from 1 to " + std::to_string(Count()) +
                                   ").");
    return m_items[static_cast<std::size_t>(index - 1)];
}

Ref<FolderItem> AppleEventDescList::FolderItemItem(std::int64_t index) const {
    return New<FolderItem>(StringItem(index));
}

Ref<AppleEvent> AppleEvent::openDocuments(const std::vector<String>& paths) {
    auto event = New<AppleEvent>("aevt", "odoc");
    event->setDescListParam(kDirectObject, New<AppleEventDescList>(paths));
    return event;
}

Ref<AppleEvent> AppleEvent::reopenApplication() {
    return New<AppleEvent>("aevt", "rapp");
}

Ref<AppleEvent> AppleEvent::openURL(const String& url) {
    auto event = New<AppleEvent>("GURL", "GURL");
    event->setStringParam(kDirectObject, url);
    return event;
}

Ref<AppleEventDescList> AppleEvent::DescListParam(const String& keyword) const {
    auto found = m_lists.find(keyword.str());
    return found == m_lists.end() ? nullptr : found->second;
}

void AppleEvent::setDescListParam(const String& keyword, Ref<AppleEventDescList> list) {
    m_lists[keyword.str()] = std::move(list);
}

String AppleEvent::StringParam(const String& keyword) const {
    auto found = m_strings.find(keyword.str());
    return found == m_strings.end() ? String() : found->second;
}

void AppleEvent::setStringParam(const String& keyword, String value) {
    m_strings[keyword.str()] = std::move(value);
}

} // namespace rendo
